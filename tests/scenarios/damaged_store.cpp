// The game started on a save store cut by its last byte (SQLite alone would read the
// lives as missing, so the game's default of 20, and list a key never written): the
// store is set aside, and the game starts with the player's values.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pond/store.h"
#include "support/engine_fixture.h"
#include "support/host.h"

namespace {

constexpr long kClock = test_support::kClockStart;

class DamagedStore : public test_support::HostGameTest {
protected:
    DamagedStore() : HostGameTest("bubble-damaged-store") {}
};

TEST_F(DamagedStore, TheGameStartsWithTheSavedValues) {
    std::filesystem::create_directories(dir_ + "/data");
    {
        pond::UserDefault& s = pond::UserDefault::shared();
        ASSERT_TRUE(s.open(store()));
        s.setIntegerForKey("LIFE_COUNT", 3);  // first: its key ends the index page
        s.setIntegerForKey("GOLD", 2500);
        s.setStringForKey("PAUSE_TIME", std::to_string(kClock));
        s.setStringForKey("RESUME_TIME", std::to_string(kClock));
        s.close();
    }
    std::string bytes = test_support::readFile(store());
    ASSERT_EQ(bytes.size() % 4096, 0u);
    test_support::writeFile(store(), bytes.substr(0, bytes.size() - 1));

    const std::string assets = std::string(BUBBLE_FIXTURES_DIR) + "/game/assets";
    ASSERT_EQ(runScript({"--headless", "--assets", assets, "--clock", std::to_string(kClock)},
                        "frames 150\ndump " + dir_ + "/menu.json\n"),
              0)
        << output_;
    const std::string dump = test_support::readFile(dir_ + "/menu.json");
    EXPECT_NE(dump.find("\"LIFE_COUNT\": 3"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"GOLD\": 2500"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("LIFE_COUN\\u0000"), std::string::npos) << "a ghost key";
    EXPECT_NE(output_.find("moved it to"), std::string::npos) << output_;
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_ + "/data"))
        aside += e.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_GE(aside, 1);
}

}  // namespace
