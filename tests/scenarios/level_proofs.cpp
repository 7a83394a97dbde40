// Every tenth shipped level's committed proof (tests/proofs, written by `make proofs`)
// played back by the host over the shipped assets: it must end in the win, with the
// score its file records. `make replays` plays all of them.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sstream>
#include <string>

#include "support/files.h"
#include "support/host.h"

namespace {

using test_support::readFile;

class LevelProof : public ::testing::TestWithParam<int> {};

TEST_P(LevelProof, ReplaysToItsWin) {
    const int level = GetParam();
    test_support::TempDir tmp("bubble-level-proof");
    const std::string proof =
        std::string(BUBBLE_SOURCE_DIR) + "/tests/proofs/level" + std::to_string(level) + ".replay";
    const std::string text = readFile(proof);
    ASSERT_FALSE(text.empty()) << "no proof of level " << level << " (make proofs writes them)";
    int score = -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::string result;
        if (line.rfind("result ", 0) == 0) {
            std::istringstream(line.substr(7)) >> result >> score;
            EXPECT_EQ(result, "win");
        }
    }
    const test_support::HostRun run = test_support::runHost({"--replay", proof}, tmp.path());
    ASSERT_EQ(run.status, 0) << run.err;
    rapidjson::Document d;
    d.Parse(run.out.c_str());
    ASSERT_FALSE(d.HasParseError());
    EXPECT_STREQ(d["play"]["result"].GetString(), "win");
    EXPECT_EQ(d["play"]["attemptScore"].GetInt(), score);
    EXPECT_EQ(d["board"]["levelNumber"].GetInt(), level);
}

INSTANTIATE_TEST_SUITE_P(EveryTenthLevel, LevelProof, ::testing::Range(10, 181, 10));

}  // namespace
