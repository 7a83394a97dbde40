// The autoplayer through the `bubble` host on small fixture levels (tests/fixtures/
// autoplay/level, levels 1-4) that each have one plain way to win: `--autoplay` wins them and writes
// its reports and proofs; `--replay` plays a proof back to the same final dump on every
// run, and refuses a damaged file or one whose level changed.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/host.h"

namespace {

using test_support::readFile;
using test_support::runHost;
using test_support::writeFile;
namespace fs = std::filesystem;

class Autoplay : public ::testing::Test {
protected:
    Autoplay() : tmp_("bubble-autoplay"), dir_(tmp_.path()) {}

    void SetUp() override {
        ASSERT_TRUE(tmp_.ok());
        makeAssets(assets_, std::string(BUBBLE_FIXTURES_DIR) + "/autoplay/level", true);
    }
    // The shipped pictures and sounds with the fixture levels (linked, or copied so a
    // test can change them).
    void makeAssets(const std::string& at, const std::string& levels, bool link) const {
        test_support::makeAssetsWithLevels(at, levels, !link);
    }
    test_support::HostRun autoplay(const std::string& levels, int seeds,
                                   const std::string& skill = "strong") {
        return runHost({"--autoplay", levels, "--seeds", std::to_string(seeds), "--jobs", "2", "--skill",
                        skill, "--assets", assets_, "--report", dir_ + "/report"},
                       dir_);
    }
    test_support::HostRun replay(const std::string& file, const std::string& assets) {
        return runHost({"--replay", file, "--assets", assets}, dir_);
    }
    rapidjson::Document json(const std::string& text) {
        rapidjson::Document d;
        d.Parse(text.c_str());
        EXPECT_FALSE(d.HasParseError());
        return d;
    }

    test_support::TempDir tmp_;
    const std::string dir_;
    const std::string assets_ = dir_ + "/assets";
};

TEST_F(Autoplay, WinsEveryFixtureLevelOnEverySeedAndReportsIt) {
    const test_support::HostRun run = autoplay("1-4", 3);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("4/4 levels"), std::string::npos) << run.err;  // the progress line
    const struct {
        int level;
        const char* mode;
    } cases[] = {{1, "clear"}, {2, "clear"}, {3, "hearts"}, {4, "score"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        rapidjson::Document d = json(readFile(dir_ + "/report/level" + std::to_string(c.level) + ".json"));
        ASSERT_TRUE(d.IsObject());
        EXPECT_STREQ(d["mode"].GetString(), c.mode);
        EXPECT_EQ(d["wins"].GetInt(), 3);
        EXPECT_DOUBLE_EQ(d["winRate"].GetDouble(), 1.0);
        EXPECT_GE(d["shotsToWin"]["median"].GetDouble(), 1.0);
        EXPECT_GE(d["shotsToWin"]["p90"].GetDouble(), d["shotsToWin"]["median"].GetDouble());
        ASSERT_EQ(d["runs"].Size(), 3u);
        for (const auto& r : d["runs"].GetArray()) {
            EXPECT_TRUE(r["won"].GetBool());
            EXPECT_TRUE(r["reason"].IsNull());
            // A person's pace: never more than one release a second of play.
            EXPECT_GE(r["frames"].GetInt(), 60 * (r["shots"].GetInt() - 1));
        }
        EXPECT_TRUE(
            test_support::exists(dir_ + "/report/replays/level" + std::to_string(c.level) + ".replay"));
    }
    rapidjson::Document summary = json(readFile(dir_ + "/report/summary.json"));
    ASSERT_TRUE(summary.IsArray());
    EXPECT_EQ(summary.Size(), 4u);
    EXPECT_NE(readFile(dir_ + "/report/summary.md").find("| 4 | score | 3/3 |"), std::string::npos);
}

TEST_F(Autoplay, CasualBotPlaysToAnEndWithAReasonForEveryLoss) {
    const test_support::HostRun run = autoplay("2", 2, "casual");
    ASSERT_EQ(run.status, 0) << run.err;
    rapidjson::Document d = json(readFile(dir_ + "/report/level2.json"));
    ASSERT_TRUE(d.IsObject());
    EXPECT_STREQ(d["skill"].GetString(), "casual");
    for (const auto& r : d["runs"].GetArray()) EXPECT_EQ(r["won"].GetBool(), r["reason"].IsNull());
}

TEST_F(Autoplay, ALevelWhoseReportCannotBeWrittenShowsNoEarlierNumbers) {
    // An earlier run's report of level 2 and its proof, then a report that cannot be
    // written (a directory where its temporary file goes).
    ASSERT_EQ(autoplay("2", 1).status, 0);
    ASSERT_TRUE(test_support::exists(dir_ + "/report/replays/level2.replay"));
    std::string old = readFile(dir_ + "/report/level2.json");
    const std::size_t wins = old.find("\"wins\": 1,");
    ASSERT_NE(wins, std::string::npos);
    writeFile(dir_ + "/report/level2.json", old.replace(wins, 10, "\"wins\": 9"));
    fs::create_directory(dir_ + "/report/level2.json.part");

    const test_support::HostRun run = autoplay("1-2", 1);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("cannot write the report of level 2"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("level 2 failed"), std::string::npos) << run.err;
    EXPECT_FALSE(test_support::exists(dir_ + "/report/level2.json"));
    const std::string md = readFile(dir_ + "/report/summary.md");
    EXPECT_NE(md.find("| 1 | clear | 1/1 |"), std::string::npos) << md;
    EXPECT_NE(md.find("| 2 | - | failed |"), std::string::npos) << md;
    EXPECT_NE(readFile(dir_ + "/report/summary.json").find("{\"level\": 2, \"failed\": true}"),
              std::string::npos);
}

// A tall field (a copy of a shipped level) where the casual bot's shots touch water whose
// fall takes bubbles off that the same collision walk still reaches. Under the address
// sanitizer a bubble freed by the fall and touched afterwards stops the run.
TEST_F(Autoplay, BubblesFallingDuringACollisionWalkStayValid) {
    const test_support::HostRun run = runHost({"--autoplay", "156", "--seeds", "4", "--skill", "casual",
                                               "--assets", assets_, "--report", dir_ + "/report"},
                                              dir_);
    ASSERT_EQ(run.status, 0) << run.err;
    rapidjson::Document d = json(readFile(dir_ + "/report/level156.json"));
    ASSERT_TRUE(d.IsObject());
    EXPECT_EQ(d["runs"].Size(), 4u);
}

TEST_F(Autoplay, ReplayReproducesTheFinalDumpOnEveryRun) {
    ASSERT_EQ(autoplay("2,4", 1).status, 0);
    for (int level : {2, 4}) {
        SCOPED_TRACE(level);
        const std::string proof = dir_ + "/report/replays/level" + std::to_string(level) + ".replay";
        const test_support::HostRun a = replay(proof, assets_);
        const test_support::HostRun b = replay(proof, assets_);
        ASSERT_EQ(a.status, 0) << a.err;
        ASSERT_EQ(b.status, 0) << b.err;
        EXPECT_EQ(a.out, b.out);  // byte for byte: field, score, result, the whole tree
        rapidjson::Document d = json(a.out);
        ASSERT_TRUE(d.IsObject());
        EXPECT_STREQ(d["play"]["result"].GetString(), "win");
        rapidjson::Document report = json(readFile(dir_ + "/report/level" + std::to_string(level) + ".json"));
        EXPECT_EQ(d["play"]["attemptScore"].GetInt(), report["runs"][0]["score"].GetInt());
        EXPECT_EQ(d["frame"].GetInt(), report["runs"][0]["frames"].GetInt());
    }
}

TEST_F(Autoplay, DamagedOrStaleReplaysAreRefused) {
    ASSERT_EQ(autoplay("2", 1).status, 0);
    const std::string proof = dir_ + "/report/replays/level2.replay";
    const std::string good = readFile(proof);
    ASSERT_NE(good.find("\ninput "), std::string::npos);

    std::string moved = good;  // one touch a frame later
    const std::size_t at = moved.find("\ninput ") + 7;
    moved[at] = moved[at] == '9' ? '8' : char(moved[at] + 1);
    std::string noHeader = good;
    noHeader[0] = 'B';
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"a touch moved", moved, "damaged"},
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"no header", noHeader, "not a replay"},
        {"empty", "", "not a replay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir_ + "/bad.replay", c.text);
        const test_support::HostRun r = replay(dir_ + "/bad.replay", assets_);
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    const test_support::HostRun missing = replay(dir_ + "/none.replay", assets_);
    EXPECT_EQ(missing.status, 3);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);

    // The same proof over a level whose field changed by one bubble.
    const std::string changed = dir_ + "/changed";
    makeAssets(changed, std::string(BUBBLE_FIXTURES_DIR) + "/autoplay/level", false);
    std::string field = readFile(changed + "/level/level2_2.json");
    const std::size_t green = field.rfind("green");
    ASSERT_NE(green, std::string::npos);
    field.replace(green, 5, "red");
    fs::permissions(changed + "/level/level2_2.json", fs::perms::owner_write, fs::perm_options::add);
    writeFile(changed + "/level/level2_2.json", field);
    const test_support::HostRun stale = replay(proof, changed);
    EXPECT_EQ(stale.status, 3);
    EXPECT_NE(stale.err.find("has changed"), std::string::npos) << stale.err;
    EXPECT_TRUE(stale.out.empty());
    EXPECT_EQ(replay(proof, assets_).status, 0);  // the unchanged level still plays it
}

}  // namespace
