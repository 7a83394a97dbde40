// The services bridge through the `bubble` host: the recorder of host calls in the
// `services` dump section, the `ads` answers, the host's callbacks made from a thread of
// their own (`host ...`), the advertisement hooks the screens call, and bad lines.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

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
    // The saved gold; 1000, its default, until first written.
    static int gold(const rapidjson::Document& d) {
        return d["saved"].HasMember("GOLD") ? d["saved"]["GOLD"].GetInt() : 1000;
    }
    static std::vector<std::string> shows(const rapidjson::Document& d) {
        std::vector<std::string> out;
        for (const std::string& c : calls(d))
            if (c.find(".Show") != std::string::npos) out.push_back(c);
        return out;
    }
};

// The interstitials of two pauses and three losses, with the hooks called the way the pause
// popup (every second opening) and the lose screen (two of every three) call them.
TEST_F(HostServices, PauseTwiceAndLoseThreeTimesShowsThreeInterstitials) {
    ASSERT_EQ(runScript({"--headless"}, R"(frames 70
dump d0.json
ads interstitial fb
# pause 1: no advertisement; pause 2: one
hook showPopAD
# losses 1 and 2 show one each, loss 3 none
hook showPopAD
hook showPopAD
dump d1.json
)"),
              0)
        << output_;
    const rapidjson::Document d0 = dump("d0.json");
    const rapidjson::Document d1 = dump("d1.json");
    EXPECT_TRUE(d1["services"]["recording"].GetBool());
    EXPECT_EQ(shows(d1), (std::vector<std::string>(3, "AdControlFB.ShowIntersititial")));
    // The facade was made on first use: its five init calls come first, each once.
    const std::vector<std::string> c = calls(d1);
    ASSERT_GE(c.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 5),
              (std::vector<std::string>{"AdControlAdmob.InitBanner", "AdControlAdmob.InitInterstitial",
                                        "AdControlAdmob.InitVideoAd", "AdControlFB.InitBanner",
                                        "AdControlFB.InitInterstitial"}));
    EXPECT_EQ(c.size(), 5u + 3 * 3);  // each show: the two queries, then the show
    EXPECT_TRUE(d0["services"]["calls"].GetArray().Empty());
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
