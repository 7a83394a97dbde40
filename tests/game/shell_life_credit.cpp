// Lives credited at launch and on return to the foreground.
#include <gtest/gtest.h>

#include "app/BUBBLEApplication.h"
#include "app/LifeCredit.h"
#include "persistence/BUBBLESaveManage.h"
#include "shell_env.h"

namespace {

using shell_test::kClockStart;

TEST(SavedSeconds, ParseLikeAtol) {
    struct Case {
        const char* text;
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
    for (const Case& c : cases) EXPECT_EQ(parseSavedSeconds(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(formatSavedSeconds(-12), "-12");
    EXPECT_EQ(formatSavedSeconds(1700000000), "1700000000");
}

TEST(LifeCreditRule, BothTermsTruncateTowardZero) {
    const int32_t t = 1700000000;
    EXPECT_EQ(lifeCredit(t, t - 1800, t - 1800), 6);  // 3 + 3
    EXPECT_EQ(lifeCredit(t, t - 599, t - 599), 0);
    EXPECT_EQ(lifeCredit(t, t + 1800, t), 3);   // first term is absolute
    EXPECT_EQ(lifeCredit(t, t, t + 1800), -3);  // second term is not
    EXPECT_EQ(lifeCredit(t, t, t + 1799), -2);  // truncation toward zero
    EXPECT_EQ(lifeCredit(t, t, 0), t / 600);    // empty RESUME_TIME
    EXPECT_EQ(lifeCredit(INT32_MAX, INT32_MIN, INT32_MIN), int32_t((int64_t(UINT32_MAX)) / 600 * 2));
}

TEST(LifeCreditRule, CappedAtTwentyWithNoLowerBound) {
    EXPECT_EQ(creditedLives(3, 6), 9);
    EXPECT_EQ(creditedLives(18, 6), 20);
    EXPECT_EQ(creditedLives(3, 2833333), 20);
    EXPECT_EQ(creditedLives(3, -10), -7);
}

class LifeCreditApp : public shell_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useFrame(480, 800);
    }
    BUBBLESaveManage* store() { return BUBBLESaveManage::sharedInstance(); }
    BUBBLEData* data() { return BUBBLEData::sharedInstance(); }
};

TEST_F(LifeCreditApp, FirstLaunchGivesTwentyLivesAndRecordsTheTime) {
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(data()->getLifeCount(), 20);
    EXPECT_EQ(store()->getStringSave(SAVE_PAUSE_TIME), std::to_string(kClockStart));
    EXPECT_EQ(store()->getStringSave(SAVE_RESUME_TIME), "");
}

TEST_F(LifeCreditApp, HalfAnHourSinceABackKeyExitGivesSixLives) {
    seedSaved(kClockStart - 1800, kClockStart - 1800, 3);
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(data()->getLifeCount(), 9);
    EXPECT_EQ(store()->getStringSave(SAVE_PAUSE_TIME), std::to_string(kClockStart));
}

TEST_F(LifeCreditApp, CreditIsCappedAtTwenty) {
    seedSaved(kClockStart - 1800, kClockStart - 1800, 17);
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(data()->getLifeCount(), 20);
}

TEST_F(LifeCreditApp, ForegroundWithEmptyResumeTimeFillsLives) {
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    data()->setLifeCount(2);
    app.enterBackground();
    EXPECT_EQ(store()->getStringSave(SAVE_PAUSE_TIME), std::to_string(kClockStart));
    pond::advanceVirtualClock(30);  // a short time away: the empty RESUME_TIME still counts from 0
    app.enterForeground();
    EXPECT_EQ(data()->getLifeCount(), 20);
    EXPECT_EQ(store()->getStringSave(SAVE_PAUSE_TIME), std::to_string(kClockStart + 30));
}

TEST_F(LifeCreditApp, ClockSetBackAfterABackKeyExitTakesLivesAway) {
    // The exit was recorded 6000 s "in the future": (now - resume) / 600 = -10.
    seedSaved(kClockStart, kClockStart + 6000, 3);
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(data()->getLifeCount(), -7);
}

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
    frames(61);  // onto the menu scene and its tune
    pond::AudioEngine& audio = pond::AudioEngine::shared();
    ASSERT_EQ(audio.currentMusic(), "sound/android/play_bg.mp3");
    pond::advanceVirtualClock(5);
    app.enterBackground();
    EXPECT_FALSE(pond::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    EXPECT_EQ(store()->getStringSave(SAVE_PAUSE_TIME), std::to_string(kClockStart + 6));
    app.enterForeground();
    EXPECT_TRUE(pond::Director::getInstance()->isAnimating());
    EXPECT_FALSE(audio.isBackgroundMusicPaused());
}

}  // namespace
