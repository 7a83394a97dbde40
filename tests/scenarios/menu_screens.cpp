// The menu screens played through the `bubble` host with taps where the buttons are:
// the level map, the prop selection, the lives shop, earn coins and settings, checked
// through the dump's `menu` section, the tree and the saved values.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pond/store.h"
#include "support/engine_fixture.h"
#include "support/host.h"

namespace {

// Each test goes through the same three steps: seed() writes saved values into the store, play()
// runs a script of taps and frame counts to its end, and dump() reads back the JSON snapshots
// which that script took on the way. The checks therefore see only the moments at which a "dump"
// line stood, so the frame counts between taps are part of what is tested. A test that skips
// seed() starts from the game's defaults, 20 lives and 1000 gold. The clock below is both seeded
// and passed to the host, which keeps saved times and running time in agreement.
constexpr long kClock = test_support::kClockStart;
using test_support::readFile;
using Json = rapidjson::Value;

// Where the buttons are, in design points (the screen's centre is (240, 400)).
const char* const kPlay = "240 100";
// These are strings because they are pasted straight after "tap " in the scripts.
// MapLaysOutItsPiecesInTheirLayers checks the map's four points against the tree, so a moved
// button needs a change in both places.
const char* const kSettings = "59 648";
const char* const kLivesPlus = "359 651";
const char* const kGoldPlus = "164 751";
// The five points of the prop selection are matched by the button list in
// PropSelectionAndSettingsFollowTheLevel.
const char* const kProp1 = "120 370";
const char* const kProp2 = "245 370";
const char* const kProp3 = "370 370";
const char* const kPropClose = "420 630";
const char* const kPropPlay = "240 225";
// The shop opens over the map, so its points mean something only after a tap on one of the two
// plus buttons. kEarnClose in turn needs the earn-coins popup that kShopFree opens.
const char* const kShopBuy = "320 525";
const char* const kShopFree = "320 424";
const char* const kEarnClose = "425 630";
const char* const kSoundSwitch = "310 450";
const char* const kRate = "240 395";
const char* const kSettingsClose = "410 675";

// The map is up 70 frames after the start; Play's heart animation and the prop
// selection's pop-in are over 100 frames after the tap.
const char* const kToMap = "frames 70\n";
const char* const kToPropSelection = "frames 100\n";

// Calls go seed(), play(), dump(), in that order, and a test may repeat them for several cases.
// The static helpers work on any node of a parsed dump and return pointers into it, so they own
// nothing.
class MenuScreens : public test_support::HostGameTest {
protected:
    MenuScreens() : HostGameTest("bubble-menu") {}

    // Saved values before the run: integers, and the two saved times at the clock so
    // that the launch credits no life.
    void seed(const std::map<std::string, int>& ints, bool soundOn = true) {
        // A failed ASSERT leaves only this helper, not the calling test, which then carries on
        // with its script and further checks.
        ASSERT_TRUE(pond::UserDefault::shared().open(store()));
        pond::UserDefault& saved = pond::UserDefault::shared();
        // Only the given keys are written here; nothing is erased, so a key that is left out is
        // not reset by this function.
        for (const auto& [key, value] : ints) saved.setIntegerForKey(key, value);
        saved.setStringForKey("PAUSE_TIME", std::to_string(kClock));
        saved.setStringForKey("RESUME_TIME", std::to_string(kClock));
        // The sound switch is written on every call, so a seeded test does not depend on the
        // default for it.
        saved.setBoolForKey("IS_SOUND_ON", soundOn);
        // The store is a shared object, so it is closed before play() runs the game, and the next
        // seed() opens it again.
        saved.close();
    }

    // Runs the script headless on the shipped assets; "dump NAME" lines write
    // <dir>/NAME.json, read back with dump(NAME).
    void play(const std::string& script) {
        const std::string expanded = test_support::dumpsInto(script, dir_);
        // The clock must be the one seed() wrote as both saved times. A later one would look like
        // time spent away, for which lives could be credited.
        ASSERT_EQ(runScript({"--headless", "--assets", BUBBLE_ASSETS_DIR, "--clock", std::to_string(kClock)},
                            expanded),
                  0)
            << output_;
    }

    // A document is kept for each name, and std::map does not move its elements, so a reference or
    // node pointer from one dump stays usable while others are loaded. Calling again with the same
    // name parses the file anew into the same document, which the loops over cases need because
    // each run rewrites its file.
    const Json& dump(const std::string& name) {
        rapidjson::Document& doc = docs_[name];
        doc.Parse(readFile(dir_ + "/" + name + ".json").c_str());
        EXPECT_FALSE(doc.HasParseError()) << name;
        // A missing or broken dump has already failed the check above. The substitute has null for
        // "menu" and "tree", which popups() and find() accept, giving an empty list and a null
        // pointer.
        if (doc.HasParseError() || !doc.IsObject()) doc.Parse("{\"menu\": null, \"tree\": null}");
        return doc;
    }

    // The value -999 stands for a key that was not written. No test expects it, so a missing key
    // fails a comparison, whereas a 0 would pass for "no lives left".
    static int savedInt(const Json& d, const char* key) {
        return d["saved"].HasMember(key) ? d["saved"][key].GetInt() : -999;
    }
    // The tags seen here are 1004 for the prop selection, 1005 for settings, 1006 for the lives
    // shop and 1008 for earn coins. The order is that of the dump, and {1006, 1008} is earn coins
    // opened from the shop. A null menu also gives an empty list, so emptiness alone does not
    // prove that the map is showing.
    static std::vector<int> popups(const Json& d) {
        std::vector<int> tags;
        if (d["menu"].IsObject())
            for (const auto& t : d["menu"]["popups"].GetArray()) tags.push_back(t.GetInt());
        return tags;
    }
    // Counts plays of the button sound by its exact path, so other effects in the list do not
    // matter.
    static int clicks(const Json& d) {
        int n = 0;
        for (const auto& e : d["audio"]["effects"].GetArray())
            if (std::string(e["path"].GetString()) == "sound/android/buttom.ogg") ++n;
        return n;
    }
    // The first node (depth first) for which pred holds, or null.
    static const Json* find(const Json& node, const std::function<bool(const Json&)>& pred) {
        // A null tree ends the search here instead of failing on the member lookups made by the
        // predicates.
        if (!node.IsObject()) return nullptr;
        // The node itself is tested before its children, so a search may return its own starting
        // point, and a parent wins over a matching descendant.
        if (pred(node)) return &node;
        if (node.HasMember("children"))
            for (const auto& c : node["children"].GetArray())
                if (const Json* hit = find(c, pred)) return hit;
        return nullptr;
    }
    // The search stops at the first hit, so a tag used twice gives the one that comes first in the
    // tree.
    static const Json* withTag(const Json& node, int tag) {
        return find(node, [tag](const Json& n) { return n["tag"].GetInt() == tag; });
    }
    static const Json* withImage(const Json& node, const std::string& image) {
        return find(node, [&](const Json& n) {
            // "image" may be present without being a string, so its type is tested before it is
            // read.
            return n.HasMember("image") && n["image"].IsString() && n["image"].GetString() == image;
        });
    }
    static const Json* ofClass(const Json& node, const std::string& cls) {
        return find(node, [&](const Json& n) { return n["class"].GetString() == cls; });
    }

    // Pictures (by image) and labels (by text) among the direct children of `parent`,
    // each where the layout puts it and at its z-order.
    struct Placed {
        // The text is not copied. A string built at run time, such as a level number, must live in
        // a variable that outlasts the call to expectPlaced().
        const char* what;
        // Positions are compared exactly, without a tolerance, and are relative to the parent node
        // rather than to the screen.
        double x, y;
        int z;
    };
    static void expectPlaced(const Json& parent, const std::vector<Placed>& items, const std::string& where) {
        for (const Placed& p : items) {
            const Json* hit = nullptr;
            for (const auto& c : parent["children"].GetArray()) {
                // Pictures and labels share one table: an entry matches either a child's image
                // path or its text.
                const bool named = (c.HasMember("image") && c["image"].IsString() && c["image"] == p.what) ||
                                   (c.HasMember("text") && c["text"] == p.what);
                // Position is part of the match because the same picture can occur more than once:
                // show_bottom_gold.png stands at both x 95 and x 370. Matching by name alone could
                // pick the wrong one and report a false z-order.
                if (named && c["x"].GetDouble() == p.x && c["y"].GetDouble() == p.y) hit = &c;
            }
            // The first piece not found ends this helper, leaving the rest of the table unchecked,
            // while a wrong z-order is reported and the loop goes on.
            ASSERT_NE(hit, nullptr) << where << ": " << p.what << " at " << p.x << ", " << p.y;
            EXPECT_EQ((*hit)["z"].GetInt(), p.z) << where << ": " << p.what;
        }
    }
    // The positions of the menu items of the first menu among the children of `parent`.
    static std::vector<std::pair<double, double>> buttons(const Json& parent) {
        std::vector<std::pair<double, double>> at;
        for (const auto& c : parent["children"].GetArray()) {
            // Only direct children are looked at, and the break below stops after the first menu.
            // A parent without a menu gives an empty list. The tests compare the order as well as
            // the points.
            if (c["class"] != "Menu") continue;
            for (const auto& item : c["children"].GetArray())
                at.emplace_back(item["x"].GetDouble(), item["y"].GetDouble());
            break;
        }
        return at;
    }

    // Owns every parsed dump of the test; the pointers that the helpers return point into these
    // documents.
    std::map<std::string, rapidjson::Document> docs_;
};

using Points = std::vector<std::pair<double, double>>;

// With no life to spend, Play opens the lives shop (1006) in place of the prop selection (1004).
// No heart flies either, so "busy" is already false five frames later.
TEST_F(MenuScreens, PlayWithNoLivesOpensTheShopAndTakesNothing) {
    seed({{"LIFE_COUNT", 0}});
    play(std::string(kToMap) + "tap " + kPlay + "\nframes 5\ndump shop\n");
    const Json& d = dump("shop");
    EXPECT_EQ(popups(d), std::vector<int>{1006});
    EXPECT_EQ(savedInt(d, "LIFE_COUNT"), 0);
    EXPECT_FALSE(d["menu"]["busy"].GetBool());
    const Json* shop = withTag(d["tree"], 1006);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ((*shop)["x"].GetDouble(), 240);  // centred on the screen
    EXPECT_EQ((*shop)["y"].GetDouble(), 400);
}

// Spending from the cap of 20 is what starts the countdown: it is paused before the tap, and one
// frame later it runs from 600 with 19 lives held.
TEST_F(MenuScreens, PlayAtFullLivesSpendsOneAndRestartsTheCountdown) {
    play(std::string(kToMap) + "dump before\ntap " + kPlay + "\nframes 1\ndump spent\n" + kToPropSelection +
         "dump opened\n");
    const Json& before = dump("before");
    EXPECT_TRUE(before["app"]["globalTimerPaused"].GetBool());
    EXPECT_EQ(before["menu"]["livesText"], "MAX");
    const Json& spent = dump("spent");
    EXPECT_EQ(savedInt(spent, "LIFE_COUNT"), 19);
    // The map has five hearts and the text gives the lives beyond them: 19 - 5 = 14.
    EXPECT_EQ(spent["menu"]["livesText"], "+14");
    EXPECT_EQ(spent["menu"]["remainTime"].GetInt(), 600);
    EXPECT_FALSE(spent["app"]["globalTimerPaused"].GetBool());
    EXPECT_TRUE(spent["menu"]["busy"].GetBool());
    // The heart on its way to the Play button.
    EXPECT_NE(withImage(spent["tree"], "image_iphone/cover/Life.png"), nullptr);
    // This dump is 101 frames after the tap, about 1.7 s at 60 frames a second. The heart has
    // landed, the popup is open, and one whole second has been counted.
    const Json& opened = dump("opened");
    EXPECT_EQ(popups(opened), std::vector<int>{1004});
    EXPECT_FALSE(opened["menu"]["busy"].GetBool());
    // One tick since Play: the timer's second starts again when it is resumed.
    EXPECT_EQ(opened["menu"]["remainTime"].GetInt(), 599);
    EXPECT_EQ(opened["menu"]["propSelection"]["gold"].GetInt(), 1000);
}

TEST_F(MenuScreens, LivesTextByTheLivesHeld) {
    // The text has three forms: a countdown below five lives, "+N" from 5 to 19, and "MAX" at 20.
    // In the first row 28570 / 60 = 476.2, so 476 ticks have passed; the first arms the countdown
    // and 475 count down, 600 - 475 = 125 s, shown as 2:05.
    struct Case {
        int lives;
        const char* script;
        const char* text;
    } cases[] = {
        // Three lives: armed at 600 on the first tick, 125 left at the 476th.
        {3, "frames 28570\n", "2:05"},
        {5, "frames 70\n", "+0"},
        {19, "frames 70\n", "+14"},
        {20, "frames 70\n", "MAX"},
    };
    for (const Case& c : cases) {
        seed({{"LIFE_COUNT", c.lives}});
        play(std::string(c.script) + "dump map\n");
        const Json& d = dump("map");
        EXPECT_EQ(d["menu"]["livesText"], c.text) << c.lives << " lives";
        // The lives plus button breathes only when four or fewer lives were shown.
        const Json* plus = find(d["tree"], [](const Json& n) {
            // The button is found by its place, that of kLivesPlus, since other buttons share its
            // class.
            return n["class"] == "MenuItemImage" && n["x"].GetDouble() == 359 && n["y"].GetDouble() == 651;
        });
        ASSERT_NE(plus, nullptr);
        // A scale below 1 at the moment of the dump is the sign of breathing. It is expected for
        // the row with 3 lives and for none of the others.
        EXPECT_EQ((*plus)["sx"].GetDouble() < 1, c.lives <= 4) << c.lives << " lives";
        // Hearts: full up to the lives held, empty after.
        for (int i = 0; i < 5; ++i) {
            // The hearts carry tags 110 to 114 from first to last. With 3 lives, 110 to 112 are
            // full and 113 and 114 empty; with 5 or more all are full.
            const Json* heart = withTag(d["tree"], 110 + i);
            ASSERT_NE(heart, nullptr);
            EXPECT_EQ((*heart)["image"],
                      i < c.lives ? "image_iphone/cover/Life.png" : "image_iphone/cover/life_empty.png");
        }
    }
}

// Ten frames after Play the heart is still on its way, and the taps on Play, Settings and both
// plus buttons land in that time. None may open a popup or spend a second life.
TEST_F(MenuScreens, ASecondTapDuringTheHeartAnimationOnlyClicks) {
    play(std::string(kToMap) + "dump start\ntap " + kPlay + "\nframes 10\ntap " + kPlay + "\ntap " +
         kSettings + "\ntap " + kLivesPlus + "\ntap " + kGoldPlus + "\nframes 1\ndump busy\n");
    // Read only to check that this dump was written and parses.
    dump("start");
    const Json& d = dump("busy");
    // One click for each of the five taps: the first on Play and the four made while busy.
    EXPECT_EQ(clicks(d), 5);
    EXPECT_EQ(savedInt(d, "LIFE_COUNT"), 19);
    EXPECT_TRUE(popups(d).empty());
    EXPECT_TRUE(d["menu"]["busy"].GetBool());
}

TEST_F(MenuScreens, MapLaysOutItsPiecesInTheirLayers) {
    play(std::string(kToMap) + "dump map\n");
    // Tag 1050 is the map's own node. The pieces are looked up among its direct children, so their
    // positions are relative to it.
    const Json* map = withTag(dump("map")["tree"], 1050);
    ASSERT_NE(map, nullptr);
    // 20 lives and 1000 gold at the first start, level 1; the centre is (240, 400).
    expectPlaced(*map,
                 {
                     {"image_iphone/cover/frame.png", 240, 440, 0},
                     {"image_iphone/cover/show_bottom_gold.png", 95, 755, 1},
                     {"image_iphone/cover/gold_title.png", 30, 750, 3},
                     {"1000", 30 + 70 - 68 / 2.0, 745, 4},  // the glyphs are 17 wide
                     {"image_iphone/cover/show_bottom_gold.png", 370, 755, 1},
                     {"image_iphone/cover/levelnum_title.png", 327, 752, 3},
                     {"1/180", 327 + 20 + 40, 747, 4},
                     {"MAX", 310, 650, 4},
                     {"image_iphone/cover/level_str.png", 240 + 4 - 25, 105, 8},
                     {"1", 240 + 4 - 25 + 8 + 45, 90, 8},
                 },
                 "map");
    // Hearts one picture width less 5 apart.
    const Json* first = withTag(*map, 110);
    ASSERT_NE(first, nullptr);
    // The spacing is cut to a whole number, as the layout has it: a picture 48.5 wide would give
    // 43, not 43.5. Without the cut the exact comparison below could fail for such a width.
    const double step = double(int((*first)["w"].GetDouble() - 5));
    for (int i = 0; i < 5; ++i) {
        const Json* heart = withTag(*map, 110 + i);
        ASSERT_NE(heart, nullptr);
        EXPECT_EQ((*heart)["x"].GetDouble(), 120 + i * step) << i;
        EXPECT_EQ((*heart)["y"].GetDouble(), 650) << i;
        EXPECT_EQ((*heart)["z"].GetInt(), 3) << i;
    }
    // Settings, Play, Gold plus, Lives plus, in a menu at z-order 2.
    EXPECT_EQ(buttons(*map), (Points{{59, 648}, {240, 100}, {164, 751}, {359, 651}}));
    EXPECT_EQ((*ofClass(*map, "Menu"))["z"].GetInt(), 2);
}

TEST_F(MenuScreens, LevelWordShiftsWithTheDigits) {
    // The word moves left as the number grows, and the gap to the number shrinks from 8 to 4 to 0
    // beyond the fixed 45. Level 7 gives 219 and 272, level 42 gives 210 and 259. Levels 100 and
    // 101 both have three digits but different offsets, so the two rows pin the step between them.
    struct Case {
        int level;
        double wordX, numberX;
    } cases[] = {{7, 240 - 21, 240 - 21 + 8 + 45},
                 {42, 240 - 30, 240 - 30 + 4 + 45},
                 {100, 240 - 25, 240 - 25 + 45},
                 {101, 240 - 37, 240 - 37 + 45}};
    for (const Case& c : cases) {
        seed({{"LEVEL", c.level}});
        play(std::string(kToMap) + "dump map\n");
        const Json& d = dump("map");
        EXPECT_EQ(d["menu"]["level"].GetInt(), c.level);
        const Json* word = withImage(d["tree"], "image_iphone/cover/level_str.png");
        ASSERT_NE(word, nullptr);
        EXPECT_EQ((*word)["x"].GetDouble(), c.wordX) << c.level;
        EXPECT_EQ((*word)["y"].GetDouble(), 400 - 295);
        // Asking for a LabelAtlas keeps other kinds of label with the same text from being taken
        // for the level number.
        const Json* number = find(d["tree"], [&](const Json& n) {
            return n["class"] == "LabelAtlas" && n["text"] == std::to_string(c.level).c_str();
        });
        ASSERT_NE(number, nullptr);
        EXPECT_EQ((*number)["x"].GetDouble(), c.numberX) << c.level;
        EXPECT_EQ((*number)["y"].GetDouble(), 400 - 295 - 15);
        // The progress "L/180" stays clear of its star caption and inside its bar.
        const Json* progress = find(d["tree"], [&](const Json& n) {
            return n.HasMember("text") && n["text"] == (std::to_string(c.level) + "/180").c_str();
        });
        const Json* star = withImage(d["tree"], "image_iphone/cover/levelnum_title.png");
        ASSERT_NE(progress, nullptr);
        ASSERT_NE(star, nullptr);
        // The label may be scaled down to fit, so its drawn half width is the unscaled width times
        // the scale, halved. Its x is its middle, which makes x - half and x + half its two edges.
        const double half = (*progress)["w"].GetDouble() * (*progress)["sx"].GetDouble() / 2;
        EXPECT_GE((*progress)["x"].GetDouble() - half,
                  (*star)["x"].GetDouble() + (*star)["w"].GetDouble() / 2)
            << c.level;
        // The bar's picture is centred at x 370, and the text must end within 75 of that, at 445
        // or less.
        EXPECT_LE((*progress)["x"].GetDouble() + half, 370 + 75) << c.level;
    }
}

// The purchase changes the saved gold but not the map's count directly: one frame later the map
// still shows 1000, and within the next 60 frames it follows to 900. Starting at 19 lives leaves
// room for exactly one purchase.
TEST_F(MenuScreens, GoldSpentInTheShopShowsOnTheMapWithinASecond) {
    seed({{"LIFE_COUNT", 19}});
    play(std::string(kToMap) + "tap " + kLivesPlus + "\nframes 1\ntap " + kShopBuy +
         "\nframes 1\ndump bought\n" + "frames 60\ndump shown\n");
    EXPECT_EQ(dump("bought")["menu"]["goldShown"].GetInt(), 1000);
    const Json& shown = dump("shown");
    EXPECT_EQ(savedInt(shown, "GOLD"), 900);
    EXPECT_EQ(shown["menu"]["goldShown"].GetInt(), 900);
    EXPECT_EQ(savedInt(shown, "LIFE_COUNT"), 20);
}

TEST_F(MenuScreens, BuyingPropsWithNineHundredGold) {
    seed({{"GOLD", 900}});
    play(std::string(kToMap) + "tap " + kPlay + "\n" + kToPropSelection + "tap " + kProp1 +
         "\nframes 1\ndump p1\n" + "tap " + kProp2 + "\nframes 1\ndump p2\nframes 60\ndump p2later\n" +
         "tap " + kProp3 + "\nframes 1\ndump p3\ntap " + kProp1 + "\nframes 1\ndump p1off\ntap " + kPropPlay +
         "\nframes 2\ndump paid\n");
    // Prices are 400, 600 and 500. From 900, prop 1 leaves 500; prop 2 costs more than that and is
    // refused with nothing changed; prop 3 leaves 0; taking prop 1 off gives its 400 back. Each
    // row depends on the ones before it, since all come from a single run.
    struct Step {
        const char* dump;
        int gold;
        bool selected[3];
        int counts[3];
    } steps[] = {
        {"p1", 500, {true, false, false}, {1, 0, 0}},
        {"p2", 500, {true, false, false}, {1, 0, 0}},  // refused: the notice shows
        {"p3", 0, {true, false, true}, {1, 0, 1}},
        {"p1off", 400, {false, false, true}, {0, 0, 1}},
    };
    for (const Step& s : steps) {
        const Json& d = dump(s.dump);
        const Json& prop = d["menu"]["propSelection"];
        ASSERT_TRUE(prop.IsObject()) << s.dump;
        EXPECT_EQ(prop["gold"].GetInt(), s.gold) << s.dump;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(prop["selected"][i].GetBool(), s.selected[i]) << s.dump << " prop " << i + 1;
            EXPECT_EQ(d["menu"]["propNum"][i].GetInt(), s.counts[i]) << s.dump << " prop " << i + 1;
        }
        // The selection works on its own copy of the gold. The saved value moves only with Play,
        // from 900 to 400 for the one prop still selected.
        EXPECT_EQ(savedInt(d, "GOLD"), 900) << "only Play pays";
        // The working gold on the panel's counter.
        const Json* panel = withTag(d["tree"], 3020);
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(find(*panel, [&](const Json& n) { return n["text"] == std::to_string(s.gold).c_str(); }),
                  nullptr);
    }
    const Json* notice = withImage(dump("p2")["tree"], "image_iphone/selectprop/not_coins.png");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE((*notice)["visible"].GetBool());
    EXPECT_GT((*notice)["opacity"].GetInt(), 200);
    const Json* faded = withImage(dump("p2later")["tree"], "image_iphone/selectprop/not_coins.png");
    ASSERT_NE(faded, nullptr);
    // The limit is 127 + 10 = 137, which leaves room for the frame or so by which the dump may
    // miss the exact middle.
    EXPECT_LT((*faded)["opacity"].GetInt(), 255 / 2 + 10);  // halfway through its 2 s fade
    // A selected prop hides its price tag and shows the tick.
    const Json* p3 = withTag(dump("p3")["tree"], 3020);
    // At this dump props 1 and 3 are selected, hence two ticks; prop 1 is taken off only
    // afterwards.
    int ticks = 0;
    for (const auto& n : (*p3)["children"].GetArray())
        if (n.HasMember("image") && n["image"] == "image_iphone/selectprop/selected.png") ++ticks;
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(savedInt(dump("paid"), "GOLD"), 400);
    // Its level progress counts all the game's levels, as the map's does.
    EXPECT_NE(find(*p3, [](const Json& n) { return n["text"] == "1/180"; }), nullptr);
}

TEST_F(MenuScreens, PropSelectionAndSettingsFollowTheLevel) {
    struct Case {
        // The rows sit on both sides of two limits. From 9 to 10 the second digit moves the word
        // 15 to the left, from 195 to 180. From 80 to 81 the background picture changes and the
        // veil over it goes from opaque to half transparent.
        int level;
        double wordX;  // the level number stands 70 right of the word
        const char* background;
        int overlayOpacity;
    } cases[] = {
        {9, 240 - 60 + 15, "image_iphone/cover/img_start_bg.jpg", 255},
        {10, 240 - 60, "image_iphone/cover/img_start_bg.jpg", 255},
        {80, 240 - 60, "image_iphone/cover/img_start_bg.jpg", 255},
        {81, 240 - 60, "image_iphone/cover/img_start_bg1.jpg", 127},
    };
    for (const Case& c : cases) {
        seed({{"LEVEL", c.level}});
        // Settings is visited and closed before Play, so one run gives both popups. The 30 frames
        // after its Close outlast the closing animation, which would otherwise still be on screen
        // when Play is tapped.
        play(std::string(kToMap) + "tap " + kSettings + "\nframes 30\ndump settings\ntap " + kSettingsClose +
             "\nframes 30\ntap " + kPlay + "\n" + kToPropSelection + "dump prop\n");
        const std::string where = "level " + std::to_string(c.level);
        const Json* veil =
            withImage(*withTag(dump("settings")["tree"], 1005), "image_iphone/cover/bb_powerball_bg01.png");
        ASSERT_NE(veil, nullptr) << where;
        EXPECT_EQ((*veil)["opacity"].GetInt(), c.overlayOpacity) << where;

        const Json& d = dump("prop");
        const Json* container = withTag(d["tree"], 1004);
        ASSERT_NE(container, nullptr) << where;
        expectPlaced(*container,
                     {{c.background, 240, 400, 0}, {"image_iphone/cover/bb_powerball_bg01.png", 240, 400, 0}},
                     where);
        EXPECT_EQ((*withImage(*container, "image_iphone/cover/bb_powerball_bg01.png"))["opacity"].GetInt(),
                  c.overlayOpacity)
            << where;
        const Json* panel = withTag(*container, 3020);
        ASSERT_NE(panel, nullptr) << where;
        // One layer above the background and the veil, which both have z-order 0.
        EXPECT_EQ((*panel)["z"].GetInt(), 1);
        // Kept in a named variable because the table below stores only a pointer to its
        // characters.
        const std::string level = std::to_string(c.level);
        // The three props stand 125 apart at 120, 245 and 370. In each column the price is 17
        // right of the prop and the empty tick box 30 right of it.
        expectPlaced(*panel,
                     {
                         {"image_iphone/selectprop/select_prop_bg.png", 240, 400, 0},
                         {"image_iphone/cover/show_bottom_gold.png", 95, 755, 0},
                         {"image_iphone/cover/gold_title.png", 30, 750, 0},
                         {"1000", 66, 745, 2},
                         {"image_iphone/cover/show_bottom_gold.png", 370, 755, 0},
                         {"image_iphone/cover/levelnum_title.png", 327, 752, 0},
                         {"image_iphone/selectprop/select_prop_level.png", c.wordX, 635, 2},
                         {level.c_str(), c.wordX + 70, 613, 0},
                         {"image_iphone/selectprop/gold_message.png", 120, 295, 0},
                         {"400", 137, 290, 0},
                         {"image_iphone/selectprop/gold_message.png", 245, 295, 0},
                         {"600", 262, 290, 0},
                         {"image_iphone/selectprop/gold_message.png", 370, 295, 0},
                         {"500", 387, 290, 0},
                         {"image_iphone/selectprop/message_prop.png", 240, 505, 0},
                         {"image_iphone/selectprop/selectedNo.png", 150, 327, 2},
                         {"image_iphone/selectprop/selectedNo.png", 275, 327, 2},
                         {"image_iphone/selectprop/selectedNo.png", 400, 327, 2},
                         {"image_iphone/selectprop/not_coins.png", 240, 400, 0},
                     },
                     where);
        const Json* text = ofClass(*panel, "LabelTTF");  // the objective, on its panel
        ASSERT_NE(text, nullptr) << where;
        EXPECT_EQ((*text)["x"].GetDouble(), 240) << where;
        EXPECT_EQ((*text)["y"].GetDouble(), 505) << where;
        // The progress "L/180" is placed as on the map (LevelWordShiftsWithTheDigits).
        EXPECT_NE(find(*panel, [&](const Json& n) { return n["text"] == (level + "/180").c_str(); }),
                  nullptr);
        // Three props, Close, Play, Gold plus.
        EXPECT_EQ(buttons(*panel),
                  (Points{{120, 370}, {245, 370}, {370, 370}, {420, 630}, {240, 225}, {162, 751}}))
            << where;
    }
}

TEST_F(MenuScreens, CloseGivesTheLifeBackAndUndoesItsToggles) {
    // One life; the countdown is 6 s from running out when Play is pressed, and 1 when
    // Close is: Close sets it to 600 and leaves the prop counts as they were.
    seed({{"LIFE_COUNT", 1}, {"GOLD", 1000}});
    // 35700 / 60 = 595 ticks; the first arms the countdown, so 600 - 594 = 6 s are left at Play.
    // Another 100 + 1 + 205 frames are about 5 s, which leaves 1 at the dump before Close. A
    // longer wait would let the countdown run out and add a life of its own, hiding what Close
    // gives back.
    play("frames 35700\ntap " + std::string(kPlay) + "\n" + kToPropSelection + "tap " + kProp1 + "\ntap " +
         kProp3 + "\nframes 1\ndump toggled\nframes 205\ndump beforeClose\ntap " + kPropClose +
         "\nframes 1\ndump closing\nframes 24\ndump closed\nframes 60\ndump shown\n");
    const Json& toggled = dump("toggled");
    EXPECT_EQ(savedInt(toggled, "LIFE_COUNT"), 0);
    EXPECT_EQ(toggled["menu"]["propNum"][0].GetInt(), 1);
    EXPECT_EQ(toggled["menu"]["propNum"][2].GetInt(), 1);
    EXPECT_EQ(dump("beforeClose")["menu"]["remainTime"].GetInt(), 1);
    const Json& closing = dump("closing");
    // Play took the only life, as the dump "toggled" shows with 0, and Close returns it at once,
    // before the popup has gone.
    EXPECT_EQ(savedInt(closing, "LIFE_COUNT"), 1);
    EXPECT_EQ(closing["menu"]["remainTime"].GetInt(), 600);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(closing["menu"]["propNum"][i].GetInt(), 0);
    EXPECT_EQ(savedInt(closing, "GOLD"), 1000);
    EXPECT_EQ(popups(closing), std::vector<int>{1004});  // shrinking for 0.4 s
    EXPECT_TRUE(popups(dump("closed")).empty());
    // With one life the map shows the countdown. About 85 frames after Close set it to 600, one
    // second has been counted: 599 s is 9:59.
    EXPECT_EQ(dump("shown")["menu"]["livesText"], "9:59");
}

TEST_F(MenuScreens, LivesShopBuysUpToTheGoldAndTheCap) {
    // No frames follow the tap here, so each script decides how soon after a purchase it looks or
    // buys again.
    const std::string buy = "tap " + std::string(kShopBuy) + "\n";
    const std::string open = std::string(kToMap) + "tap " + kLivesPlus + "\nframes 1\n";

    // 250 gold, 3 lives: two buys (in the same second), then the earn-coins popup.
    seed({{"GOLD", 250}, {"LIFE_COUNT", 3}});
    play(open + "dump opened\n" + buy + "frames 1\ndump one\n" + buy + "frames 60\ndump two\n" + buy +
         "frames 1\ndump three\n");
    const Json* time = ofClass(*withTag(dump("opened")["tree"], 1006), "LabelBMFont");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ((*time)["text"], "10:00");  // armed a moment ago
    EXPECT_EQ(savedInt(dump("one"), "GOLD"), 150);
    EXPECT_EQ(savedInt(dump("one"), "LIFE_COUNT"), 4);
    const Json& two = dump("two");
    EXPECT_EQ(savedInt(two, "GOLD"), 50);
    EXPECT_EQ(savedInt(two, "LIFE_COUNT"), 5);
    // At five lives the shop no longer shows a countdown, just as the map changes from a time to
    // "+0".
    EXPECT_EQ((*ofClass(*withTag(two["tree"], 1006), "LabelBMFont"))["text"], "");
    const Json& three = dump("three");
    // The third tap finds 50 gold against a price of 100. It takes nothing and opens earn coins on
    // top of the shop, which stays open.
    EXPECT_EQ(popups(three), (std::vector<int>{1006, 1008}));
    EXPECT_EQ(savedInt(three, "GOLD"), 50);
    EXPECT_EQ(savedInt(three, "LIFE_COUNT"), 5);
    // The shop's own counters.
    const Json* shop = withTag(two["tree"], 1006);
    EXPECT_NE(find(*shop, [](const Json& n) { return n["class"] == "LabelAtlas" && n["text"] == "50"; }),
              nullptr);
    EXPECT_NE(find(*shop, [](const Json& n) { return n["class"] == "LabelAtlas" && n["text"] == "5"; }),
              nullptr);

    // The two reasons for a refusal differ in what follows. At the cap of 20 lives nothing opens,
    // however much gold there is, while 99 gold, one short of the price, leads to earn coins.
    struct Case {
        int gold, lives;
        bool earns;
    } cases[] = {{1000, 20, false}, {99, 3, true}};
    for (const Case& c : cases) {
        seed({{"GOLD", c.gold}, {"LIFE_COUNT", c.lives}});
        play(open + buy + "frames 1\ndump after\n");
        const Json& d = dump("after");
        EXPECT_EQ(savedInt(d, "GOLD"), c.gold);
        EXPECT_EQ(savedInt(d, "LIFE_COUNT"), c.lives);
        EXPECT_EQ(popups(d), c.earns ? (std::vector<int>{1006, 1008}) : std::vector<int>{1006});
    }
}

// No "ads" line is given, so no network has a video. The way in is the gold plus button, which
// opens the lives shop, and then the shop's free-coins button.
TEST_F(MenuScreens, EarnCoinsWithoutAVideoOffersNone) {
    play(std::string(kToMap) + "tap " + kGoldPlus + "\nframes 1\ntap " + kShopFree +
         "\nframes 1\ndump earn\n" + "tap 240 461\nframes 1\ndump watched\ntap " + kEarnClose +
         "\nframes 1\ndump closed\n");
    const Json& d = dump("earn");
    const Json* earn = withTag(d["tree"], 1008);
    ASSERT_NE(earn, nullptr);
    EXPECT_NE(withImage(*earn, "image_iphone/earnCoins/no_watch.png"), nullptr);
    EXPECT_EQ(withImage(*earn, "image_iphone/earnCoins/vedio_bg.png"), nullptr);
    EXPECT_EQ(ofClass(*earn, "LabelBMFont"), nullptr);  // no badge
    // The watch button is still in the tree but hidden, so it is looked for by its visibility. The
    // tap at its place (240, 461) must leave both popups as they were.
    const Json* watch =
        find(*earn, [](const Json& n) { return n["class"] == "MenuItemImage" && !n["visible"].GetBool(); });
    EXPECT_NE(watch, nullptr);
    EXPECT_EQ(popups(dump("watched")), (std::vector<int>{1006, 1008}));
    EXPECT_EQ(popups(dump("closed")), std::vector<int>{1006});
}

TEST_F(MenuScreens, EarnCoinsWithAVideoStartsItAndTheRewardComesLater) {
    seed({{"GOLD", 1000}});
    play(std::string(kToMap) + "ads video admob\ntap " + kGoldPlus + "\nframes 1\ntap " + kShopFree +
         "\nframes 1\ndump earn\ntap 240 461\nframes 1\ndump watched\ntap 240 461\nframes 1\ndump again\n" +
         "host video-complete\nseconds 3\ndump paid\n");
    // Counts by method alone, whichever network the call went to.
    auto videosShown = [](const Json& d) {
        int n = 0;
        for (const auto& c : d["services"]["calls"].GetArray())
            if (c["method"] == "ShowVideoAd") ++n;
        return n;
    };
    const Json& earn = dump("earn");
    const Json* popup = withTag(earn["tree"], 1008);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(withImage(*popup, "image_iphone/earnCoins/vedio_bg.png"), nullptr);
    EXPECT_EQ(withImage(*popup, "image_iphone/earnCoins/no_watch.png"), nullptr);
    const Json* badge = ofClass(*popup, "LabelBMFont");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ((*badge)["text"], "1");
    EXPECT_EQ(videosShown(earn), 0);

    const Json& watched = dump("watched");
    EXPECT_EQ(videosShown(watched), 1);
    EXPECT_EQ(ofClass(*withTag(watched["tree"], 1008), "LabelBMFont"), nullptr);  // the badge went
    EXPECT_EQ(popups(watched), (std::vector<int>{1006, 1008}));                   // the popup stays
    // It is 1 and not 2 although a second video was started, because the list of calls holds only
    // those made since the previous dump.
    EXPECT_EQ(videosShown(dump("again")), 1);  // another one while a video is available

    // The facade pays the reward, and the map's gold count shows it.
    const Json& paid = dump("paid");
    // Two videos were started but the host reported one completion, so 100 is paid once: 1000 +
    // 100. The 3 s before this dump cover both the delay of the reward and the map's next refresh
    // of its count.
    EXPECT_EQ(savedInt(paid, "GOLD"), 1100);
    EXPECT_EQ(paid["menu"]["goldShown"].GetInt(), 1100);
}

// Starts with the sound off, so the first tap on the switch turns it on, with music, and the
// second turns it off again.
TEST_F(MenuScreens, SettingsSwitchTheSoundRateAndClose) {
    seed({}, false);
    play(std::string(kToMap) + "tap " + kSettings + "\nframes 30\ndump opened\ntap " + kSoundSwitch +
         "\nframes 1\ndump on\ntap " + kSoundSwitch + "\nframes 1\ndump off\ntap " + kRate + "\ntap " +
         kRate + "\nframes 1\ndump rated\ntap " + kSettingsClose +
         "\nframes 23\ndump closing\nframes 2\ndump closed\n");
    // Finds the switch's current picture inside the settings popup. The popup's sound title has a
    // similar path and is left out by its "title". An empty string means that no such picture was
    // found.
    auto soundImage = [](const Json& d) {
        const Json* item = find(*withTag(d["tree"], 1005), [](const Json& n) {
            return n.HasMember("image") && n["image"].IsString() &&
                   std::string(n["image"].GetString()).find("setting/sounds_") != std::string::npos &&
                   std::string(n["image"].GetString()).find("title") == std::string::npos;
        });
        return item ? std::string((*item)["image"].GetString()) : std::string();
    };
    const Json& opened = dump("opened");
    EXPECT_EQ(soundImage(opened), "image_iphone/setting/sounds_down.png");
    EXPECT_TRUE(opened["audio"]["music"].IsNull());
    const Json& on = dump("on");
    EXPECT_EQ(soundImage(on), "image_iphone/setting/sounds_up.png");
    EXPECT_TRUE(on["saved"]["IS_SOUND_ON"].GetBool());
    EXPECT_EQ(on["audio"]["music"], "sound/android/play_bg.mp3");
    const Json& off = dump("off");
    EXPECT_EQ(soundImage(off), "image_iphone/setting/sounds_down.png");
    EXPECT_FALSE(off["saved"]["IS_SOUND_ON"].GetBool());
    EXPECT_TRUE(off["audio"]["music"].IsNull());
    EXPECT_EQ(clicks(off), 0);  // the switch itself makes no click
    const Json& rated = dump("rated");
    // Two taps on Rate neither open another popup nor close this one.
    EXPECT_EQ(popups(rated), std::vector<int>{1005});
    // Closing takes 0.4 s, or 24 frames. The popup is still listed 23 frames after the tap and
    // gone two frames later, so the two dumps enclose the end of the animation.
    EXPECT_EQ(popups(dump("closing")), std::vector<int>{1005});
    EXPECT_TRUE(popups(dump("closed")).empty());
}

// No seed() here: it would write RESUME_TIME itself, and the last check relies on that key being
// absent unless the back key caused it to be saved.
TEST_F(MenuScreens, BackDoesNothingOverAnyPopup) {
    struct Case {
        // The points are those of kPlay, kSettings, kLivesPlus and kShopFree, written out so that
        // each row is one complete script. The expected popups are the ones that were open before
        // "back".
        const char* open;
        std::vector<int> popups;
    } cases[] = {
        {"tap 240 100\nframes 100\n", {1004}},
        {"tap 59 648\nframes 30\n", {1005}},
        {"tap 359 651\nframes 1\n", {1006}},
        {"tap 359 651\nframes 1\ntap 320 424\nframes 1\n", {1006, 1008}},
        // The heart on its way to Play: the prop selection is coming with a life spent.
        {"tap 240 100\nframes 10\n", {}},
    };
    for (const Case& c : cases) {
        play(std::string(kToMap) + c.open + "back\nframes 2\ndump after\n");
        const Json& d = dump("after");  // written: the program went on
        EXPECT_EQ(popups(d), c.popups) << c.open;
        EXPECT_FALSE(d["saved"].HasMember("RESUME_TIME")) << c.open;
    }
}

}  // namespace
