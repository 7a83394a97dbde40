// The wall clock (real and virtual) and the device language.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "pond/platform.h"
#include "support/env_guard.h"

namespace {

using test_support::EnvGuard;

TEST(Clock, VirtualClockCountsFramesExactly) {
    struct Case {
        int64_t frames;
        int64_t seconds, microseconds;
    };
    const Case cases[] = {
        {1, 0, 16667},                                      // rounded to the microsecond
        {30, 0, 500000},                                    //
        {60, 1, 0},                                         // 60 frames are one second
        {61, 1, 16667},                                     //
        {60 * 3600, 3600, 0},                               // an hour
        {60LL * 3600 * 30, 108000, 0},                      // 30 hours: a summed 1/60 was a second early
        {60LL * 86400 * 365 * 100 + 2, 3153600000, 33333},  // a century and two frames
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        pond::useVirtualClock(1700000000);
        pond::advanceVirtualClockFrames(c.frames);
        EXPECT_EQ(pond::timeOfDay().seconds, 1700000000 + c.seconds);
        EXPECT_EQ(pond::timeOfDay().microseconds, c.microseconds);
    }

    // Frame by frame, as a long run steps: 30 hours land on the second.
    pond::useVirtualClock(1700000000);
    for (int64_t i = 0; i < 60LL * 3600 * 30; ++i) pond::advanceVirtualClockFrames(1);
    EXPECT_EQ(pond::timeOfDay().seconds, 1700000000 + 108000);
    EXPECT_EQ(pond::timeOfDay().microseconds, 0);

    // Steps of 1/60 s given in seconds (as a double or as a float) count as frames too.
    pond::useVirtualClock(1700000000);
    for (int64_t i = 0; i < 60LL * 3600 * 30; ++i)
        pond::advanceVirtualClock(i % 2 ? 1.0 / 60.0 : double(1.0f / 60.0f));
    EXPECT_EQ(pond::timeOfDay().seconds, 1700000000 + 108000);
    EXPECT_EQ(pond::timeOfDay().microseconds, 0);

    // `clock +S` adds whole microseconds on top; frames and seconds carry into each other.
    pond::advanceVirtualClock(600);
    EXPECT_EQ(pond::timeOfDay().seconds, 1700108600);
    pond::advanceVirtualClock(0.25);
    pond::advanceVirtualClockFrames(45);
    EXPECT_EQ(pond::timeOfDay().seconds, 1700108601);
    EXPECT_EQ(pond::timeOfDay().microseconds, 0);
    pond::advanceVirtualClock(-0.5);
    EXPECT_EQ(pond::timeOfDay().seconds, 1700108600);
    EXPECT_EQ(pond::timeOfDay().microseconds, 500000);
    pond::advanceVirtualClockFrames(-5);  // frames only move forward
    EXPECT_EQ(pond::timeOfDay().microseconds, 500000);

    pond::useVirtualClock(5);  // a new start forgets what was added
    EXPECT_EQ(pond::timeOfDay().seconds, 5);
    EXPECT_EQ(pond::timeOfDay().microseconds, 0);
    pond::useRealClock();
}

// Pushed past what 64 bits hold, the virtual clock stops at the end instead of
// wrapping to the past (or overflowing, which the sanitizer build turns into an abort).
TEST(Clock, VirtualClockSaturatesAtTheEnds) {
    const int64_t kMax = INT64_MAX;
    struct Case {
        const char* name;
        int64_t start;
        double advance;
        int64_t seconds;
    };
    const Case cases[] = {
        {"huge advance", 1700000000, 1e300, kMax},
        {"advance beyond 64 bits of microseconds", 0, 1e13, 10000000000000},
        {"start near the end", kMax - 10, 1000, kMax},
        {"ordinary", 1700000000, 86400, 1700086400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pond::useVirtualClock(c.start);
        pond::advanceVirtualClock(c.advance);
        pond::TimeOfDay t = pond::timeOfDay();
        EXPECT_EQ(t.seconds, c.seconds);
        EXPECT_GE(t.microseconds, 0);
        EXPECT_LT(t.microseconds, 1000000);
    }
    pond::useRealClock();
}

TEST(Clock, RealClockFollowsTheSystemAndIgnoresAdvances) {
    pond::useRealClock();
    EXPECT_FALSE(pond::isVirtualClock());
    int64_t before = int64_t(std::time(nullptr));
    pond::advanceVirtualClock(10000);
    pond::advanceVirtualClockFrames(600000);
    pond::TimeOfDay t = pond::timeOfDay();
    int64_t after = int64_t(std::time(nullptr));
    EXPECT_GE(t.seconds, before);
    // std::time reads the kernel's coarse clock, which may trail the precise one by a tick
    // just after a second boundary: allow that one second, nothing more.
    EXPECT_LE(t.seconds, after + 1);
    EXPECT_GE(t.microseconds, 0);
    EXPECT_LT(t.microseconds, 1000000);
}

TEST(Language, FromLocaleStrings) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "zh"},
        {"en_US", "en"},
        {"de", "de"},
        {"FR_fr", "fr"},
        {"pt_BR@euro", "pt"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"x", ""},
        {"eng_US", ""},
        {"1a", ""},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(pond::languageFromLocale(locale), code) << locale;
}

TEST(Language, HostSettingWinsThenLcAllLcMessagesLang) {
    EnvGuard all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
    pond::setDeviceLanguage("");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(pond::deviceLanguage(), "en") << "nothing says: English";

    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(pond::deviceLanguage(), "de");
    setenv("LC_MESSAGES", "fr_FR", 1);
    EXPECT_EQ(pond::deviceLanguage(), "fr");
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(pond::deviceLanguage(), "zh");
    setenv("LC_ALL", "C", 1);  // names no language: the search goes on
    EXPECT_EQ(pond::deviceLanguage(), "fr");

    pond::setDeviceLanguage("en");
    EXPECT_EQ(pond::deviceLanguage(), "en") << "--lang beats the environment";
    pond::setDeviceLanguage("");
    EXPECT_EQ(pond::deviceLanguage(), "fr");
}

}  // namespace
