// The game started by the `bubble` host, headless: logo, menu, then the Back key ends
// the program and leaves the exit time and the life countdown in the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pond/store.h"
#include "support/engine_fixture.h"
#include "support/host.h"

namespace {

constexpr long kClock = test_support::kClockStart;

using test_support::readFile;

class GameStart : public test_support::HostGameTest {
protected:
    GameStart() : HostGameTest("bubble-game-start") {}

    // Runs the host on a script with the wall clock at `clock`; returns its exit status
    // (-1 when it did not exit normally).
    int run(const std::string& script, long clock = kClock) {
        const std::string assets = std::string(BUBBLE_FIXTURES_DIR) + "/game/assets";
        return runScript({"--headless", "--assets", assets, "--clock", std::to_string(clock)}, script);
    }

    void seed(int lives) {
        ASSERT_TRUE(pond::UserDefault::shared().open(store()));
        pond::UserDefault::shared().setIntegerForKey("LIFE_COUNT", lives);
        pond::UserDefault::shared().setStringForKey("PAUSE_TIME", std::to_string(kClock));
        pond::UserDefault::shared().setStringForKey("RESUME_TIME", std::to_string(kClock));
        pond::UserDefault::shared().close();
    }
};

TEST_F(GameStart, BackOnTheMenuSavesTheExitAndEnds) {
    const std::string menuDump = dir_ + "/menu.json";
    const std::string lateDump = dir_ + "/late.json";
    ASSERT_EQ(run("frames 30\ndump " + dir_ + "/logo.json\nframes 120\ndump " + menuDump +
                  "\nback\nframes 2\ndump " + lateDump + "\n"),
              0)
        << output_;
    const std::string logo = readFile(dir_ + "/logo.json");
    EXPECT_NE(logo.find("\"BubbleLayerLogo\""), std::string::npos);
    EXPECT_NE(logo.find("image_iphone/loading/loading.jpg"), std::string::npos);
    const std::string menu = readFile(menuDump);
    EXPECT_NE(menu.find("\"BUBBLELayerMenu\""), std::string::npos);
    EXPECT_NE(menu.find("\"music\": \"sound/android/play_bg.mp3\""), std::string::npos) << menu;
    EXPECT_NE(menu.find("\"BUBBLEScene\": 1"), std::string::npos) << menu;
    EXPECT_FALSE(std::filesystem::exists(lateDump)) << "the program went on after Back";

    ASSERT_TRUE(pond::UserDefault::shared().open(store()));
    pond::UserDefault& saved = pond::UserDefault::shared();
    EXPECT_EQ(saved.getStringForKey("RESUME_TIME"), std::to_string(kClock + 2));  // 150 frames: 2.5 s
    EXPECT_EQ(saved.getIntegerForKey("REMAIN", -1), 0);  // 20 lives: the countdown never ran
    EXPECT_EQ(saved.getIntegerForKey("LIFE_COUNT", -1), 20);
    // The end of the run is the last time the game was seen.
    EXPECT_EQ(saved.getStringForKey("PAUSE_TIME"), std::to_string(kClock + 2));
}

TEST_F(GameStart, RemainIsTheCountdownAtTheExit) {
    seed(3);
    ASSERT_EQ(run("frames 180\nback\n"), 0) << output_;
    ASSERT_TRUE(pond::UserDefault::shared().open(store()));
    pond::UserDefault& saved = pond::UserDefault::shared();
    EXPECT_EQ(saved.getIntegerForKey("LIFE_COUNT", -1), 3);
    // Ticks at 1, 2 and 3 s: armed at 600, then 599, 598.
    EXPECT_EQ(saved.getIntegerForKey("REMAIN", -1), 598);
    EXPECT_EQ(saved.getStringForKey("RESUME_TIME"), std::to_string(kClock + 3));
}

TEST_F(GameStart, AfterABackKeyExitTheNextLaunchCountsFromTheExit) {
    seed(3);
    ASSERT_EQ(run("frames 70\nback\n"), 0) << output_;
    // Half an hour after the exit: three lives, counted once.
    ASSERT_EQ(run("frames 1\nquit\n", kClock + 1 + 1800), 0) << output_;
    ASSERT_TRUE(pond::UserDefault::shared().open(store()));
    EXPECT_EQ(pond::UserDefault::shared().getIntegerForKey("LIFE_COUNT", -1), 6);
}

}  // namespace
