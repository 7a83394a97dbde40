// `bubble --preview-level N`: a level's starting board, offscreen, with a dump and a
// screenshot, leaving the player's saved progress exactly as it was.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pond/store.h"
#include "support/engine_fixture.h"

namespace {

class BoardPreview : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.ok());
        std::filesystem::create_directories(dir_ + "/data");
    }
    void TearDown() override { pond::UserDefault::shared().close(); }

    std::string store() const { return dir_ + "/data/UserDefault.sqlite"; }

    int run(const std::string& options, const std::string& script) {
        const std::string scriptFile = dir_ + "/script.txt";
        std::ofstream(scriptFile) << script;
        std::ostringstream cmd;
        cmd << '"' << BUBBLE_HOST_EXE << "\" --offscreen --lang en --data \"" << dir_ << "/data\" --assets \""
            << BUBBLE_FIXTURES_DIR << "/board/assets\" --clock " << test_support::kClockStart << " " << options
            << " --script \"" << scriptFile << "\" > \"" << dir_ << "/out.txt\" 2>&1";
        const int status = std::system(cmd.str().c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test_support::TempDir tmp_{"bubble-board-preview"};
    const std::string dir_ = tmp_.path();
};

TEST_F(BoardPreview, TallLevelAsPlayBeginsWithProgressUntouched) {
    ASSERT_TRUE(pond::UserDefault::shared().open(store()));
    pond::UserDefault::shared().setIntegerForKey("LEVEL", 7);
    pond::UserDefault::shared().setIntegerForKey("GOLD", 1234);
    pond::UserDefault::shared().close();
    const std::string before = read(store());

    const std::string shot = dir_ + "/level10.png", dump = dir_ + "/level10.json";
    ASSERT_EQ(run("--preview-level 10", "frames 2\nscreenshot " + shot + "\ndump " + dump + "\n"), 0)
        << read(dir_ + "/out.txt");
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(read(store()), before) << "the save store was written";

    rapidjson::Document doc;
    doc.Parse(read(dump).c_str());
    ASSERT_FALSE(doc.HasParseError());
    ASSERT_TRUE(doc.HasMember("board"));
    const rapidjson::Value& board = doc["board"];
    EXPECT_EQ(board["levelNumber"].GetInt(), 10);
    EXPECT_EQ(board["overRow"].GetInt(), 4);
    EXPECT_EQ(board["shownRows"].GetInt(), 8);
    EXPECT_EQ(board["runningMoves"].GetInt(), 0);
    EXPECT_EQ(board["cells"].Size(), 120u);
    EXPECT_EQ(board["cells"][0]["y"].GetDouble(), 876.0);
    EXPECT_EQ(doc["saved"]["LEVEL"].GetInt(), 7);
    EXPECT_EQ(doc["saved"]["GOLD"].GetInt(), 1234);
}

TEST_F(BoardPreview, ScoreLevelShowsItsRowsSettled) {
    const std::string dump = dir_ + "/level4.json";
    ASSERT_EQ(run("--preview-level 4 --seed 7", "frames 1\ndump " + dump + "\n"), 0) << read(dir_ + "/out.txt");
    rapidjson::Document doc;
    doc.Parse(read(dump).c_str());
    ASSERT_FALSE(doc.HasParseError());
    const rapidjson::Value& board = doc["board"];
    EXPECT_EQ(board["gameMode"].GetInt(), 4);
    EXPECT_EQ(board["runningMoves"].GetInt(), 0);
    ASSERT_EQ(board["cells"].Size(), 40u);
    EXPECT_EQ(board["cells"][0]["y"].GetDouble(), 717.0) << "on its cell, not above the screen";
}

TEST_F(BoardPreview, LevelWithoutABoardFailsToStart) {
    EXPECT_EQ(run("--preview-level 2", "frames 1\n"), 1);
    EXPECT_NE(read(dir_ + "/out.txt").find("Level 2 cannot be previewed"), std::string::npos)
        << read(dir_ + "/out.txt");
    EXPECT_EQ(run("--preview-level 0", "frames 1\n"), 2);
    EXPECT_EQ(run("--preview-level x", "frames 1\n"), 2);
}

}  // namespace
