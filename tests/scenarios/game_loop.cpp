// The whole game loop played headless through the `bubble` host from the launch, as a
// player taps it: logo, map, Play, prop selection, play, the win and lose screens, Next,
// Retry, Menu, the lives shop. Small fixture levels (tests/fixtures/loop/level: levels 1
// and 2 are won by one shot straight up at a heart, level 3 is lost by four) stand in
// for the shipped ones over the shipped pictures and sounds. Every step checks what is
// saved (level, lives, gold), which screen is up and that the life countdown keeps
// running across the scene changes.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pond/store.h"
#include "support/engine_fixture.h"
#include "support/host.h"

namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using Json = rapidjson::Value;

constexpr long kClock = test_support::kClockStart;

// Design points of the buttons (the win and lose screens' rows sit 15 apart).
const char* const kMapPlay = "tap 240 100\n";
const char* const kPropBomb = "tap 370 370\n";
const char* const kPropPlay = "tap 240 225\n";
const char* const kWinNext = "tap 330 225\n";
const char* const kWinMenu = "tap 150 225\n";
const char* const kLoseRetry = "tap 330 240\n";
const char* const kLoseMenu = "tap 150 240\n";
const char* const kLoseBlackHole = "tap 245 400\n";
const char* const kPropClose = "tap 420 630\n";
const char* const kShopBuy = "tap 320 525\n";
const char* const kShopClose = "tap 420 630\n";

// The logo and the map's build; Play's heart animation and the prop selection's pop-in.
const char* const kToMap = "frames 70\n";
const char* const kToPropSelection = "frames 100\n";
// The intro (objective popup, Ready, Go), a shot at the heart and the win screen's arrival.
const std::string kWinByOneShot = "seconds 5\nshoot -90\nframes 30\nseconds 2\n";
// The intro, four shots that bring the field to the lose line, and the lose screen's 1.8 s.
const std::string kLoseByFourShots =
    "seconds 5\nshoot -90\nframes 40\nshoot -90\nframes 40\nshoot -90\nframes 40\nshoot -90\nframes "
    "40\nseconds 2\n";

class GameLoop : public test_support::HostGameTest {
protected:
    GameLoop() : HostGameTest("bubble-game-loop") {}

    void SetUp() override {
        HostGameTest::SetUp();
        test_support::makeAssetsWithLevels(dir_ + "/assets",
                                           std::string(BUBBLE_FIXTURES_DIR) + "/loop/level");
    }

    // Saved integers before the run, with both saved times at the clock so that the
    // launch credits no life.
    void seed(const std::map<std::string, int>& ints) {
        ASSERT_TRUE(pond::UserDefault::shared().open(store()));
        pond::UserDefault& saved = pond::UserDefault::shared();
        for (const auto& [key, value] : ints) saved.setIntegerForKey(key, value);
        saved.setStringForKey("PAUSE_TIME", std::to_string(kClock));
        saved.setStringForKey("RESUME_TIME", std::to_string(kClock));
        saved.close();
    }

    // Runs the script from the launch; "dump NAME" lines write <dir>/NAME.json.
    void play(const std::string& script) {
        const std::string expanded = test_support::dumpsInto(script, dir_);
        ASSERT_EQ(runScript({"--headless", "--assets", dir_ + "/assets", "--seed", "1", "--clock",
                             std::to_string(kClock)},
                            expanded),
                  0)
            << output_;
    }

    const Json& dump(const std::string& name) {
        rapidjson::Document& doc = docs_[name];
        doc.Parse(readFile(dir_ + "/" + name + ".json").c_str());
        EXPECT_FALSE(doc.HasParseError()) << name;
        if (doc.HasParseError() || !doc.IsObject())
            doc.Parse(R"({"scene": "", "saved": {}, "menu": null, "play": null, "app": {"remainTime": -1}})");
        return doc;
    }

    // What one step must show. gold -1: never written (the map shows the first 1000).
    struct Step {
        const char* dump;
        const char* scene;  // "map" (the menu scene) or "play"
        int level, lives, gold;
        const char* result;      // the play's result screen: "win", "lose" or "" (none)
        std::vector<int> props;  // props bought and not yet used (map) / stocks (play)
    };

    void check(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.dump);
            const Json& d = dump(s.dump);
            const Json& saved = d["saved"];
            EXPECT_EQ(saved.HasMember("LEVEL") ? saved["LEVEL"].GetInt() : 1, s.level);
            EXPECT_EQ(saved.HasMember("LIFE_COUNT") ? saved["LIFE_COUNT"].GetInt() : -1, s.lives);
            EXPECT_EQ(saved.HasMember("GOLD") ? saved["GOLD"].GetInt() : -1, s.gold);
            const std::string scene = d["scene"].GetString();
            std::vector<int> props;
            if (std::string(s.scene) == "map") {
                EXPECT_EQ(scene, "Scene");
                ASSERT_TRUE(d["menu"].IsObject());
                EXPECT_FALSE(d.HasMember("play")) << "the play scene outlived the switch";
                EXPECT_EQ(d["menu"]["level"].GetInt(), s.level) << "the map offers the saved level";
                for (const auto& n : d["menu"]["propNum"].GetArray()) props.push_back(n.GetInt());
            } else {
                EXPECT_EQ(scene, "MainGameScene");
                ASSERT_TRUE(d["play"].IsObject());
                EXPECT_FALSE(d.HasMember("menu")) << "the menu scene outlived the switch";
                EXPECT_EQ(d["play"]["level"].GetInt(), s.level);
                EXPECT_EQ(d["play"]["result"].IsString() ? d["play"]["result"].GetString() : std::string(),
                          s.result);
                for (const auto& n : d["play"]["propStock"].GetArray()) props.push_back(n.GetInt());
            }
            EXPECT_EQ(props, s.props);
            EXPECT_EQ(d["app"]["singletons"]["BUBBLEGlobalSchedule"].GetInt(), 1);
        }
    }

    // The life countdown in seconds at a dump.
    int remain(const std::string& name) { return dump(name)["app"]["remainTime"].GetInt(); }

    std::map<std::string, rapidjson::Document> docs_;
};

TEST_F(GameLoop, AFirstLaunchWinsTwoLevelsThroughNextAndComesBackToTheMap) {
    play(std::string(kToMap) + "dump map1\n" + kMapPlay + kToPropSelection + "dump props1\n" + kPropBomb +
         "frames 1\n" + kPropPlay + "frames 1\ndump play1\n" + kWinByOneShot + "dump won1\n" + kWinNext +
         "frames 1\ndump play2\n" + kWinByOneShot + "dump won2\n" + kWinMenu + kToMap + "dump map3\n" +
         kMapPlay + kToPropSelection + "dump props3\n");
    check({
        {"map1", "map", 1, 20, -1, "", {0, 0, 0}},
        // Play spent a life; the bomb (500) is paid only by the prop selection's Play.
        {"props1", "map", 1, 19, -1, "", {0, 0, 0}},
        {"play1", "play", 1, 19, 500, "", {0, 0, 1}},
        // The win gave the life back and unlocked level 2; the bomb was not used.
        {"won1", "play", 2, 20, 500, "win", {0, 0, 1}},
        // Next starts level 2 at once, for a life, with the unused bomb.
        {"play2", "play", 2, 19, 500, "", {0, 0, 1}},
        {"won2", "play", 3, 20, 500, "win", {0, 0, 1}},
        {"map3", "map", 3, 20, 500, "", {0, 0, 1}},
        {"props3", "map", 3, 19, 500, "", {0, 0, 1}},
    });
    // One countdown runs through every scene: armed at 600 by the first Play, it loses a
    // second per second of play, win screens and map alike (1 s either way for rounding).
    EXPECT_EQ(remain("map1"), 0);
    const int armed = remain("props1");
    EXPECT_GE(armed, 598);
    const double elapsed = (1 + 1 + 2 * (300 + 30 + 120) + 1 + 1 + 70) / 60.0;
    EXPECT_NEAR(remain("map3"), armed - elapsed, 1.0);
    EXPECT_NEAR(remain("props3"), armed - elapsed - 100 / 60.0, 1.0)
        << "Play at 19 lives keeps the countdown";
}

TEST_F(GameLoop, ALossIsRetriedWithABoughtPropUntilTheLivesRunOutAndTheShopSellsOne) {
    seed({{"LEVEL", 3}, {"LIFE_COUNT", 2}, {"GOLD", 1000}});
    play(std::string(kToMap) + kMapPlay + kToPropSelection + kPropPlay + "frames 1\ndump play1\n" +
         kLoseByFourShots + "dump lost1\n" + kLoseBlackHole + "frames 1\n" + kLoseRetry +
         "frames 1\ndump play2\n" + kLoseByFourShots + "dump lost2\n" + kLoseRetry +
         "frames 1\ndump refused\n" + kLoseMenu + kToMap + "dump map\n" + kMapPlay + "frames 5\ndump shop\n" +
         kShopBuy + "frames 5\ndump bought\n" + kShopClose + "frames 5\n" + kMapPlay + kToPropSelection +
         "dump props\n");
    check({
        {"play1", "play", 3, 1, 1000, "", {0, 0, 0}},
        {"lost1", "play", 3, 1, 1000, "lose", {0, 0, 0}},
        // Retry paid the black hole (600) and a life, and played the level again with it.
        {"play2", "play", 3, 0, 400, "", {0, 1, 0}},
        {"lost2", "play", 3, 0, 400, "lose", {0, 1, 0}},
        // With no life left Retry does nothing: the lose screen stays.
        {"refused", "play", 3, 0, 400, "lose", {0, 1, 0}},
        {"map", "map", 3, 0, 400, "", {0, 1, 0}},
        {"shop", "map", 3, 0, 400, "", {0, 1, 0}},
        // One life for 100 gold, spent by a Play made at once (before the map's
        // once-a-second refresh of the lives it shows).
        {"bought", "map", 3, 1, 300, "", {0, 1, 0}},
        {"props", "map", 3, 0, 300, "", {0, 1, 0}},
    });
    auto popups = [&](const std::string& name) {
        std::vector<int> tags;
        for (const auto& t : dump(name)["menu"]["popups"].GetArray()) tags.push_back(t.GetInt());
        return tags;
    };
    EXPECT_EQ(popups("map"), std::vector<int>{});
    EXPECT_EQ(popups("shop"), std::vector<int>{1006}) << "Play with no lives opens the shop";
    EXPECT_EQ(popups("bought"), std::vector<int>{1006});
    EXPECT_EQ(popups("props"), std::vector<int>{1004}) << "the bought life is spent on Play";
    EXPECT_EQ(dump("map")["menu"]["goldShown"].GetInt(), 400);
}

TEST_F(GameLoop, BackWhilePlaySpendsALifeLeavesTheGameRunningAndTheLifeComesBack) {
    play(std::string(kToMap) + kMapPlay + "frames 30\nback\nframes 100\ndump opened\n" + kPropClose +
         "frames 30\ndump closed\n");
    check({
        {"opened", "map", 1, 19, -1, "", {0, 0, 0}},
        {"closed", "map", 1, 20, -1, "", {0, 0, 0}},
    });
    const Json& opened = dump("opened");
    EXPECT_FALSE(opened["saved"].HasMember("RESUME_TIME")) << "the game did not end";
    ASSERT_TRUE(opened["menu"].IsObject());
    EXPECT_EQ(opened["menu"]["popups"].Size(), 1u);
    EXPECT_EQ(opened["menu"]["popups"][0].GetInt(), 1004);
}

TEST_F(GameLoop, AWatchedVideoShowsOnTheMapsGoldCount) {
    play(std::string("ads video both\n") + kToMap + "tap 164 751\nframes 30\ntap 320 424\nframes 40\n" +
         "tap 240 461\nframes 5\nhost video-complete\nseconds 2\ntap 425 630\nframes 30\n" + kShopClose +
         "frames 70\ndump map\n");
    check({{"map", "map", 1, 20, 1100, "", {0, 0, 0}}});
    const Json& d = dump("map");
    ASSERT_TRUE(d["menu"].IsObject());
    EXPECT_EQ(d["menu"]["goldShown"].GetInt(), 1100);
    EXPECT_TRUE(d["menu"]["popups"].Empty());
}

}  // namespace
