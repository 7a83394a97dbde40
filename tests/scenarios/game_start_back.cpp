// The game started by the `bubble` host, headless: logo, menu, then the Back key ends
// the program and leaves the exit time and the life countdown in the store.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pond/store.h"
#include "support/engine_fixture.h"

namespace {

constexpr long kClock = test_support::kClockStart;

class GameStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.ok());
        std::filesystem::create_directories(dir_ + "/data");
    }
    void TearDown() override { pond::UserDefault::shared().close(); }

    std::string store() const { return dir_ + "/data/UserDefault.sqlite"; }

    // Runs the host on a script with the wall clock at `clock`; returns its exit status
    // (-1 when it did not exit normally).
    int run(const std::string& script, long clock = kClock) {
        const std::string scriptFile = dir_ + "/script.txt";
        std::ofstream(scriptFile) << script;
        std::ostringstream cmd;
        cmd << '"' << BUBBLE_HOST_EXE << "\" --headless --lang en --data \"" << dir_ << "/data\" --assets \""
            << BUBBLE_FIXTURES_DIR << "/game/assets\" --clock " << clock << " --script \"" << scriptFile
            << "\" > \"" << dir_ << "/out.txt\" 2>&1";
        int status = std::system(cmd.str().c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string read(const std::string& name) const {
        std::ifstream in(dir_ + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void seed(int lives) {
        ASSERT_TRUE(pond::UserDefault::shared().open(store()));
        pond::UserDefault::shared().setIntegerForKey("LIFE_COUNT", lives);
        pond::UserDefault::shared().setStringForKey("PAUSE_TIME", std::to_string(kClock));
        pond::UserDefault::shared().setStringForKey("RESUME_TIME", std::to_string(kClock));
        pond::UserDefault::shared().close();
    }

    test_support::TempDir tmp_{"bubble-game-start"};
    const std::string dir_ = tmp_.path();
};

TEST_F(GameStart, BackOnTheMenuSavesTheExitAndEnds) {
    const std::string menuDump = dir_ + "/menu.json";
    const std::string lateDump = dir_ + "/late.json";
    ASSERT_EQ(run("frames 30\ndump " + dir_ + "/logo.json\nframes 120\ndump " + menuDump +
                  "\nback\nframes 2\ndump " + lateDump + "\n"),
              0)
        << read("out.txt");
    const std::string logo = read("logo.json");
    EXPECT_NE(logo.find("\"BubbleLayerLogo\""), std::string::npos);
    EXPECT_NE(logo.find("image_iphone/loading/loading.jpg"), std::string::npos);
    const std::string menu = read("menu.json");
    EXPECT_NE(menu.find("\"BUBBLELayerMenu\""), std::string::npos);
    EXPECT_NE(menu.find("\"music\": \"sound/android/play_bg.mp3\""), std::string::npos) << menu;
    EXPECT_NE(menu.find("\"BUBBLEScene\": 1"), std::string::npos) << menu;
    EXPECT_FALSE(std::filesystem::exists(lateDump)) << "the program went on after Back";

    ASSERT_TRUE(pond::UserDefault::shared().open(store()));
    pond::UserDefault& saved = pond::UserDefault::shared();
    EXPECT_EQ(saved.getStringForKey("RESUME_TIME"), std::to_string(kClock + 2));   // 150 frames: 2.5 s
    EXPECT_EQ(saved.getIntegerForKey("REMAIN", -1), 0);     // 20 lives: the countdown never ran
    EXPECT_EQ(saved.getIntegerForKey("LIFE_COUNT", -1), 20);
    EXPECT_EQ(saved.getStringForKey("PAUSE_TIME"), std::to_string(kClock));
}

TEST_F(GameStart, RemainIsTheCountdownAtTheExit) {
    seed(3);
    ASSERT_EQ(run("frames 180\nback\n"), 0) << read("out.txt");
    ASSERT_TRUE(pond::UserDefault::shared().open(store()));
    pond::UserDefault& saved = pond::UserDefault::shared();
    EXPECT_EQ(saved.getIntegerForKey("LIFE_COUNT", -1), 3);
    // Ticks at 1, 2 and 3 s: armed at 600, then 599, 598.
    EXPECT_EQ(saved.getIntegerForKey("REMAIN", -1), 598);
    EXPECT_EQ(saved.getStringForKey("RESUME_TIME"), std::to_string(kClock + 3));
}

TEST_F(GameStart, AfterABackKeyExitTheNextLaunchCountsFromTheExit) {
    seed(3);
    ASSERT_EQ(run("frames 70\nback\n"), 0) << read("out.txt");
    // Half an hour later: 3 lives from PAUSE_TIME, 3 from RESUME_TIME.
    ASSERT_EQ(run("frames 1\nquit\n", kClock + 1 + 1800), 0) << read("out.txt");
    ASSERT_TRUE(pond::UserDefault::shared().open(store()));
    EXPECT_EQ(pond::UserDefault::shared().getIntegerForKey("LIFE_COUNT", -1), 9);
}

}  // namespace
