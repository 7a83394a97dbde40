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
// Frames (1/60 s) and `clock +S`; kept in microseconds rounded from the exact sum,
// so 60 frames make exactly one second. Ignored on the real clock.
void advanceVirtualClock(double seconds);

}  // namespace pond
