#include "pond/platform.h"

#include <sys/time.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace pond {
namespace {

std::mutex g_mutex;      // the clock is read from the host's thread too
std::string g_language;  // set by the host; "" = ask the environment
bool g_virtual = false;
int64_t g_virtualStart = 0;
// What was added since the start, as integers (no rounding error can build up):
int64_t g_frames = 0;        // frames of 1/60 s
int64_t g_addedSeconds = 0;  // whole seconds of advanceVirtualClock
int64_t g_addedMicros = 0;   // and its microseconds, in [0, 1e6)

constexpr int64_t kMicros = 1000000;

// Sums that stop at the ends instead of wrapping: a script may push the clock past
// what 64 bits hold.
int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

}  // namespace

std::string languageFromLocale(const std::string& locale) {
    if (locale.size() < 2) return "";
    if (locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX") return "";
    if (!std::isalpha(static_cast<unsigned char>(locale[0])) ||
        !std::isalpha(static_cast<unsigned char>(locale[1])))
        return "";
    // The language part ends at '_', '.', '@' or ':' (LANGUAGE-style lists); only
    // two-letter codes are answered.
    if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2]))) return "";
    std::string code;
    code += char(std::tolower(static_cast<unsigned char>(locale[0])));
    code += char(std::tolower(static_cast<unsigned char>(locale[1])));
    return code;
}

std::string deviceLanguage() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_language.empty()) return g_language;
    }
    // POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A variable
    // that is set but names no language (C, POSIX) does not stop the search.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value) continue;
        std::string code = languageFromLocale(value);
        if (!code.empty()) return code;
    }
    return "en";
}

void setDeviceLanguage(const std::string& code) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_language = code;
}

TimeOfDay timeOfDay() {
    std::lock_guard<std::mutex> lock(g_mutex);
    TimeOfDay t;
    if (g_virtual) {
        // Frames become whole seconds and the rest's microseconds, rounded to nearest
        // (g_frames only grows, so the remainder is never negative).
        const int64_t frameRest = g_frames % 60;
        int64_t micros = g_addedMicros + (frameRest * kMicros + 30) / 60;
        int64_t seconds = saturatingAdd(g_virtualStart, g_frames / 60);
        seconds = saturatingAdd(seconds, g_addedSeconds);
        if (micros >= kMicros) {
            micros -= kMicros;
            seconds = saturatingAdd(seconds, 1);
        }
        t.seconds = seconds;
        t.microseconds = micros;
        return t;
    }
    struct timeval tv;
    ::gettimeofday(&tv, nullptr);
    t.seconds = tv.tv_sec;
    t.microseconds = tv.tv_usec;
    return t;
}

void useVirtualClock(int64_t startSeconds) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_virtual = true;
    g_virtualStart = startSeconds;
    g_frames = g_addedSeconds = g_addedMicros = 0;
}

void useRealClock() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_virtual = false;
}

bool isVirtualClock() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_virtual;
}

void advanceVirtualClockFrames(int64_t frames) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_virtual && frames > 0) g_frames = saturatingAdd(g_frames, frames);
}

void advanceVirtualClock(double seconds) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_virtual || !std::isfinite(seconds)) return;
    // A whole number of frames (1/60 s as a double or a float, `clock +1`) counts as
    // frames, so that callers stepping by 1/60 s never drift either.
    const double frames = seconds * 60.0;
    const double whole = std::nearbyint(frames);
    if (whole >= 1 && whole < 9e15 && std::fabs(frames - whole) <= 1e-6) {
        g_frames = saturatingAdd(g_frames, int64_t(whole));
        return;
    }
    // Whole seconds and the fraction's microseconds apart, so that huge advances
    // saturate in seconds rather than overflowing microseconds.
    const double floorSeconds = std::floor(seconds);
    int64_t addSeconds = 0;
    int64_t addMicros = 0;
    if (floorSeconds >= 9.2e18) {
        addSeconds = INT64_MAX;
    } else if (floorSeconds <= -9.2e18) {
        addSeconds = INT64_MIN;
    } else {
        addSeconds = int64_t(floorSeconds);
        addMicros = int64_t(std::llround((seconds - floorSeconds) * 1e6));  // in [0, 1e6]
    }
    int64_t micros = g_addedMicros + addMicros;
    if (micros >= kMicros) {
        micros -= kMicros;
        addSeconds = saturatingAdd(addSeconds, 1);
    }
    g_addedMicros = micros;
    g_addedSeconds = saturatingAdd(g_addedSeconds, addSeconds);
}

}  // namespace pond
