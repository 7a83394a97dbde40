// Levels played headless through `bubble --play-level N` and the `shoot` command, on
// small fixture levels (tests/fixtures/play/level) over the shipped pictures and sounds:
// landings, clears, falls, special bubbles, power-ups, shots in flight, field drops, the
// three objectives, the loss with its retry, and pause.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/files.h"
#include "support/host.h"

namespace {

using test_support::readFile;
namespace fs = std::filesystem;

// Plays fixture levels from a text script in a headless run of the game and checks the state the
// game writes out as JSON. A test builds the script from commands and dump lines, play() runs it
// with a fixed seed, and doc() then parses the named dumps from the fixture's directory, so play()
// has to come before doc(). Static helpers reduce a dump to cells, sounds, visible pictures,
// button positions or a count of flying shots. Several tests play the same commands twice and
// carry a position or a reference from the first run into the second, which works only while equal
// scripts give equal runs.
struct Cell {
    int row, col, kind;
    // Compares the kind as well as the position, because has() looks for an exact cell through
    // std::find.
    bool operator==(const Cell& o) const { return row == o.row && col == o.col && kind == o.kind; }
};

// The fixture's intro (objective popup, Ready, Go) is over after this many seconds.
const char* const kAfterIntro = "seconds 5\n";

class PlayShots : public test_support::HostGameTest {
protected:
    PlayShots() : HostGameTest("bubble-play-shots") {}

    void SetUp() override {
        HostGameTest::SetUp();
        // The shipped pictures, sounds, fonts and texts with the fixture levels.
        test_support::makeAssetsWithLevels(dir_ + "/assets",
                                           std::string(BUBBLE_FIXTURES_DIR) + "/play/level");
    }

    // Plays `level` headless on `script`; dumps named in the script are read with doc().
    int play(int level, const std::string& script, std::vector<std::string> extra = {}) {
        // The seed is fixed so that the launcher bubbles come out the same in each run;
        // expectations on colours and repeated scripts depend on it.
        std::vector<std::string> args = {"--headless", "--assets",     dir_ + "/assets",     "--seed",
                                         "1",          "--play-level", std::to_string(level)};
        // Extra options follow the level number, as in --play-level 7 --props 1,1,1.
        args.insert(args.end(), extra.begin(), extra.end());
        // The result is the exit code, which tests compare with 0 before they open a dump.
        return runScript(std::move(args), script);
    }

    // The line ends in a newline so that it can be joined between other commands. The bare name
    // given here is the one to pass to doc().
    std::string dumpTo(const std::string& name) const { return "dump " + dir_ + "/" + name + ".json\n"; }

    // Reads and parses the file again on each call. When a test plays twice with the same dump
    // name, the file is replaced, but references taken earlier keep the older content.
    rapidjson::Document& doc(const std::string& name) {
        docs_.emplace_back();
        docs_.back().Parse(readFile(dir_ + "/" + name + ".json").c_str());
        // A non-fatal check, since the fatal gtest macros need a function returning void. The
        // document is returned even after a parse error, so the name in the message tells which
        // dump was bad.
        EXPECT_FALSE(docs_.back().HasParseError()) << name;
        return docs_.back();
    }

    // Takes the root of a dump and copies its cells into plain values, in the order of the dump.
    static std::vector<Cell> cells(const rapidjson::Value& d) {
        std::vector<Cell> out;
        for (const auto& c : d["board"]["cells"].GetArray())
            out.push_back({c["row"].GetInt(), c["col"].GetInt(), c["kind"].GetInt()});
        return out;
    }
    // Wants position and kind to match; use occupied() when the kind does not matter.
    static bool has(const std::vector<Cell>& cs, int row, int col, int kind) {
        return std::find(cs.begin(), cs.end(), Cell{row, col, kind}) != cs.end();
    }
    static bool occupied(const std::vector<Cell>& cs, int row, int col) {
        return std::any_of(cs.begin(), cs.end(), [&](const Cell& c) { return c.row == row && c.col == col; });
    }
    // The sounds asked for since the previous dump, by file name, with their frames.
    static std::vector<std::pair<std::string, long>> effects(const rapidjson::Value& d) {
        std::vector<std::pair<std::string, long>> out;
        for (const auto& e : d["audio"]["effects"].GetArray()) {
            std::string p = e["path"].GetString();
            // Keeps what follows the last slash. Without a slash rfind gives npos, npos + 1 wraps
            // to 0, and the whole string is kept.
            out.emplace_back(p.substr(p.rfind('/') + 1), e["frame"].GetInt64());
        }
        return out;
    }
    // Pictures shown anywhere in the tree (visible nodes only).
    static void images(const rapidjson::Value& n, std::vector<std::string>& out) {
        // A hidden node ends the descent, so a picture below it is not counted even if its own
        // visible flag is true.
        if (!n["visible"].GetBool()) return;
        // The image entry may be absent or not a string, and either is skipped rather than read.
        if (n.HasMember("image") && n["image"].IsString()) out.push_back(n["image"].GetString());
        if (n.HasMember("children"))
            for (const auto& c : n["children"].GetArray()) images(c, out);
    }
    // The name must equal the whole path in the dump, such as image_iphone/play/good.png.
    static bool shows(const rapidjson::Value& d, const std::string& image) {
        std::vector<std::string> all;
        images(d["tree"], all);
        return std::find(all.begin(), all.end(), image) != all.end();
    }
    // The design point of the visible button whose normal picture is `image`.
    static bool findButton(const rapidjson::Value& n, const std::string& image, double& x, double& y) {
        // Searches depth first, and the first match ends the search. Hidden subtrees are skipped,
        // and x and y keep their old values when nothing is found.
        if (!n["visible"].GetBool()) return false;
        if (std::string(n["class"].GetString()) == "MenuItemImage" && n.HasMember("children")) {
            for (const auto& c : n["children"].GetArray()) {
                // The picture itself must be visible, so a menu item that is showing another of
                // its pictures is not matched by this one.
                if (c.HasMember("image") && c["image"].IsString() && c["visible"].GetBool() &&
                    image == c["image"].GetString()) {
                    // The position comes from the menu item, not from the picture inside it, and
                    // can go straight into a tap command.
                    x = n["wx"].GetDouble();
                    y = n["wy"].GetDouble();
                    return true;
                }
            }
        }
        if (n.HasMember("children"))
            for (const auto& c : n["children"].GetArray())
                if (findButton(c, image, x, y)) return true;
        return false;
    }
    static int flyingCount(const rapidjson::Value& d) {
        int n = 0;
        // An empty flight slot is null in the dump, so the array's size alone would not give the
        // number of shots in the air.
        for (const auto& f : d["play"]["flying"].GetArray()) n += f.IsNull() ? 0 : 1;
        return n;
    }

    std::deque<rapidjson::Document> docs_;  // references stay valid as it grows
};

// Angles are in degrees: -90 is straight up, values near 0 are flat to the right, values near -180
// are flat to the left, and positive ones point below the launcher.
TEST_F(PlayShots, StraightShotUpAnEmptyColumnLandsInRowZero) {
    ASSERT_EQ(play(1, std::string(kAfterIntro) + "shoot -90\nframes 60\n" + dumpTo("after")), 0) << output_;
    const auto cs = cells(doc("after"));
    EXPECT_TRUE(has(cs, 0, 5, 1)) << "the first shot is yellow and rises to the ceiling row";
    EXPECT_FALSE(occupied(cs, 1, 4));
    // A landing that joins no group adds no points.
    EXPECT_EQ(doc("after")["play"]["attemptScore"].GetInt(), 0);
}

TEST_F(PlayShots, ThreeJoinedByTheShotClearWith130PointsPraiseAndFourPops) {
    // The dump named before is not read. Taking it starts a new list of sounds, so those of the
    // intro do not appear in the landed dump.
    ASSERT_EQ(play(2, std::string(kAfterIntro) + dumpTo("before") + "shoot -90\nframes 25\n" +
                          dumpTo("landed") + "frames 20\n" + dumpTo("popped")),
              0)
        << output_;
    auto& landed = doc("landed");
    EXPECT_EQ(landed["play"]["attemptScore"].GetInt(), 130);
    EXPECT_EQ(landed["board"]["scoreProgress"].GetInt(), 130);
    for (int c = 4; c <= 6; ++c) EXPECT_FALSE(occupied(cells(landed), 0, c));
    EXPECT_TRUE(shows(landed, "image_iphone/play/good.png"));

    // The four pops come together, 0.18 s after the landing's touch sound.
    long touchFrame = -1;
    // The landing and its pops may fall on either side of a dump, and each dump lists only the
    // sounds since the last one. Joining both lists keeps the sequence whole, with frame numbers
    // that can be compared across it.
    std::vector<std::pair<std::string, long>> all = effects(landed);
    for (auto& e : effects(doc("popped"))) all.push_back(e);
    std::vector<std::string> pops;
    long popFrame = -1;
    for (auto& [name, frame] : all) {
        if (name == "bubble_ball.ogg") touchFrame = frame;
        // rfind with position 0 can match only at the start, so this is a prefix test that takes
        // clearUp1.ogg to clearUp4.ogg.
        if (name.rfind("clearUp", 0) == 0) {
            pops.push_back(name);
            // The first pop sets the frame that the later ones must share.
            if (popFrame < 0) popFrame = frame;
            EXPECT_EQ(frame, popFrame) << name;
        }
    }
    // Compares the order as well as the names, so the same four sounds in another order would
    // fail.
    EXPECT_EQ(pops,
              (std::vector<std::string>{"clearUp1.ogg", "clearUp2.ogg", "clearUp3.ogg", "clearUp4.ogg"}));
    // Without a touch sound the frame is still -1 and the difference below would mean nothing, so
    // the test stops here.
    ASSERT_GE(touchFrame, 0);
    // 0.18 s at 60 frames a second is 10.8 frames; with the tolerance of 1.5, a gap of 10, 11 or
    // 12 frames passes.
    EXPECT_NEAR(double(popFrame - touchFrame), 0.18 * 60, 1.5);
}

TEST_F(PlayShots, BranchCutOffByAClearFallsWithItsPoints) {
    ASSERT_EQ(play(3, std::string(kAfterIntro) + "shoot -90\nframes 25\n" + dumpTo("landed")), 0) << output_;
    auto& d = doc("landed");
    const auto cs = cells(d);
    EXPECT_FALSE(occupied(cs, 1, 6));
    EXPECT_FALSE(occupied(cs, 2, 7));
    EXPECT_TRUE(occupied(cs, 0, 8)) << "bubbles still hanging stay";
    // The clear gives 130 as in level 2, and the two cells checked above give 30 each as they
    // fall, 190 in all.
    EXPECT_EQ(d["play"]["attemptScore"].GetInt(), 130 + 30 + 30);
}

TEST_F(PlayShots, SpecialBubblesReactToAStraightShot) {
    // Cells in present are checked with their kind, those in absent only for being empty. Kind 1
    // is yellow, the colour of the first shot, and kind 12 is a heart.
    struct Case {
        int level;
        const char* what;
        std::vector<Cell> present;
        std::vector<std::pair<int, int>> absent;
        int score;
        int goldEarned = 0;
    };
    const Case cases[] = {
        // Grazed water clears and the shot flies on to the ceiling row.
        {4, "water", {{0, 5, 1}}, {{1, 4}}, 30},
        // Grazed coin water: the same, and a coin worth 100 gold, saved at once.
        {13, "coin water", {{0, 5, 1}}, {{1, 4}}, 30, 100},
        // Ice takes the shot's colour; no match search (two yellows stay).
        {5, "ice", {{0, 5, 1}, {1, 4, 1}}, {}, 0},
        // Colour water turns its row into the shot's colour, hearts excepted.
        {6,
         "colour water",
         {{0, 0, 1}, {0, 4, 1}, {0, 5, 1}, {0, 6, 1}, {0, 7, 1}, {0, 8, 12}, {0, 9, 1}, {1, 4, 1}},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level number is part of the dump name, so the cases do not overwrite each other's
        // files.
        const std::string name = "level" + std::to_string(c.level);
        ASSERT_EQ(play(c.level, std::string(kAfterIntro) + "shoot -90\nframes 60\n" + dumpTo(name)), 0)
            << output_;
        auto& d = doc(name);
        const auto cs = cells(d);
        for (const Cell& p : c.present) EXPECT_TRUE(has(cs, p.row, p.col, p.kind)) << p.row << "," << p.col;
        for (auto [r, col] : c.absent) EXPECT_FALSE(occupied(cs, r, col)) << r << "," << col;
        // Ice and colour water leave yellow bubbles next to each other and still score 0, which
        // shows that no match was searched for.
        EXPECT_EQ(d["play"]["attemptScore"].GetInt(), c.score);
        EXPECT_EQ(d["play"]["goldEarned"].GetInt(), c.goldEarned);
        if (c.goldEarned) {
            // The run begins with 1000 gold, so the coin worth 100 must leave 1100 in the saved
            // data, not just in the attempt's own count.
            EXPECT_EQ(d["saved"]["GOLD"].GetInt(), 1000 + c.goldEarned);
        }
        // The shot must have come to rest within the 60 frames; otherwise the cells checked above
        // would describe an unfinished shot.
        EXPECT_EQ(flyingCount(d), 0);
    }
}

TEST_F(PlayShots, PowerUpsLoadFireAndLightTheirButtons) {
    // All three bought: black hole in slot 0, bomb in slot 1, rainbow in slot 2.
    struct Case {
        const char* what;
        int kind;
        double buttonY;
        const char* lit;
        const char* dark;
        int stock;  // index in propStock
    };
    const Case cases[] = {
        {"black hole", 15, 100, "image_iphone/play/black_hole.png", "image_iphone/play/black_hole_dark.png",
         1},
        {"bomb", 14, 165, "image_iphone/play/bomb.png", "image_iphone/play/bomb_dark.png", 2},
        {"rainbow", 13, 230, "image_iphone/play/rain_bow.png", "image_iphone/play/rain_bow_dark.png", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cast to int keeps the command short, as tap 420 100, where to_string on the double
        // would write 100.000000.
        const std::string tap = "tap 420 " + std::to_string(int(c.buttonY)) + "\n";
        ASSERT_EQ(play(7,
                       std::string(kAfterIntro) + dumpTo("start") + tap + dumpTo("loaded") +
                           "shoot -90\nframes 90\n" + dumpTo("fired"),
                       {"--props", "1,1,1"}),
                  0)
            << output_;
        // The dump names repeat in each pass, so these must be parsed after this pass's play() and
        // before the next one.
        auto& start = doc("start");
        auto& loaded = doc("loaded");
        auto& fired = doc("fired");
        EXPECT_TRUE(shows(start, c.lit));
        EXPECT_EQ(loaded["play"]["ready"]["kind"].GetInt(), c.kind);
        // The stock falls from 1 to 0 when the power-up is loaded, before any shot is fired.
        EXPECT_EQ(loaded["play"]["propStock"][c.stock].GetInt(), 0);
        EXPECT_TRUE(shows(loaded, c.dark));
        // While a power-up is loaded the other buttons are dark too.
        for (const Case& o : cases) {
            if (o.kind != c.kind) {
                EXPECT_TRUE(shows(loaded, o.dark)) << o.what;
            }
        }
        // Fired: the others light again, this one stays dark (its stock is 0).
        for (const Case& o : cases) {
            if (o.kind != c.kind) {
                EXPECT_TRUE(shows(fired, o.lit)) << o.what;
            }
        }
        EXPECT_TRUE(shows(fired, c.dark));

        // Counted before the power-up is loaded, so the comparison covers the whole effect of the
        // shot on the field.
        const int before = int(cells(start).size());
        const auto after = cells(fired);
        EXPECT_LT(int(after.size()), before) << "the power-up cleared bubbles";
        for (const Cell& cell : after)
            EXPECT_NE(cell.kind, c.kind) << "the power-up does not stay on the field";
        EXPECT_GT(fired["board"]["scoreProgress"].GetInt(), 0);
    }
}

TEST_F(PlayShots, SevenShotsFlyAtOnceAndTheEighthIsRefused) {
    std::string script = kAfterIntro;
    // The angles run from -60 down to -116 in steps of 8. No frames pass between the commands, so
    // no shot can land and free a slot before the eighth release.
    for (int i = 0; i < 8; ++i) script += "shoot " + std::to_string(-60 - 8 * i) + "\n";
    script += "frames 1\n" + dumpTo("flying");
    ASSERT_EQ(play(12, script), 0) << output_;
    auto& d = doc("flying");
    EXPECT_EQ(flyingCount(d), 7);
    // The refused release is not counted. The count can exceed six here because the drop that
    // resets it waits for a landing, and nothing has landed yet.
    EXPECT_EQ(d["board"]["shotCount"].GetInt(), 7);
    // There is no null check here, so the loop relies on there being no empty slot while seven
    // shots fly.
    for (const auto& f : d["play"]["flying"].GetArray()) {
        const double dx = f["dx"].GetDouble(), dy = f["dy"].GetDouble();
        // dx and dy form a direction of length 1 and carry no speed.
        EXPECT_NEAR(dx * dx + dy * dy, 1.0, 1e-5);
        // Upward is positive in the dump, although upward angles in the script are negative.
        EXPECT_GT(dy, 0);
    }
}

TEST_F(PlayShots, TheFieldDropsOneRowWithTheLandingAfterTheSixthRelease) {
    std::string script = kAfterIntro;
    const int angles[] = {-90, -70, -110, -80, -100, -60};
    for (int i = 0; i < 6; ++i) {
        // The 45 frames let each shot land before the next is released, so the drop can be tied to
        // one particular shot.
        script += "shoot " + std::to_string(angles[i]) + "\nframes 45\n";
        script += dumpTo("shot" + std::to_string(i + 1));
    }
    ASSERT_EQ(play(12, script), 0) << output_;
    EXPECT_EQ(doc("shot5")["board"]["rowsDropped"].GetInt(), 0);
    // Five releases leave the field in place; the sixth brings the row down, and the counter
    // starts again from 0.
    EXPECT_EQ(doc("shot5")["board"]["shotCount"].GetInt(), 5);
    EXPECT_EQ(doc("shot6")["board"]["rowsDropped"].GetInt(), 1);
    EXPECT_EQ(doc("shot6")["board"]["shotCount"].GetInt(), 0);
}

TEST_F(PlayShots, HeartsModeIsWonByTheHeartTheShotTouches) {
    // Two dumps separate the moment of winning from the result: play stops within 30 frames, and
    // the result is read 2 seconds later.
    ASSERT_EQ(play(8, std::string(kAfterIntro) + "shoot -90\nframes 30\n" + dumpTo("touched") +
                          "seconds 2\n" + dumpTo("result")),
              0)
        << output_;
    auto& touched = doc("touched");
    EXPECT_EQ(touched["play"]["heartsCollected"].GetInt(), 1);
    EXPECT_TRUE(touched["play"]["won"].GetBool());
    EXPECT_FALSE(touched["board"]["playActive"].GetBool());
    auto& result = doc("result");
    EXPECT_STREQ(result["play"]["result"].GetString(), "win");
    EXPECT_EQ(result["saved"]["LEVEL"].GetInt(), 9) << "the win unlocks the next level";
}

TEST_F(PlayShots, ScoreModeDropsEveryTenSecondsAndItsWinClearsTheField) {
    // The dumps are taken 9.5 and 10.5 seconds into the run, on either side of the ten-second
    // mark. The intro is part of that time, so no separate wait is added.
    ASSERT_EQ(play(10, "seconds 9.5\n" + dumpTo("before") + "seconds 1\n" + dumpTo("after")), 0) << output_;
    EXPECT_EQ(doc("before")["board"]["newLineCount"].GetInt(), 0);
    EXPECT_EQ(doc("after")["board"]["newLineCount"].GetInt(), 1);
    // One new line must flip this flag. Comparing the two dumps keeps the test independent of the
    // value the fixture starts with.
    EXPECT_NE(doc("after")["board"]["evenRowsShifted"].GetBool(),
              doc("before")["board"]["evenRowsShifted"].GetBool());

    // Target 100: the first clear or fall wins; the rest of the field is cleared with points.
    ASSERT_EQ(play(9, std::string(kAfterIntro) + "shoot -90\nshoot -60\nshoot -120\nseconds 2\n" +
                          dumpTo("won") + "seconds 3\n" + dumpTo("result")),
              0)
        << output_;
    auto& won = doc("won");
    EXPECT_TRUE(won["play"]["won"].GetBool());
    EXPECT_EQ(won["board"]["cells"].Size(), 0u);
    auto& result = doc("result");
    EXPECT_STREQ(result["play"]["result"].GetString(), "win");
    // A lower bound: the target of 100 plus forty bubbles at 30 points each, 1300 in all. The
    // exact score may be higher, since the shots can clear more than the target needs.
    EXPECT_GE(result["play"]["attemptScore"].GetInt(), 100 + 40 * 30);
    EXPECT_EQ(result["saved"]["LEVEL"].GetInt(), 10);
}

TEST_F(PlayShots, ALossAtTheLoseLineShowsTheLoseScreenAndRetryPlaysAgain) {
    std::string script = kAfterIntro;
    // Each straight shot adds to the same pile. Three of them only make the field critical, as the
    // warning test shows, and the fourth loses.
    for (int i = 0; i < 4; ++i) script += "shoot -90\nframes 40\n";
    script += dumpTo("lost") + "seconds 2\n" + dumpTo("screen");
    ASSERT_EQ(play(11, script), 0) << output_;
    auto& lost = doc("lost");
    EXPECT_TRUE(lost["play"]["lost"].GetBool());
    EXPECT_TRUE(lost["play"]["result"].IsNull()) << "the lose screen waits 1.8 s";
    auto& screen = doc("screen");
    EXPECT_STREQ(screen["play"]["result"].GetString(), "lose");
    double x = 0, y = 0, px = 0, py = 0;
    ASSERT_TRUE(findButton(screen["tree"], "image_iphone/gameover/gameover/retry_up.png", x, y));
    ASSERT_TRUE(findButton(screen["tree"], "image_iphone/selectprop/selectPropNo_bg2.png", px, py));
    // Read on the lose screen, so the later comparison measures only the life that Retry costs.
    const int lives = screen["saved"]["LIFE_COUNT"].GetInt();

    // The same run again; the black hole bought on the lose screen, then Retry.
    script += "tap " + std::to_string(px) + " " + std::to_string(py) + "\n";
    // The purchase has to come before this tap, because Retry leaves the lose screen. Both
    // positions were found in the first run and hold because the extended script begins with the
    // same commands.
    script += "tap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 3\n" + dumpTo("retry");
    ASSERT_EQ(play(11, script), 0) << output_;
    auto& retry = doc("retry");
    EXPECT_STREQ(retry["scene"].GetString(), "MainGameScene");
    EXPECT_FALSE(retry["play"]["lost"].GetBool());
    EXPECT_TRUE(retry["play"]["result"].IsNull());
    // A full field again, which shows that the new attempt does not continue with the lost one.
    EXPECT_EQ(retry["board"]["cells"].Size(), 80u);
    EXPECT_EQ(retry["saved"]["LIFE_COUNT"].GetInt(), lives - 1);
    EXPECT_EQ(retry["saved"]["LEVEL"].GetInt(), 11);
    // The black hole costs 600 of the 1000 gold at the start, which leaves 400.
    EXPECT_EQ(retry["saved"]["GOLD"].GetInt(), 1000 - 600);
    EXPECT_EQ(retry["play"]["propStock"][1].GetInt(), 1) << "the black hole goes into the new attempt";
    EXPECT_TRUE(shows(retry, "image_iphone/play/black_hole.png"));
}

TEST_F(PlayShots, PauseByButtonOrBackFreezesPlayAndResumesExactly) {
    const std::string shots = std::string(kAfterIntro) + "shoot -70\nshoot -110\nframes 2\n";
    ASSERT_EQ(play(12, shots + "frames 6\n" + dumpTo("reference")), 0) << output_;
    // Lists x and y of each shot in slot order and leaves out empty slots, so two shots give four
    // numbers.
    auto flying = [](const rapidjson::Value& d) {
        std::vector<double> out;
        for (const auto& f : d["play"]["flying"].GetArray())
            if (!f.IsNull()) {
                out.push_back(f["x"].GetDouble());
                out.push_back(f["y"].GetDouble());
            }
        return out;
    };
    const std::vector<double> expected = flying(doc("reference"));
    ASSERT_EQ(expected.size(), 4u);

    struct Case {
        const char* what;
        const char* open;
        const char* close;
    };
    const Case cases[] = {
        {"pause button, then Back", "tap 450 777\n", "back\n"},
        {"Back twice", "back\n", "back\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both scripts let the shots fly for 8 frames: the reference for 2 + 6, this one for 2 + 2
        // before the pause and 4 after it. The positions agree only if the 61 frames in between
        // move nothing.
        ASSERT_EQ(play(12, shots + "frames 2\n" + c.open + "frames 1\n" + dumpTo("paused") + "frames 60\n" +
                               dumpTo("still") + c.close + "frames 4\n" + dumpTo("resumed")),
                  0)
            << output_;
        auto& paused = doc("paused");
        auto& still = doc("still");
        EXPECT_TRUE(shows(paused, "image_iphone/pause/pus_title.png"));
        EXPECT_EQ(flying(paused), flying(still)) << "nothing moves while paused";
        // The frame counter goes on during the pause, so the 60 frames did run and the equal
        // positions are not due to a stopped program.
        EXPECT_EQ(paused["frame"].GetInt64(), still["frame"].GetInt64() - 60);
        auto& resumed = doc("resumed");
        EXPECT_FALSE(shows(resumed, "image_iphone/pause/pus_title.png"));
        // The numbers are compared exactly, without a tolerance, so even a small extra step on
        // opening or closing the popup would fail.
        EXPECT_EQ(flying(resumed), expected) << "play goes on where it stopped";
    }
}

// The pause popup asks for an interstitial on every second opening, the lose screen on
// two of every three: the first request is the first time play reaches the services
// facade, which then exists (the `app` section's singletons).
TEST_F(PlayShots, PausePopupAndLoseScreenReachTheAdvertisementHookOnTheirCounts) {
    // Reads 0 while the singleton does not exist and 1 once it does.
    auto facade = [](const rapidjson::Value& d) { return d["app"]["singletons"]["GAMEAddition"].GetInt(); };
    // Back opens the popup, closes it and opens it again, so the three presses make two openings,
    // with a dump after each.
    ASSERT_EQ(play(12, std::string(kAfterIntro) + "back\nframes 2\n" + dumpTo("first") +
                           "back\nframes 2\nback\nframes 2\n" + dumpTo("second")),
              0)
        << output_;
    EXPECT_EQ(facade(doc("first")), 0) << "the first pause shows no advertisement";
    EXPECT_EQ(facade(doc("second")), 1) << "the second pause asks for one";

    std::string lose = kAfterIntro;
    for (int i = 0; i < 4; ++i) lose += "shoot -90\nframes 40\n";
    lose += "seconds 2\n";
    ASSERT_EQ(play(11, lose + dumpTo("lost1")), 0) << output_;
    double x = 0, y = 0;
    ASSERT_TRUE(findButton(doc("lost1")["tree"], "image_iphone/gameover/gameover/retry_up.png", x, y));
    EXPECT_EQ(facade(doc("lost1")), 0) << "the first lose screen shows no advertisement";
    const std::string retry = "tap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 2\n";
    // Both losses happen in one run, because the count of lose screens has to carry over the
    // retry. The repeated text begins with the intro wait, so the new attempt's shots come after
    // its own intro.
    ASSERT_EQ(play(11, lose + retry + lose + dumpTo("lost2")), 0) << output_;
    EXPECT_STREQ(doc("lost2")["play"]["result"].GetString(), "lose");
    EXPECT_EQ(facade(doc("lost2")), 1) << "the second lose screen asks for one";
}

TEST_F(PlayShots, ReleasesOutsideTheAimLimitsOrDuringTheIntroFireNothing) {
    struct Case {
        const char* what;
        std::string script;
        bool fires;
    };
    const Case cases[] = {
        {"straight up", std::string(kAfterIntro) + "shoot -90\n", true},
        {"far left, inside the limit", std::string(kAfterIntro) + "shoot -155\n", true},
        {"too flat on the right", std::string(kAfterIntro) + "shoot -10\n", false},
        {"too flat on the left", std::string(kAfterIntro) + "shoot -170\n", false},
        {"below the launcher", std::string(kAfterIntro) + "shoot 60\n", false},
        {"during Ready", "seconds 2\nshoot -90\n", false},
        {"a second finger",
         std::string(kAfterIntro) + "touch down 250 400 1\ntouch move 250 410 1\ntouch up 250 410 1\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(play(12, c.script + "frames 1\n" + dumpTo("after")), 0) << output_;
        auto& d = doc("after");
        // One frame is too short for a landing, so an accepted shot is still in the air when it is
        // counted.
        EXPECT_EQ(flyingCount(d), c.fires ? 1 : 0);
        // A refused release must not count towards the six that bring the field down.
        EXPECT_EQ(d["board"]["shotCount"].GetInt(), c.fires ? 1 : 0);
    }
}

TEST_F(PlayShots, SwapExchangesTheLauncherBubblesOnceAtATime) {
    // The first tap starts the swap, and 5 frames later it is still moving, which is when the
    // second tap arrives. The 20 frames after that let it finish.
    ASSERT_EQ(play(12, std::string(kAfterIntro) + dumpTo("before") + "tap 100 120\nframes 5\n" +
                           dumpTo("moving") + "tap 100 120\nframes 20\n" + dumpTo("after")),
              0)
        << output_;
    auto& before = doc("before");
    auto& moving = doc("moving");
    auto& after = doc("after");
    EXPECT_TRUE(moving["play"]["swapping"].GetBool());
    EXPECT_FALSE(after["play"]["swapping"].GetBool());
    // The kinds are compared crosswise. If the second tap had started another swap, the old order
    // would come back and differing kinds would fail here.
    EXPECT_EQ(after["play"]["ready"]["kind"].GetInt(), before["play"]["next"]["kind"].GetInt());
    EXPECT_EQ(after["play"]["next"]["kind"].GetInt(), before["play"]["ready"]["kind"].GetInt());
    // The new bubble must end exactly where the old one sat, so the swap may not leave the
    // launcher position shifted.
    EXPECT_EQ(after["play"]["ready"]["x"].GetDouble(), before["play"]["ready"]["x"].GetDouble());
    // The second tap, during the swap, only clicks.
    int clicks = 0;
    // The comparison adds 1 for a match and 0 otherwise. The first tap's click is in this dump and
    // the second tap's is in the next.
    for (auto& [name, frame] : effects(moving)) clicks += name == "buttom.ogg";
    for (auto& [name, frame] : effects(after)) clicks += name == "buttom.ogg";
    EXPECT_EQ(clicks, 2);

    // With a power-up in the launcher the swap does nothing, not even the click.
    ASSERT_EQ(play(12,
                   std::string(kAfterIntro) + "tap 420 100\n" + dumpTo("loaded") +
                       "tap 100 120\nframes 20\n" + dumpTo("refused"),
                   {"--props", "1,0,0"}),
              0)
        << output_;
    auto& refused = doc("refused");
    // Only the first count in --props is 1, so the rainbow takes the top slot at y 100, where the
    // black hole sits when all three are bought. Kind 13 shows that it is still loaded after the
    // swap tap.
    EXPECT_EQ(refused["play"]["ready"]["kind"].GetInt(), 13);
    // The loaded dump was taken after the power-up was chosen, so this list covers only the swap
    // tap and what follows it.
    for (auto& [name, frame] : effects(refused)) EXPECT_NE(name, "buttom.ogg");
}

TEST_F(PlayShots, TheWarningSoundsEverySixtyOneFramesWhileTheFieldIsCritical) {
    std::string script = kAfterIntro;
    // One shot fewer than in the loss test, which leaves the field critical but not lost.
    for (int i = 0; i < 3; ++i) script += "shoot -90\nframes 40\n";
    ASSERT_EQ(play(11, script + dumpTo("low") + "frames 200\n" + dumpTo("warned")), 0) << output_;
    auto& low = doc("low");
    EXPECT_TRUE(low["play"]["danger"].GetBool());
    EXPECT_TRUE(low["play"]["critical"].GetBool());
    EXPECT_FALSE(low["play"]["lost"].GetBool());
    std::vector<long> at;
    for (auto& [name, frame] : effects(doc("warned")))
        if (name == "warning.ogg") at.push_back(frame);
    // With 61 frames between warnings, 200 frames hold at least three of them wherever the first
    // one falls. That gives two gaps to check.
    ASSERT_GE(at.size(), 3u);
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 61);
}

TEST_F(PlayShots, BadPlayOptionsAndAimCommandsStopTheRunBeforeItStarts) {
    struct Case {
        std::vector<std::string> args;
        std::string script;
        const char* message;
    };
    const Case cases[] = {
        {{"--headless", "--play-level", "0"}, "frames 1\n", "--play-level wants a level number"},
        {{"--headless", "--play-level", "x"}, "frames 1\n", "--play-level wants a level number"},
        {{"--headless", "--play-level", "1", "--props", "1,2"}, "frames 1\n", "--props wants three counts"},
        {{"--headless", "--play-level", "1", "--props", "1,2,-1"},
         "frames 1\n",
         "--props wants three counts"},
        {{"--headless", "--props", "1,1,1"}, "frames 1\n", "--props goes with --play-level"},
        {{"--headless", "--play-level", "1", "--preview-level", "1"}, "frames 1\n", "excludes"},
        {{"--headless", "--play-level", "1"}, "shoot\n", "shoot A"},
        {{"--headless", "--play-level", "1"}, "aim up\n", "bad number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Calls runScript directly, because play() would add its own valid level and options. Bad
        // options and bad script commands both end with exit code 2.
        EXPECT_EQ(runScript(c.args, c.script), 2);
        // The expected text is only a part of the output, so a short piece such as excludes is
        // enough.
        EXPECT_NE(output_.find(c.message), std::string::npos) << output_;
    }
}

// A field taller than the screen (12 rows, 8 fit) starts four row pitches low and
// scrolls up in 0.4 s; the launcher bubbles appear as the objective popup starts.
TEST_F(PlayShots, ATallFieldScrollsInBeforeTheObjectivePopup) {
    // The 0.4 s scroll takes 24 frames, so the first dump shows its first step and the second, at
    // frame 30, comes after its end.
    ASSERT_EQ(play(14, "frames 1\n" + dumpTo("start") + "frames 29\n" + dumpTo("scrolled")), 0) << output_;
    struct Look {
        // The huge default makes the position checks fail if the board is not found in the tree,
        // instead of passing on an unset value.
        double boardY = 1e9;
        bool readyShown = false, popup = false;
    };
    auto look = [](const rapidjson::Value& d) {
        Look l;
        for (const auto& panel : d["tree"]["children"].GetArray()) {
            // Only the panel with this tag is searched; the popup and the board are both looked
            // for among its direct children.
            if (panel["tag"].GetInt() != 1057) continue;
            for (const auto& c : panel["children"].GetArray()) {
                if (c["tag"].GetInt() == 104) l.popup = true;
                if (std::string(c["class"].GetString()) != "PaoPaoLayer") continue;
                l.boardY = c["y"].GetDouble();
                for (const auto& b : c["children"].GetArray())
                    if (b.HasMember("status") && b["status"].GetInt() == 4)
                        l.readyShown = b["visible"].GetBool();
            }
        }
        return l;
    };
    // A row pitch is 2 * 23 * 0.86576, about 39.82, so four of them are about 159.3.
    const double pitches = 4 * 2 * 23 * 0.8657598394923444;
    const Look start = look(doc("start")), scrolled = look(doc("scrolled"));
    // One of the 24 frames moves the board by about 6.64, from -159.3 to about -152.66.
    EXPECT_NEAR(start.boardY, -pitches + pitches / 24, 0.5) << "one frame of a 0.4 s scroll";
    EXPECT_FALSE(start.readyShown);
    EXPECT_FALSE(start.popup);
    EXPECT_NEAR(scrolled.boardY, 0, 1e-3);
    EXPECT_TRUE(scrolled.readyShown);
    EXPECT_TRUE(scrolled.popup);
    // The popup is still part of the intro, so play has not begun although the board is in place.
    EXPECT_FALSE(doc("scrolled")["board"]["playActive"].GetBool());
}

// A level the board cannot build (an unsupported mode) gives a play scene without play;
// Back still opens the pause popup, whose Menu leads out.
TEST_F(PlayShots, ALevelWithoutABoardStillLetsThePlayerLeave) {
    // The run still ends with exit code 0: a level that cannot be built is reported in the output
    // and does not stop the program.
    ASSERT_EQ(play(15, "frames 2\n" + dumpTo("empty") + "back\nframes 2\n" + dumpTo("paused")), 0) << output_;
    auto& empty = doc("empty");
    EXPECT_STREQ(empty["scene"].GetString(), "MainGameScene");
    // The play section is absent without a board, so helpers that read it, such as flyingCount(),
    // cannot be used on this dump.
    EXPECT_FALSE(empty.HasMember("play"));
    EXPECT_NE(output_.find("cannot be played"), std::string::npos) << output_;
    double x = 0, y = 0;
    // The button's position is taken from this run and tapped in the next one, which opens the
    // popup with the same commands.
    ASSERT_TRUE(findButton(doc("paused")["tree"], "image_iphone/pause/play_pause_btn_menu_up.png", x, y));
    ASSERT_EQ(play(15, "frames 2\nback\nframes 2\ntap " + std::to_string(x) + " " + std::to_string(y) +
                           "\nframes 3\n" + dumpTo("menu")),
              0)
        << output_;
    // Checks only that the play scene was left, without tying the test to the scene that follows.
    EXPECT_STRNE(doc("menu")["scene"].GetString(), "MainGameScene");
}

}  // namespace
