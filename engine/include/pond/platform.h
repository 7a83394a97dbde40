// Platform facts: device language, the wall clock, leaving the program.
#pragma once
#include <cstdint>
#include <string>

namespace pond {

// Two-letter language code of the device ("en", "zh", ...). Desktop: set by the host
// (--lang), else from LC_ALL, LC_MESSAGES, LANG; "en" when nothing says.
std::string deviceLanguage();
void setDeviceLanguage(const std::string& code);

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
void advanceVirtualClock(double seconds);   // frames (1/60 s) and `clock +S`

}  // namespace pond
