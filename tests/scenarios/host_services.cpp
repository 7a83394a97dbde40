// The services bridge through the `bubble` host: the interstitials of the pause popup and
// the lose screen as the host receives them, the recorder of host calls in the `services`
// dump section, the `ads` answers, the host's callbacks made from a thread of their own
// (`host ...`), the advertisement hooks, and bad lines.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/host.h"

namespace {

using test_support::readFile;

class HostServices : public test_support::HostGameTest {
protected:
    HostServices() : HostGameTest("bubble-host-services") {}

    rapidjson::Document dump(const std::string& name) {
        rapidjson::Document d;
        d.Parse(readFile(dir_ + "/" + name).c_str());
        EXPECT_TRUE(d.IsObject()) << name;
        return d;
    }
    // "AdControlFB.ShowIntersititial" for each call of a dump's services section.
    static std::vector<std::string> calls(const rapidjson::Document& d) {
        std::vector<std::string> out;
        for (const auto& c : d["services"]["calls"].GetArray()) {
            std::string cls = c["class"].GetString();
            out.push_back(cls.substr(cls.rfind('/') + 1) + "." + c["method"].GetString());
        }
        return out;
    }
    // Options that play fixture `level` headless at once, over the shipped pictures, sounds
    // and settings (the fixture levels: tests/fixtures/play/level).
    std::vector<std::string> playLevel(int level) {
        namespace fs = std::filesystem;
        const std::string assets = dir_ + "/assets";
        if (!fs::exists(assets))
            test_support::makeAssetsWithLevels(assets, std::string(BUBBLE_FIXTURES_DIR) + "/play/level",
                                               false, true);
        return {"--headless", "--assets", assets, "--seed", "1", "--play-level", std::to_string(level)};
    }
    // The saved gold; 1000, its default, until first written.
    static int gold(const rapidjson::Document& d) {
        return d["saved"].HasMember("GOLD") ? d["saved"]["GOLD"].GetInt() : 1000;
    }
    // The design point of the visible button whose normal picture is `image`.
    static bool button(const rapidjson::Value& n, const std::string& image, double& x, double& y) {
        if (!n["visible"].GetBool()) return false;
        if (std::string(n["class"].GetString()) == "MenuItemImage" && n.HasMember("children"))
            for (const auto& c : n["children"].GetArray())
                if (c.HasMember("image") && c["image"].IsString() && c["visible"].GetBool() &&
                    image == c["image"].GetString()) {
                    x = n["wx"].GetDouble();
                    y = n["wy"].GetDouble();
                    return true;
                }
        if (n.HasMember("children"))
            for (const auto& c : n["children"].GetArray())
                if (button(c, image, x, y)) return true;
        return false;
    }
    static std::vector<std::string> shows(const rapidjson::Document& d) {
        std::vector<std::string> out;
        for (const std::string& c : calls(d))
            if (c.find(".Show") != std::string::npos) out.push_back(c);
        return out;
    }
};

// Two pauses and three losses played through the screens (a fixture level that is lost
// after four straight shots): the pause popup asks for an interstitial on its second
// opening, the lose screen on its second and third, and every request reaches the host as
// its two queries and the show on the network that has one.
TEST_F(HostServices, PauseTwiceAndLoseThreeTimesShowsTheirInterstitials) {
    const std::vector<std::string> args = playLevel(11);

    std::string script = "ads interstitial fb\nseconds 5\n";         // past the intro
    script += "back\nframes 2\nback\nframes 2\n";                    // pause 1: open, close
    script += "back\nframes 2\ndump paused.json\nback\nframes 2\n";  // pause 2
    const std::string lose =
        "shoot -90\nframes 40\nshoot -90\nframes 40\nshoot -90\nframes 40\n"
        "shoot -90\nframes 40\nseconds 2\n";
    ASSERT_EQ(runScript(args, script + lose + "dump lost1.json\n"), 0) << output_;
    const rapidjson::Document lost1 = dump("lost1.json");
    ASSERT_STREQ(lost1["play"]["result"].GetString(), "lose") << "the fixture level is lost";
    double x = 0, y = 0;
    ASSERT_TRUE(button(lost1["tree"], "image_iphone/gameover/gameover/retry_up.png", x, y));
    const std::string retry =
        "tap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 2\nseconds 5\n";  // and its intro

    ASSERT_EQ(runScript(args, script + lose + "dump lost1.json\n" + retry + lose + "dump lost2.json\n" +
                                  retry + lose + "dump lost3.json\n"),
              0)
        << output_;
    const rapidjson::Document paused = dump("paused.json"), l1 = dump("lost1.json"), l2 = dump("lost2.json"),
                              l3 = dump("lost3.json");
    for (const rapidjson::Document* d : {&l1, &l2, &l3})
        EXPECT_STREQ((*d)["play"]["result"].GetString(), "lose");
    const std::vector<std::string> one = {"AdControlFB.ShowIntersititial"};
    EXPECT_EQ(shows(paused), one) << "the second pause";
    EXPECT_TRUE(shows(l1).empty()) << "the first loss";
    EXPECT_EQ(shows(l2), one) << "the second loss";
    EXPECT_EQ(shows(l3), one) << "the third loss";
    // Each request: AdMob asked first, then Facebook, then the show; the five init calls
    // come with the first request, which makes the facade.
    const std::vector<std::string> request = {"AdControlAdmob.HasInterstitial", "AdControlFB.HasInterstitial",
                                              "AdControlFB.ShowIntersititial"};
    std::vector<std::string> first = calls(paused);
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(first.begin() + 5, first.end()), request);
    EXPECT_EQ(calls(l2), request);
    EXPECT_EQ(calls(l3), request);
}

// A win asks for an interstitial once its fireworks are over when the new level is a
// multiple of 3: winning fixture level 8 (one straight shot touches a heart) does, level 9
// (a score level) does not.
TEST_F(HostServices, WinShowsAnInterstitialWhenTheNewLevelIsAMultipleOfThree) {
    ASSERT_EQ(
        runScript(playLevel(8), "ads interstitial admob\nseconds 5\nshoot -90\nseconds 6\ndump won.json\n"),
        0)
        << output_;
    const rapidjson::Document won = dump("won.json");
    ASSERT_STREQ(won["play"]["result"].GetString(), "win");
    ASSERT_EQ(won["saved"]["LEVEL"].GetInt(), 9);
    EXPECT_EQ(shows(won), std::vector<std::string>{"AdControlAdmob.ShowIntersititial"});

    ASSERT_EQ(runScript(playLevel(9),
                        "ads interstitial admob\nseconds 5\nshoot -90\nshoot -60\nshoot -120\n"
                        "seconds 8\ndump won.json\n"),
              0)
        << output_;
    const rapidjson::Document ten = dump("won.json");
    ASSERT_STREQ(ten["play"]["result"].GetString(), "win");
    ASSERT_EQ(ten["saved"]["LEVEL"].GetInt(), 10);
    EXPECT_TRUE(shows(ten).empty());
}

// The earn-coins popup offers the video only when a network has one; watching shows it
// there, and the host's completion pays 100 gold half a second later.
TEST_F(HostServices, EarnCoinsVideoIsShownWhereReadyAndPaidOnCompletion) {
    // The map, the gold's plus button (the lives shop), its free-coins button (earn coins).
    const std::string open = "frames 70\ntap 164 751\nframes 1\ntap 320 424\nframes 1\n";
    ASSERT_EQ(runScript({"--headless"}, "ads video admob\n" + open +
                                            "dump offered.json\ntap 240 461\nframes 1\ndump watched.json\n"
                                            "host video-complete\nseconds 0.6\ndump paid.json\n"),
              0)
        << output_;
    const rapidjson::Document offered = dump("offered.json"), watched = dump("watched.json"),
                              paid = dump("paid.json");
    // Offering asked both networks; watching asked again and showed it on AdMob.
    const std::vector<std::string> c = calls(offered);
    ASSERT_GE(c.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(c.end() - 2, c.end()),
              (std::vector<std::string>{"AdControlAdmob.HasVideoAd", "AdControlFB.HasVideoAd"}));
    EXPECT_EQ(shows(watched), std::vector<std::string>{"AdControlAdmob.ShowVideoAd"});
    EXPECT_EQ(gold(paid), gold(watched) + 100);
}

TEST_F(HostServices, VideoCompleteFromTheHostPaysOnceAndPurchasesChangeNothing) {
    ASSERT_EQ(runScript({"--headless"}, R"(frames 70
ads video both
hook watchVideo
host video-complete
dump d0.json
frames 1
dump d1.json
seconds 0.6
dump d2.json
host buy-ok coins_100
host buy-fail coins_200
host sign-in
frames 2
dump d3.json
)"),
              0)
        << output_;
    const rapidjson::Document d0 = dump("d0.json"), d1 = dump("d1.json"), d2 = dump("d2.json"),
                              d3 = dump("d3.json");
    const int gold0 = gold(d0);
    ASSERT_EQ(d0["services"]["pending"].Size(), 1u);
    EXPECT_STREQ(d0["services"]["pending"][0]["state"].GetString(), "queued");
    EXPECT_EQ(shows(d0).size(), 1u);  // the video shown from one network
    ASSERT_EQ(d1["services"]["pending"].Size(), 1u);
    EXPECT_STREQ(d1["services"]["pending"][0]["name"].GetString(), "onVideoComplete");
    EXPECT_STREQ(d1["services"]["pending"][0]["state"].GetString(), "scheduled");
    EXPECT_EQ(gold(d1), gold0);
    EXPECT_EQ(gold(d2), gold0 + 100);
    EXPECT_TRUE(d2["services"]["pending"].Empty());
    EXPECT_TRUE(d2["saved"] == d3["saved"]);  // purchases and sign-in: no saved value changes
    EXPECT_NE(output_.find("buyItemOk: coins_100"), std::string::npos);
}

TEST_F(HostServices, SeedMakesTheNetworkChoiceRepeatable) {
    const std::string script = "frames 70\nads video both\n" + [] {
        std::string s;
        for (int i = 0; i < 30; ++i) s += "hook watchVideo\n";
        return s;
    }() + "dump d.json\n";
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(runScript({"--headless", "--seed", "5"}, script), 0) << output_;
        runs.push_back(shows(dump("d.json")));
    }
    EXPECT_EQ(runs[0].size(), 30u);
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(HostServices, BadServicesLinesAreScriptErrors) {
    const std::vector<std::string> bad = {
        "host",          "host nope",    "host buy-ok", "host video-complete x", "ads video",
        "ads video all", "ads popup fb", "hook",        "hook exitGame",         "ads banner fb x"};
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        EXPECT_EQ(runScript({"--headless"}, line + "\n"), 2);
        EXPECT_NE(output_.find("script:1:"), std::string::npos) << output_;
    }
}

}  // namespace
