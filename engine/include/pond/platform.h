// Platform facts: device language, the wall clock, leaving the program.
#pragma once
#include <cstdint>
#include <string>

namespace pond {

// Two-letter language code of the device ("en", "zh", ...). Desktop: set by the host
// (--lang), else from LC_ALL, LC_MESSAGES, LANG; "en" when nothing says.
std::string deviceLanguage();
void setDeviceLanguage(const std::string& code);  // "" goes back to the environment
// "zh_CN.UTF-8" -> "zh"; "" for values that name no language ("", "C", "POSIX").
std::string languageFromLocale(const std::string& locale);

// The wall clock, like gettimeofday. Real by default; a virtual clock (headless and
// offscreen runs, tests) starts at a given second and moves only when told.
struct TimeOfDay {
    int64_t seconds = 0;
    int64_t microseconds = 0;
};
TimeOfDay timeOfDay();
void useVirtualClock(int64_t startSeconds);
void useRealClock();
bool isVirtualClock();
// Both ignored on the real clock. The clock keeps whole frames and whole seconds plus
// microseconds as integers, so 60 frames are exactly one second however long the run.
// `frames` frames of 1/60 s (a run's steps; shown rounded to the microsecond).
void advanceVirtualClockFrames(int64_t frames);
// `clock +S` and measured steps: a whole number of frames (within 1e-6 of one, so 1/60
// as a float counts) as frames, anything else rounded to the microsecond.
void advanceVirtualClock(double seconds);

}  // namespace pond
