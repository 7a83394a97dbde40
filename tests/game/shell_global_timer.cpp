// The global one-second timer: started at launch, ticks in every scene, regenerates lives.
#include <gtest/gtest.h>

#include "app/BUBBLEApplication.h"
#include "shell_env.h"

namespace {

class GlobalTimer : public shell_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useFrame(480, 800);
    }
    // A launch with `lives` left after the credit (the exit was just now).
    void launchWith(int lives) {
        seedSaved(shell_test::kClockStart, shell_test::kClockStart, lives);
        app_ = std::make_unique<BUBBLEApplication>();
        ASSERT_TRUE(app_->launch());
        ASSERT_EQ(BUBBLEData::sharedInstance()->getLifeCount(), lives);
    }
    void TearDown() override {
        app_.reset();
        GameTest::TearDown();
    }
    static int lives() { return BUBBLEData::sharedInstance()->getLifeCount(); }
    std::unique_ptr<BUBBLEApplication> app_;
};

TEST_F(GlobalTimer, FullLivesPauseTheTimerOnTheFirstTick) {
    launchWith(20);
    frames(60);
    EXPECT_TRUE(BUBBLEGlobalSchedule::isPaused());
    EXPECT_EQ(BUBBLELayerSelectMainMap::getTimeNumber(), 0);
    EXPECT_EQ(lives(), 20);

    // A life spent anywhere (Play, Next, Retry all store lives the same way) arms the
    // countdown and resumes the paused timer; 601 ticks later the life is back and the
    // timer pauses again.
    frames(300);  // paused time does not count towards the next tick
    BUBBLEData::sharedInstance()->playUpdateLife(-1);
    EXPECT_FALSE(BUBBLEGlobalSchedule::isPaused());
    EXPECT_EQ(BUBBLELayerSelectMainMap::getTimeNumber(), 600);
    frames(600 * 60);
    EXPECT_EQ(lives(), 19);
    EXPECT_EQ(BUBBLELayerSelectMainMap::getTimeNumber(), 0);
    EXPECT_FALSE(BUBBLEGlobalSchedule::isPaused());
    frames(60);
    EXPECT_EQ(lives(), 20);
    EXPECT_EQ(BUBBLELayerSelectMainMap::getTimeNumber(), 0);
    EXPECT_TRUE(BUBBLEGlobalSchedule::isPaused());
}

TEST_F(GlobalTimer, LivesStoredWhileRunningLeaveTheCountdownAlone) {
    launchWith(3);
    frames(60 * 11);  // armed, then ten ticks down
    ASSERT_EQ(BUBBLELayerSelectMainMap::getTimeNumber(), 590);
    BUBBLEData::sharedInstance()->playUpdateLife(-1);
    EXPECT_EQ(BUBBLELayerSelectMainMap::getTimeNumber(), 590);
    EXPECT_FALSE(BUBBLEGlobalSchedule::isPaused());
    BUBBLEData::sharedInstance()->setLifeCount(20);  // bought up to full: the timer pauses itself later
    frames(60 * 591);
    EXPECT_TRUE(BUBBLEGlobalSchedule::isPaused());
    EXPECT_EQ(BUBBLELayerSelectMainMap::getTimeNumber(), 0);
}

TEST_F(GlobalTimer, OneLifeEvery601SecondsOfRunning) {
    launchWith(3);
    frames(60);  // first tick: arms the countdown, adds nothing
    EXPECT_EQ(BUBBLELayerSelectMainMap::getTimeNumber(), 600);
    EXPECT_EQ(lives(), 3);
    EXPECT_EQ(BUBBLELayerSelectMainMap::_start, 0);
    frames(600 * 60);  // ticks 2..601 bring the countdown to 0
    EXPECT_EQ(BUBBLELayerSelectMainMap::getTimeNumber(), 0);
    EXPECT_EQ(lives(), 3);
    frames(60);  // tick 602
    EXPECT_EQ(lives(), 4);
    EXPECT_EQ(BUBBLELayerSelectMainMap::getTimeNumber(), 600);
    EXPECT_FALSE(BUBBLEGlobalSchedule::isPaused());
}

TEST_F(GlobalTimer, ReachingTwentyPausesWithTheCountdownAtZero) {
    launchWith(19);
    frames(60 + 601 * 60);
    EXPECT_EQ(lives(), 20);
    EXPECT_EQ(BUBBLELayerSelectMainMap::getTimeNumber(), 0);
    EXPECT_TRUE(BUBBLEGlobalSchedule::isPaused());
}

TEST_F(GlobalTimer, DoesNotTickWhileTheAnimationIsStopped) {
    launchWith(3);
    frames(60);
    app_->enterBackground();
    frames(120);
    EXPECT_EQ(BUBBLELayerSelectMainMap::getTimeNumber(), 600);
}

TEST_F(GlobalTimer, StartTwiceKeepsOneTimer) {
    launchWith(3);
    BUBBLEGlobalSchedule::start(1.0f, 0.0f);
    frames(60);
    EXPECT_EQ(BUBBLELayerSelectMainMap::getTimeNumber(), 600);
    frames(60);
    EXPECT_EQ(BUBBLELayerSelectMainMap::getTimeNumber(), 599);  // one tick per second, not two
    BUBBLEGlobalSchedule::stop();
    BUBBLEGlobalSchedule::stop();  // no timer: only clears the pointer
    EXPECT_EQ(BUBBLEGlobalSchedule::m_pSchedule, nullptr);
}

}  // namespace
