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
double g_virtualOffset = 0;  // seconds since the start, summed exactly as asked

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
        // Saturated rather than wrapped (or undefined): a script may push the clock
        // past what 64 bits of microseconds hold.
        const double offset = g_virtualOffset;
        int64_t whole = 0, rest = 0;
        if (std::fabs(offset) < 9.2e12) {
            const int64_t micros = int64_t(std::llround(offset * 1e6));
            whole = micros / 1000000;
            rest = micros % 1000000;
            if (rest < 0) {
                rest += 1000000;
                whole -= 1;
            }
        } else {  // beyond microseconds in 64 bits: whole seconds, saturated
            whole = offset >= 9.2e18    ? INT64_MAX
                    : offset <= -9.2e18 ? INT64_MIN
                                        : int64_t(std::floor(offset));
        }
        if (__builtin_add_overflow(g_virtualStart, whole, &t.seconds))
            t.seconds = whole > 0 ? INT64_MAX : INT64_MIN;
        t.microseconds = rest;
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
    g_virtualOffset = 0;
}

void useRealClock() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_virtual = false;
}

bool isVirtualClock() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_virtual;
}

void advanceVirtualClock(double seconds) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_virtual && std::isfinite(seconds)) g_virtualOffset += seconds;
}

}  // namespace pond
