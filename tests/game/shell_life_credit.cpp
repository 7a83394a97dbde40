// Lives credited at launch and on return to the foreground.
#include <gtest/gtest.h>

#include "app/BUBBLEApplication.h"
#include "app/LifeCredit.h"
#include "persistence/BUBBLESaveManage.h"
#include "shell_env.h"

namespace {

using shell_test::kClockStart;

// Text is read up to the first character that can't belong to a number. Leading blanks and one
// sign directly before the digits are accepted, so "- 5" gives 0. Text with no usable digits gives
// 0 instead of an error, which is why an empty or damaged saved time counts from zero.
TEST(SavedSeconds, ParseLikeAtol) {
    struct Case {
        const char* text;
        // Narrowing comes after the 64-bit limit is applied. Too large a number stops at
        // 0x7FFFFFFFFFFFFFFF, whose low 32 bits are all ones, hence -1; too small a number stops
        // at 0x8000000000000000, whose low 32 bits are 0.
        int32_t value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"1700000000", 1700000000},
        {"  42", 42},
        {"42abc", 42},
        {"-5", -5},
        {"+7", 7},
        {"- 5", 0},
        {"\t\n12", 12},
        {"1.9e3", 1},
        {"4294967296", 0},
        {"4294967297", 1},  // the low 32 bits, as an int keeps them
        {"99999999999999999999", -1},
        {"-99999999999999999999", 0},  // a long's limits, cut to 32 bits
    };
    // The text is quoted in the failure message so that the empty and blank-led cases can be told
    // apart.
    for (const Case& c : cases) EXPECT_EQ(parseSavedSeconds(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(formatSavedSeconds(-12), "-12");
    EXPECT_EQ(formatSavedSeconds(1700000000), "1700000000");
}

// The credit is the time since the later of the two saved times, divided by 600 s and rounded
// down, and never below 0. With 7200 s and 1800 s ago the later one counts: 1800 / 600 = 3.
TEST(LifeCreditRule, WholePeriodsSinceTheGameWasLastSeen) {
    const int32_t t = 1700000000;
    struct Case {
        int32_t pause, resume, credit;
        const char* what;
    } cases[] = {
        {t - 1800, t - 1800, 3, "launch after a Back-key exit: the half hour counts once"},
        {t - 1800, 0, 3, "empty RESUME_TIME (no Back-key exit): only the time away"},
        {t - 30, 0, 0, "a short time away with an empty RESUME_TIME credits nothing"},
        {t - 7200, t - 1800, 3, "PAUSE_TIME older than the exit: from the exit"},
        {t - 1800, t - 7200, 3, "an old exit: from the later PAUSE_TIME"},
        {t - 599, t - 599, 0, "not a whole period"},
        {t - 1199, t - 1199, 1, "whole periods only"},
        {t + 1800, t, 0, "clock set back before PAUSE_TIME"},
        {t, t + 6000, 0, "clock set back before the exit"},
        {0, 0, t / 600, "both empty (first launch): a full refill"},
    };
    for (const Case& c : cases) EXPECT_EQ(lifeCredit(t, c.pause, c.resume), c.credit) << c.what;
    // The difference here is 4294967295 s, more than 32 bits with a sign can hold, so the
    // subtraction must be done in a wider type. The quotient, 7158278, fits again.
    EXPECT_EQ(lifeCredit(INT32_MAX, INT32_MIN, INT32_MIN), int32_t((int64_t(UINT32_MAX)) / 600));
    EXPECT_EQ(lifeCredit(INT32_MIN, INT32_MAX, INT32_MAX), 0);
}

// The sum of lives and credit is clamped to 0..20 at both ends, so neither a damaged count nor a
// huge credit gets through.
TEST(LifeCreditRule, LivesStayWithinZeroAndTwenty) {
    EXPECT_EQ(creditedLives(3, 6), 9);
    EXPECT_EQ(creditedLives(18, 6), 20);
    // 2833333 is 1700000000 / 600, the credit that two empty times give at that clock value.
    EXPECT_EQ(creditedLives(3, 2833333), 20);
    EXPECT_EQ(creditedLives(-7, 2), 0);  // a damaged count comes back to 0, not below
    EXPECT_EQ(creditedLives(INT32_MIN, 0), 0);
}

class LifeCreditApp : public shell_test::GameTest {
protected:
    void SetUp() override {
        // A 480 x 800 frame has the shape of the design area, so no stretching plays a part in
        // these tests.
        GameTest::SetUp();
        useFrame(480, 800);
    }
    // The singletons are fetched anew on each call and not kept, because destroying the
    // application deletes them.
    BUBBLESaveManage* store() { return BUBBLESaveManage::sharedInstance(); }
    BUBBLEData* data() { return BUBBLEData::sharedInstance(); }
};

// Both times are empty and read as 0, so the credit runs from zero and the cap alone decides the
// result.
TEST_F(LifeCreditApp, FirstLaunchGivesTwentyLivesAndRecordsTheTime) {
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(data()->getLifeCount(), 20);
    // Launch moves PAUSE_TIME to the present, so the stretch just credited can't be credited
    // again.
    EXPECT_EQ(store()->getStringSave(SAVE_PAUSE_TIME), std::to_string(kClockStart));
    EXPECT_EQ(store()->getStringSave(SAVE_RESUME_TIME), "");
}

TEST_F(LifeCreditApp, HalfAnHourSinceABackKeyExitGivesThreeLives) {
    // The arguments are the saved PAUSE_TIME, the saved RESUME_TIME and the life count. Both times
    // lie 1800 s back, which adds 3 to the saved 3.
    seedSaved(kClockStart - 1800, kClockStart - 1800, 3);
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(data()->getLifeCount(), 6);
    EXPECT_EQ(store()->getStringSave(SAVE_PAUSE_TIME), std::to_string(kClockStart));
}

TEST_F(LifeCreditApp, CreditIsCappedAtTwenty) {
    // 17 saved lives and a credit of 3 land exactly on the cap.
    seedSaved(kClockStart - 1800, kClockStart - 1800, 17);
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(data()->getLifeCount(), 20);
}

TEST_F(LifeCreditApp, ForegroundWithEmptyResumeTimeCountsOnlyTheTimeAway) {
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    // Launch has just filled the lives to 20, where a credit would not show, so the count is
    // lowered first.
    data()->setLifeCount(2);
    app.enterBackground();
    EXPECT_EQ(store()->getStringSave(SAVE_PAUSE_TIME), std::to_string(kClockStart));
    pond::advanceVirtualClock(30);  // a short time away: nothing
    app.enterForeground();
    EXPECT_EQ(data()->getLifeCount(), 2);
    EXPECT_EQ(store()->getStringSave(SAVE_PAUSE_TIME), std::to_string(kClockStart + 30));
    app.enterBackground();
    // The count starts at the PAUSE_TIME written on entering the background: 3600 / 600 = 6, and 2
    // + 6 = 8.
    pond::advanceVirtualClock(3600);  // an hour away: six lives
    app.enterForeground();
    EXPECT_EQ(data()->getLifeCount(), 8);
    app.enterBackground();  // and that hour is not counted again
    app.enterForeground();
    EXPECT_EQ(data()->getLifeCount(), 8);
}

TEST_F(LifeCreditApp, TheNextLaunchCountsFromTheEndOfTheLastRun) {
    // Both times equal the launch time, so the first launch credits nothing and the count stays at
    // 3.
    seedSaved(kClockStart, kClockStart, 3);
    {
        BUBBLEApplication app;
        ASSERT_TRUE(app.launch());
        pond::advanceVirtualClock(3600);  // an hour of play: the timer's business
    }
    // Leaving the block destroys the application, which records the end of the run as PAUSE_TIME.
    // The value is read straight from UserDefault because the save singleton is gone by then.
    EXPECT_EQ(pond::UserDefault::shared().getStringForKey("PAUSE_TIME"), std::to_string(kClockStart + 3600));
    pond::advanceVirtualClock(700);  // closed for a little over one period
    BUBBLEApplication next;
    ASSERT_TRUE(next.launch());
    // PAUSE_TIME is now later than RESUME_TIME, so only the 700 s closed count: one whole period,
    // 3 + 1 = 4.
    EXPECT_EQ(data()->getLifeCount(), 4);
}

// The later saved time wins even when it lies ahead of the clock, and the negative difference
// becomes a credit of 0.
TEST_F(LifeCreditApp, ClockSetBackTakesNothingAndCreditsNothing) {
    // The exit was recorded 6000 s "in the future".
    seedSaved(kClockStart, kClockStart + 6000, 3);
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(data()->getLifeCount(), 3);
}

// Words without digits parse to 0, so this launch behaves like one with empty times and refills
// from 1 to 20.
TEST_F(LifeCreditApp, GarbageSavedTimesReadAsZero) {
    pond::UserDefault::shared().setStringForKey("PAUSE_TIME", "yesterday");
    pond::UserDefault::shared().setStringForKey("RESUME_TIME", "soon");
    pond::UserDefault::shared().setIntegerForKey("LIFE_COUNT", 1);
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(data()->getLifeCount(), 20);
}

TEST_F(LifeCreditApp, BackgroundStopsTheLoopAndPausesTheMusic) {
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    // The logo gives way after 60 frames; the extra frame lets the menu scene run.
    frames(61);  // onto the menu scene and its tune
    pond::AudioEngine& audio = pond::AudioEngine::shared();
    ASSERT_EQ(audio.currentMusic(), "sound/android/play_bg.mp3");
    pond::advanceVirtualClock(5);
    app.enterBackground();
    EXPECT_FALSE(pond::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    // 61 frames of 1/60 s and the 5 s added make just over 6 s, and the fraction is dropped.
    EXPECT_EQ(store()->getStringSave(SAVE_PAUSE_TIME), std::to_string(kClockStart + 6));
    app.enterForeground();
    EXPECT_TRUE(pond::Director::getInstance()->isAnimating());
    EXPECT_FALSE(audio.isBackgroundMusicPaused());
}

}  // namespace
