// The `bubble` host driven by scripts, headless and offscreen, on the engine demo:
// dumps, screenshots, lifecycle commands, and every way a script or an option can be
// wrong. Every run gets its own --data directory, so no real save store is touched.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "pond/store.h"
#include "support/host.h"

namespace {

using test_support::exists;
using test_support::HostRun;
using test_support::readFile;
using test_support::writeFile;

// Each test gets a fresh fixture object, and so its own directory, which serves as the host's
// working directory and holds the script, the store and the output files. Tests call run() and
// then check the status, the two output streams and the files left in dir.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.ok());
        // The trailing slash lets tests append file names directly, as in dir + "d.json".
        dir = tmp.path() + "/";
    }

    // Runs the host in dir with the script (as a file, or on stdin when viaStdin).
    HostRun run(std::vector<std::string> args, const std::string& script, bool viaStdin = false,
                bool withData = true) {
        // Tests that give their own --data, or need their options passed exactly as written, turn
        // this off.
        if (withData) args.insert(args.end(), {"--data", dir + "data"});
        const std::string scriptFile = dir + "script.txt";
        // An empty script adds no --script option, so a test can pass its own. With viaStdin the
        // option is added even for an empty script.
        if (!script.empty() || viaStdin) {
            writeFile(scriptFile, script);
            args.insert(args.end(), {"--script", viaStdin ? "-" : scriptFile});
        }
        return test_support::runHost(args, tmp.path(), viaStdin ? scriptFile : "");
    }

    // The check is non-fatal because ASSERT macros need a void function. On bad text the caller
    // still gets a document, so its later lookups may fail as well.
    rapidjson::Document json(const std::string& text) {
        rapidjson::Document d;
        d.Parse(text.c_str());
        EXPECT_FALSE(d.HasParseError()) << text.substr(0, 400);
        return d;
    }

    // The first node (depth first) for which pred holds, or null.
    static const rapidjson::Value* find(const rapidjson::Value& node,
                                        const std::function<bool(const rapidjson::Value&)>& pred) {
        // A node is tested before its children, and anything that isn't an object counts as no
        // match. The result points into the caller's document and is valid only as long as that
        // document lives.
        if (!node.IsObject()) return nullptr;
        if (pred(node)) return &node;
        if (node.HasMember("children"))
            for (const auto& c : node["children"].GetArray())
                if (const rapidjson::Value* hit = find(c, pred)) return hit;
        return nullptr;
    }
    // rfind with position 0 can match only at the start, so this is a prefix test: "pressed 2"
    // would also accept "pressed 20".
    static const rapidjson::Value* labelWithText(const rapidjson::Value& tree, const std::string& prefix) {
        return find(tree, [&](const rapidjson::Value& n) {
            return n.HasMember("text") && std::string(n["text"].GetString()).rfind(prefix, 0) == 0;
        });
    }

    test_support::TempDir tmp{"bubble-host"};
    std::string dir;
};

TEST_F(HostTest, HeadlessScriptDrivesTheDemoAndDumps) {
    // A value already in the store shows in `saved`.
    {
        pond::UserDefault& store = pond::UserDefault::shared();
        // The directory has to exist before SQLite can create the store file in it.
        ASSERT_EQ(::mkdir((dir + "data").c_str(), 0700), 0);
        ASSERT_TRUE(store.open(dir + "data/UserDefault.sqlite"));
        store.setIntegerForKey("gold", 1000);
        store.setBoolForKey("sound", false);
        // Closed before the host is launched, since the host is to open the same file itself.
        store.close();
    }
    // The relative dump names land in dir because the host runs there. Of these commands, just
    // frames and seconds advance the frame count. The touch lines share the id 3, which makes them
    // one held touch, separate from the tap before.
    HostRun r = run({"--headless", "--demo", "--clock", "1000000000", "--seed", "7", "--lang", "zh"},
                    "# a comment, then a blank line\n"
                    "\n"
                    "frames 30\n"
                    "dump before.json\n"
                    "tap 240 100\n"
                    "frames 1\n"
                    "touch down 240 100 3\n"
                    "touch move 245 102 3\n"
                    "touch up 245 102 3\n"
                    "seconds 0.5\n"
                    "clock +600\n"
                    "dump after.json\n"
                    "quit\n");
    ASSERT_EQ(r.status, 0) << r.err;

    rapidjson::Document before = json(readFile(dir + "before.json"));
    EXPECT_EQ(before["version"].GetInt(), 1);
    EXPECT_EQ(before["frame"].GetInt(), 30);
    // 30 frames are half a second, and the dumped clock shows whole seconds, so it hasn't moved
    // yet.
    EXPECT_EQ(before["clock"].GetInt64(), 1000000000);
    EXPECT_STREQ(before["scene"].GetString(), "Scene");
    EXPECT_EQ(before["saved"]["gold"].GetInt(), 1000);
    EXPECT_FALSE(before["saved"]["sound"].GetBool());
    EXPECT_TRUE(before["audio"]["music"].IsNull());
    EXPECT_TRUE(before["audio"]["effects"].IsArray());
    ASSERT_TRUE(labelWithText(before["tree"], "pressed 0"));
    const rapidjson::Value* sprite = find(before["tree"], [](const rapidjson::Value& n) {
        return n.HasMember("image") && n["image"].IsString() &&
               std::string(n["image"].GetString()) == "demo/sprite.png";
    });
    ASSERT_TRUE(sprite);
    EXPECT_DOUBLE_EQ((*sprite)["rot"].GetDouble(), 30);

    rapidjson::Document after = json(readFile(dir + "after.json"));
    EXPECT_EQ(after["frame"].GetInt(), 61);                      // 30 + 1 + 30
    // 61 frames at 60 a second come to 1.02 s, which adds 1, and the jump adds 600.
    EXPECT_EQ(after["clock"].GetInt64(), 1000000000 + 1 + 600);  // 61 frames + the jump
    EXPECT_TRUE(labelWithText(after["tree"], "pressed 2")) << "the tap and the held touch both pressed";
}

TEST_F(HostTest, DumpToStandardOutputFromAStreamedScript) {
    HostRun r = run({"--headless", "--demo"}, "frames 2\ndump -\n", /*viaStdin=*/true);
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole of standard output is parsed, and rapidjson rejects trailing text, so a stray line
    // printed there would fail the test.
    rapidjson::Document d = json(r.out);
    EXPECT_EQ(d["frame"].GetInt(), 2);
}

TEST_F(HostTest, BackgroundStopsTheDemoWhileTheClockGoesOn) {
    // The second background checks that repeating the command is harmless. The 120 seconds pass on
    // the clock without frames, and the ten frames around them are too short to add a whole
    // second.
    HostRun r = run({"--headless", "--demo", "--clock", "500"},
                    "frames 5\nbackground\nbackground\nseconds 120\nforeground\nframes 5\ndump d.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    rapidjson::Document d = json(readFile(dir + "d.json"));
    EXPECT_EQ(d["frame"].GetInt(), 10) << "no frames ran in the background";
    EXPECT_EQ(d["clock"].GetInt64(), 500 + 120);
}

TEST_F(HostTest, QuitEndsTheRunThere) {
    HostRun r = run({"--headless", "--demo"}, "frames 2\nquit\nframes 5\ndump late.json\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(exists(dir + "late.json"));
}

// The demo's background colour fills the corners; the button's green is at its centre.
TEST_F(HostTest, OffscreenScreenshotsAtTwoFrameSizes) {
    struct Case {
        int w, h;
    };
    // The two sizes differ in shape as well as scale: 480x800 is 3:5 and 1080x2160 is 1:2.
    for (Case c : {Case{480, 800}, Case{1080, 2160}}) {
        std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        std::string png = dir + "shot_" + size + ".png";
        HostRun r = run({"--offscreen", "--demo", "--size", size}, "frames 3\nscreenshot " + png + "\n");
        ASSERT_EQ(r.status, 0) << r.err;
        SDL_Surface* loaded = IMG_Load(png.c_str());
        ASSERT_TRUE(loaded) << IMG_GetError();
        // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which the pixel
        // reader below relies on.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w, c.w);
        EXPECT_EQ(s->h, c.h);
        // Takes fractions of the picture, so the same points serve both sizes. They must stay
        // below 1, or the read leaves the row or the picture. Rows are stepped by pitch because
        // they may be padded.
        auto pixel = [&](float fx, float fy) {
            int x = int(fx * float(s->w)), y = int(fy * float(s->h));
            const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            return std::vector<int>{p[0], p[1], p[2]};
        };
        EXPECT_EQ(pixel(0.01f, 0.01f), (std::vector<int>{30, 50, 80})) << size;
        EXPECT_EQ(pixel(0.99f, 0.5f), (std::vector<int>{30, 50, 80})) << size;
        // Design y runs upward while picture rows run downward, hence the 1 minus. At 480x800 this
        // reads pixel (175, 700), at 1080x2160 pixel (393, 1890).
        std::vector<int> button =
            pixel(175.0f / 480.0f, 1.0f - 100.0f / 800.0f);  // design (175, 100), beside the word
        EXPECT_GT(button[1], button[0] + 40) << size << ": the green button";
        SDL_FreeSurface(s);
    }
}

TEST_F(HostTest, ScriptErrorsNameTheLineAndExitTwo) {
    // The line numbers are those of the script on its own; the loop adds one for the line it puts
    // in front.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"frames 1\nbogus 3\n", "script:2: unknown command 'bogus'"},
        {"frames x\n", "script:1: bad number 'x'"},
        {"frames 1.5\n", "script:1: bad number '1.5'"},
        {"frames -2\n", "script:1: bad number '-2'"},
        {"seconds -1\n", "script:1: bad number '-1'"},
        {"seconds nan\n", "script:1: bad number 'nan'"},
        {"\n\ntouch down 1\n", "script:3: 'touch' wants"},
        {"touch press 1 2\n", "script:1: touch phase"},
        {"touch up 1 2 -1\n", "script:1: bad number '-1'"},
        {"tap 1 2 3\n", "script:1: 'tap' wants"},
        {"tap 0x10 2\n", "script:1: bad number '0x10'"},
        {"clock 5\n", "script:1: bad number '5'"},
        {"back now\n", "script:1: 'back' wants"},
        {"dump\n", "script:1: 'dump' wants"},
        {"frames 1\nscreenshot\n", "script:2: 'screenshot' wants"},
    };
    for (const auto& [script, message] : cases) {
        // Checked before anything runs: the dump on line 1 is never written.
        HostRun r = run({"--headless", "--demo"}, "dump early.json\n" + script);
        EXPECT_EQ(r.status, 2) << script;
        std::string expected = message;
        // "script:" is 7 characters long, so the number runs from index 7 to the next colon, and
        // stoi stops at that colon. "script:2: unknown" becomes "script:3: unknown".
        expected.replace(7, expected.find(':', 7) - 7,
                         std::to_string(std::stoi(message.substr(7)) + 1));  // one line was prepended
        EXPECT_NE(r.err.find(expected), std::string::npos) << "wanted: " << expected << "\ngot: " << r.err;
        EXPECT_FALSE(exists(dir + "early.json")) << script;
    }
}

TEST_F(HostTest, AStreamedScriptStopsAtItsBadLine) {
    // Unlike a script file, a stream is carried out as it is read, so the commands before the bad
    // line have already taken effect.
    HostRun r = run({"--headless", "--demo"}, "frames 1\ndump first.json\nnope\ndump second.json\n",
                    /*viaStdin=*/true);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("script:3: unknown command 'nope'"), std::string::npos) << r.err;
    EXPECT_TRUE(exists(dir + "first.json"));
    EXPECT_FALSE(exists(dir + "second.json"));
}

// These scripts are well formed and fail when carried out or opened, yet give the same status 2 as
// a syntax error. A failing command still names its script line.
TEST_F(HostTest, CommandsThatCannotBeDoneAreErrorsToo) {
    HostRun shot = run({"--headless", "--demo"}, "frames 1\nscreenshot x.png\n");
    EXPECT_EQ(shot.status, 2);
    EXPECT_NE(shot.err.find("script:2: screenshot needs"), std::string::npos) << shot.err;

    HostRun dump = run({"--headless", "--demo"}, "dump " + dir + "no/such/dir/d.json\n");
    EXPECT_EQ(dump.status, 2);
    EXPECT_NE(dump.err.find("script:1: cannot write"), std::string::npos) << dump.err;

    // The empty script keeps run() from adding a second --script after this one.
    HostRun missing = run({"--headless", "--demo", "--script", dir + "missing.txt"}, "");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("missing.txt"), std::string::npos) << missing.err;

    HostRun directory = run({"--headless", "--demo", "--script", dir}, "");
    EXPECT_EQ(directory.status, 2);
    EXPECT_NE(directory.err.find("is a directory"), std::string::npos) << directory.err;
}

TEST_F(HostTest, BadOptionsAndAMissingAssetDirectory) {
    HostRun assets = run({"--headless", "--demo", "--assets", dir + "no_assets"}, "frames 1\n");
    EXPECT_EQ(assets.status, 2);
    EXPECT_NE(assets.err.find("asset directory '" + dir + "no_assets' does not exist"), std::string::npos)
        << assets.err;

    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--size", "480"}, "--size wants WxH"},
        {{"--size", "0x800"}, "--size wants WxH"},
        {{"--seed", "abc"}, "--seed wants"},
        {{"--clock", "-5"}, "--clock wants"},
        {{"--lang", "english"}, "--lang wants"},
        {{"--headless", "--offscreen"}, "exclude each other"},
        {{"--script"}, "--script needs"},
    };
    for (const auto& [args, message] : cases) {
        // Nothing may be appended here: in the last case --script must be the final argument, or a
        // following --data would stand where its value belongs.
        HostRun r = run(args, "", false, /*withData=*/false);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

TEST_F(HostTest, HelpListsEveryOptionAndCommand) {
    HostRun r = run({"--help"}, "", false, false);
    EXPECT_EQ(r.status, 0);
    // A plain substring search over the help text. It catches a word that is dropped or reworded,
    // but a new option goes unnoticed until it is added here.
    for (const char* word :
         {"--offscreen", "--headless", "--size",     "--assets",           "--data",
          "--lang",      "--seed",     "--clock",    "--script",           "--demo",
          "--help",      "frames N",   "seconds S",  "touch down|move|up", "tap X Y",
          "back",        "background", "foreground", "clock +S",           "screenshot FILE",
          "dump FILE|-", "quit"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

TEST_F(HostTest, AnUnusableDataDirectoryIsOneLineAndTheRunGoesOn) {
    // A regular file where the path needs a directory, so plain/sub cannot be created.
    writeFile(dir + "plain", "x");
    HostRun r =
        run({"--headless", "--demo", "--data", dir + "plain/sub"}, "frames 1\ndump d.json\n", false, false);
    EXPECT_EQ(r.status, 0) << r.err;
    std::size_t lines = 0;
    // Counts mentions of the path, moving on one character after each hit. A second complaint
    // naming it would make the count 2.
    for (std::size_t p = r.err.find(dir + "plain/sub"); p != std::string::npos;
         p = r.err.find(dir + "plain/sub", p + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << r.err;
    EXPECT_TRUE(exists(dir + "d.json"));
}

}  // namespace
