// The ad control over the desktop recorder: the order of the init calls and where their
// identifiers come from, the availability codes, which network a show goes to, the
// native rectangle in screen pixels, and the facade's forwarding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/AdControl.h"
#include "bridge/AdSettings.h"
#include "bridge/GAMEAddition.h"
#include "bridge_env.h"
#include "pond/files.h"
#include "pond/random.h"

namespace {

using bridge_test::BridgeTest;
using Calls = std::vector<std::string>;

// The fixture installs a new recorder for each test and take() returns only the calls since the
// previous take(), so an expected list covers exactly the steps between two takes.
class AdControlTest : public BridgeTest {};

TEST_F(AdControlTest, InitPassesTheShippedSettingsInOrder) {
    pond::FileUtils::shared().setSearchPaths({BUBBLE_ASSETS_DIR});
    // The expected identifiers are read through the same loader from the same assets, so the test
    // follows the settings file when its values change. What it pins down is the order of the
    // calls and which field goes to which network and kind.
    const AdSettings ids = AdSettings::load();
    AdControl::Init();
    EXPECT_EQ(take(), (Calls{"AdControlAdmob.InitBanner(" + ids.admobBanner + ")",
                             "AdControlAdmob.InitInterstitial(" + ids.admobInterstitial + ")",
                             "AdControlAdmob.InitVideoAd(" + ids.admobVideo + ")",
                             "AdControlFB.InitBanner(" + ids.fbBanner + ")",
                             "AdControlFB.InitInterstitial(" + ids.fbInterstitial + ")"}));
    // The shipped values say they are placeholders; the native ones are empty.
    for (const std::string& id :
         {ids.admobBanner, ids.admobInterstitial, ids.admobVideo, ids.fbBanner, ids.fbInterstitial})
        EXPECT_NE(id.find("PLACEHOLDER"), std::string::npos) << id;
    for (const std::string& id : {ids.admobNative, ids.admobNativeQuit, ids.fbNative, ids.fbNativeQuit})
        EXPECT_EQ(id, "");
}

// Each field is read on its own: a missing or wrongly typed one becomes an empty string without
// spoiling the others. In the first case banner and interstitial are both kept although each
// section holds a single entry.
TEST_F(AdControlTest, BrokenSettingsReadAsEmpty) {
    struct Case {
        const char* json;
        std::string admobBanner, fbInterstitial;
    };
    const Case cases[] = {
        {R"({"admob": {"banner": "a"}, "facebook": {"interstitial": "f"}})", "a", "f"},
        {R"({"admob": {"banner": 12}, "facebook": []})", "", ""},
        {R"({"admob": "banner"})", "", ""},
        {"not json", "", ""},
        {"", "", ""},
        {R"([1, 2])", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The second argument is the source name that appears in the log lines checked after the
        // loop.
        const AdSettings s = AdSettings::parse(c.json, "test");
        EXPECT_EQ(s.admobBanner, c.admobBanner);
        EXPECT_EQ(s.fbInterstitial, c.fbInterstitial);
        // No case supplies a video identifier, so this field is empty throughout, and the first
        // case already gives rise to the "no string admob.video" line.
        EXPECT_EQ(s.admobVideo, "");
    }
    EXPECT_TRUE(logged("ad settings: test has no string admob.video"));
    EXPECT_TRUE(logged("ad settings: test is not a JSON object"));

    // No file at all: the init calls still go out, with empty identifiers.
    AdControl::Init();  // the fixture assets have no settings file
    EXPECT_TRUE(logged("settings/ads.json not found"));
    EXPECT_EQ(take().front(), "AdControlAdmob.InitBanner()");
}

// The code packs both answers into one number: 0 for neither network, 1 for both, 2 for AdMob
// alone and 3 for Facebook alone. It is not a count, and a caller that only wants to know whether
// something is available has to test for non-zero.
TEST_F(AdControlTest, AvailabilityAsksAdmobThenFacebook) {
    struct Kind {
        const char* query;
        int (*check)();
    };
    const Kind kinds[] = {{"HasBanner", &AdControl::checkBannerLoaded},
                          {"HasInterstitial", &AdControl::checkIntersititialLoaded},
                          {"HasNative", &AdControl::checkNativeLoaded},
                          {"HasNativeQuit", &AdControl::checkNativeQuitLoaded},
                          {"HasVideoAd", &AdControl::checkVideoAdLoaded}};
    struct Case {
        bool admob, fb;
        int code;
    };
    const Case cases[] = {{false, false, 0}, {true, true, 1}, {true, false, 2}, {false, true, 3}};
    for (const Kind& k : kinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.query) + " admob=" + std::to_string(c.admob) +
                         " fb=" + std::to_string(c.fb));
            ready(k.query, c.admob, c.fb);
            EXPECT_EQ(k.check(), c.code);
            const std::string q = std::string(k.query) + "()";
            // Both queries are expected in every case, so a yes from AdMob must not cut the
            // Facebook query short; without it codes 1 and 2 could not be told apart.
            EXPECT_EQ(take(), (Calls{"AdControlAdmob." + q, "AdControlFB." + q}));
        }
    // The last case of each kind leaves Facebook ready and AdMob not, so all five queries have a
    // yes from one network at this point.
    EXPECT_TRUE(AdControl::checkCanShowAd());
}

// A show first asks both networks and then makes at most one show call, on a network that answered
// yes. The exact lists also catch an extra call or a changed order.
TEST_F(AdControlTest, ShowGoesToTheNetworkThatHasOne) {
    struct Show {
        const char* query;
        const char* method;
        void (*show)();
    };
    const Show shows[] = {{"HasBanner", "ShowBanner", &AdControl::ShowBanner},
                          {"HasInterstitial", "ShowIntersititial", &AdControl::ShowIntersititial},
                          {"HasVideoAd", "ShowVideoAd", &AdControl::ShowVideoAd}};
    for (const Show& s : shows) {
        SCOPED_TRACE(s.method);
        const std::string q = std::string(s.query) + "()";
        const std::string m = std::string(s.method) + "()";
        ready(s.query, false, false);  // neither: only the two queries
        s.show();
        EXPECT_EQ(take(), (Calls{"AdControlAdmob." + q, "AdControlFB." + q}));
        ready(s.query, true, false);
        s.show();
        EXPECT_EQ(take(), (Calls{"AdControlAdmob." + q, "AdControlFB." + q, "AdControlAdmob." + m}));
        ready(s.query, false, true);  // Facebook only: never on AdMob
        s.show();
        EXPECT_EQ(take(), (Calls{"AdControlAdmob." + q, "AdControlFB." + q, "AdControlFB." + m}));
    }
}

TEST_F(AdControlTest, BothReadyPicksEachNetworkAboutHalfTheTime) {
    // A fixed seed makes the draws repeat from run to run, so the count below does not vary by
    // chance.
    pond::seedRandom(20261224);
    ready("HasVideoAd", true, true);
    constexpr int kCalls = 2000;
    int admob = 0, fb = 0;
    for (int i = 0; i < kCalls; ++i) {
        AdControl::ShowVideoAd();
        const Calls c = take();
        // Two queries and one show make three entries; the assertion has to come first because
        // c[2] is read next.
        ASSERT_EQ(c.size(), 3u);
        admob += c[2] == "AdControlAdmob.ShowVideoAd()";
        fb += c[2] == "AdControlFB.ShowVideoAd()";
    }
    // The sum proves that the third call was one of the two expected shows every time, which the
    // balance check alone would not.
    EXPECT_EQ(admob + fb, kCalls);
    // Hoeffding: a fair draw strays this far less than once in a million runs.
    EXPECT_LT(std::abs(admob - kCalls / 2), 125) << admob << " / " << fb;
}

TEST_F(AdControlTest, NativeRectangleInScreenPixels) {
    ready("HasNative", true, false);
    AdControl::ShowNative(pond::Rect(10.5f, 20, 100, 50));
    // The view is 480 x 800 on a 1080 x 2160 screen, which gives scales of 2.25 and 2.7. So x is
    // 10.5 * 2.25 = 23.625, cut to 23, y is 20 * 2.7 = 54, and the size 100 x 50 becomes 225 x
    // 135.
    EXPECT_EQ(take(), (Calls{"AdControlAdmob.HasNative()", "AdControlFB.HasNative()",
                             "AdControlAdmob.ShowNative(23,54,225,135)"}));
    // The quit form has its own query, so the yes given for HasNative above does not count for it;
    // only Facebook is made ready here.
    recorder_->setAnswer(bridge_test::kAdControlFB, "HasNativeQuit", true);
    AdControl::ShowNativeQuit(pond::Rect(0, 0, 480, 800));
    EXPECT_EQ(take().back(), "AdControlFB.ShowNativeQuit(0,0,1080,2160)");
    // The one-network forms ask nothing.
    AdControl::ShowNativeAdmob(pond::Rect(10.5f, 20, 100, 50));
    AdControl::ShowNativeFB(pond::Rect(10.5f, 20, 100, 50));
    EXPECT_EQ(take(),
              (Calls{"AdControlAdmob.ShowNative(23,54,225,135)", "AdControlFB.ShowNative(23,54,225,135)"}));

    struct Case {
        pond::Rect rect;
        float sx, sy;
        int x, y, w, h;
    };
    // The conversion is called directly with its scales, so these cases do not depend on the view.
    // Fractions are cut, not rounded: -1.5 gives -1 and 0.99 gives 0. Values beyond the int range,
    // such as 1e30 or 3e9, must stop at the nearest limit, because converting such a float
    // straight to int is undefined in C++.
    const Case cases[] = {
        {{10.5f, 20, 100, 50}, 2.25f, 2.7f, 23, 54, 225, 135},
        {{-1.5f, -0.9f, 0.99f, 1.01f}, 1, 1, -1, 0, 0, 1},  // toward zero, both signs
        {{1e30f, -1e30f, 3e9f, 1}, 1, 1, INT32_MAX, INT32_MIN, INT32_MAX, 1},
    };
    for (const Case& c : cases) {
        const AdControl::PixelRect r = AdControl::toScreenPixels(c.rect, c.sx, c.sy);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.width, c.w);
        EXPECT_EQ(r.height, c.h);
    }
}

// Hiding asks no availability query and goes to both networks, AdMob first, whichever of them did
// the showing.
TEST_F(AdControlTest, HideCallsBothNetworks) {
    AdControl::HideBanner();
    AdControl::HideNative();
    AdControl::HideNativeQuit();
    EXPECT_EQ(take(), (Calls{"AdControlAdmob.HideBanner()", "AdControlFB.HideBanner()",
                             "AdControlAdmob.HideNative()", "AdControlFB.HideNative()",
                             "AdControlAdmob.HideNativeQuit()", "AdControlFB.HideNativeQuit()"}));
}

TEST_F(AdControlTest, FacadeForwardsItsAdvertisementOperations) {
    GAMEAddition* f = GAMEAddition::getInstance();
    EXPECT_EQ(take().size(), 5u);  // the first use initialises the networks
    // A second request must return the same object and, as the next line checks, must not
    // initialise the networks again.
    EXPECT_EQ(GAMEAddition::getInstance(), f);
    EXPECT_TRUE(take().empty());  // once

    ready("HasInterstitial", true, false);
    f->showInterstitialAd();
    f->showInterstitialAd0();
    f->showInterstitialAd1();  // nothing
    // The six entries are two full rounds of query, query, show: showInterstitialAd0 acts like
    // showInterstitialAd, while showInterstitialAd1 adds nothing.
    EXPECT_EQ(take(), (Calls{"AdControlAdmob.HasInterstitial()", "AdControlFB.HasInterstitial()",
                             "AdControlAdmob.ShowIntersititial()", "AdControlAdmob.HasInterstitial()",
                             "AdControlFB.HasInterstitial()", "AdControlAdmob.ShowIntersititial()"}));
    ready("HasBanner", false, true);
    f->showBanner();
    f->hideBanner();
    EXPECT_EQ(take(),
              (Calls{"AdControlAdmob.HasBanner()", "AdControlFB.HasBanner()", "AdControlFB.ShowBanner()",
                     "AdControlAdmob.HideBanner()", "AdControlFB.HideBanner()"}));
    // No answer has been set for HasNative yet, and that reads as not loaded. One ready network is
    // enough to turn it true, as Facebook does below.
    EXPECT_FALSE(f->isNativeADLoaded());
    ready("HasNative", false, true);
    EXPECT_TRUE(f->isNativeADLoaded());
    f->showNativeAD(pond::Rect(10.5f, 20, 100, 50));
    f->hideNativeAD();
    EXPECT_FALSE(f->isCanShowVideoAd());
    ready("HasVideoAd", true, false);
    EXPECT_TRUE(f->isCanShowVideoAd());
    // Drops the native calls and the video queries recorded since the last comparison.
    take();
    f->showVideoAd();
    EXPECT_EQ(take().back(), "AdControlAdmob.ShowVideoAd()");
    // The fixed answers and empty hooks call nothing.
    EXPECT_FALSE(f->isNativeWithBanner());
    EXPECT_FALSE(f->isNativeWithInterstitial());
    EXPECT_FALSE(f->isNewGameIconShow());
    f->showNewGame();
    f->setVideoAdRewardItemKey("gold");
    f->startLevel("1");
    f->finishLevel("1");
    f->failLevel("1");
    f->umengItemManage("bomb", 1, 500);
    f->revenueAnalysis(1, 2, 3);
    f->showLeaderBoard();
    f->comitLeaderBoadrScore();
    f->showMoreGame();
    f->saveDataForPush();
    // The take() before this group emptied the list, so one check at the end covers all the calls
    // in between.
    EXPECT_TRUE(take().empty());
}

}  // namespace
