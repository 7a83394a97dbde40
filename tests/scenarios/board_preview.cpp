// `bubble --preview-level N`: a level's starting board, offscreen, with a dump and a
// screenshot, leaving the player's saved progress exactly as it was.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pond/store.h"
#include "support/engine_fixture.h"
#include "support/host.h"

namespace {

using test_support::readFile;

// Seeds or skips the store, runs the host through run(), then judges by what the run leaves
// behind: exit status, output_, the dumped JSON and the store file itself.
class BoardPreview : public test_support::HostGameTest {
protected:
    BoardPreview() : HostGameTest("bubble-board-preview") {}

    int run(std::vector<std::string> args, const std::string& script) {
        const std::string assets = std::string(BUBBLE_FIXTURES_DIR) + "/board/assets";
        // These go in front of the caller's options. The fixed clock keeps the run independent of
        // the machine's time.
        args.insert(args.begin(), {"--offscreen", "--assets", assets, "--clock",
                                   std::to_string(test_support::kClockStart)});
        return runScript(std::move(args), script);
    }
};

TEST_F(BoardPreview, TallLevelAsPlayBeginsWithProgressUntouched) {
    ASSERT_TRUE(pond::UserDefault::shared().open(store()));
    pond::UserDefault::shared().setIntegerForKey("LEVEL", 7);
    pond::UserDefault::shared().setIntegerForKey("GOLD", 1234);
    // Closed before the bytes are read and the host starts, so the test holds no open handle on
    // the file during the run.
    pond::UserDefault::shared().close();
    // The comparison takes the file's bytes rather than its values, so a write that leaves LEVEL
    // and GOLD alone still fails the test.
    const std::string before = readFile(store());

    const std::string shot = dir_ + "/level10.png", dump = dir_ + "/level10.json";
    ASSERT_EQ(run({"--preview-level", "10"}, "frames 2\nscreenshot " + shot + "\ndump " + dump + "\n"), 0)
        << output_;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(readFile(store()), before) << "the save store was written";

    rapidjson::Document doc;
    doc.Parse(readFile(dump).c_str());
    ASSERT_FALSE(doc.HasParseError());
    // Checked first because rapidjson's operator[] asserts on a missing member, which would abort
    // the test program.
    ASSERT_TRUE(doc.HasMember("board"));
    const rapidjson::Value& board = doc["board"];
    EXPECT_EQ(board["levelNumber"].GetInt(), 10);
    EXPECT_EQ(board["overRow"].GetInt(), 4);
    EXPECT_EQ(board["shownRows"].GetInt(), 8);
    EXPECT_EQ(board["runningMoves"].GetInt(), 0);
    EXPECT_EQ(board["cells"].Size(), 120u);
    EXPECT_EQ(board["cells"][0]["y"].GetDouble(), 876.0);
    // The board is level 10 while the saved level stays 7: previewing must not pass its level into
    // the saved values.
    EXPECT_EQ(doc["saved"]["LEVEL"].GetInt(), 7);
    EXPECT_EQ(doc["saved"]["GOLD"].GetInt(), 1234);
}

TEST_F(BoardPreview, ScoreLevelShowsItsRowsSettled) {
    const std::string dump = dir_ + "/level4.json";
    ASSERT_EQ(run({"--preview-level", "4", "--seed", "7"}, "frames 1\ndump " + dump + "\n"), 0) << output_;
    rapidjson::Document doc;
    doc.Parse(readFile(dump).c_str());
    ASSERT_FALSE(doc.HasParseError());
    const rapidjson::Value& board = doc["board"];
    EXPECT_EQ(board["gameMode"].GetInt(), 4);
    EXPECT_EQ(board["runningMoves"].GetInt(), 0);
    // Fatal, unlike the checks around it, because the next line indexes the first cell.
    ASSERT_EQ(board["cells"].Size(), 40u);
    EXPECT_EQ(board["cells"][0]["y"].GetDouble(), 717.0) << "on its cell, not above the screen";
}

// Two kinds of refusal: level 2 is a well-formed number that fails at start with status 1, while 0
// and x are rejected as option values with status 2.
TEST_F(BoardPreview, LevelWithoutABoardFailsToStart) {
    EXPECT_EQ(run({"--preview-level", "2"}, "frames 1\n"), 1);
    EXPECT_NE(output_.find("Level 2 cannot be previewed"), std::string::npos) << output_;
    EXPECT_EQ(run({"--preview-level", "0"}, "frames 1\n"), 2);
    EXPECT_EQ(run({"--preview-level", "x"}, "frames 1\n"), 2);
}

}  // namespace
