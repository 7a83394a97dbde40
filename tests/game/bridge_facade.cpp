// The services facade and the host's callbacks: effects handed from the host's threads
// to the game thread, the video reward, the one-shot pay-result slot, purchases, and the
// `services` dump section. The hand-over tests also run under the thread sanitizer (CI).
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bridge/GAMEAddition.h"
#include "bridge/ServicesDump.h"
#include "bridge_env.h"
#include "pond/dump.h"
#include "pond/log.h"

namespace {

using bridge_test::BridgeTest;
using Calls = std::vector<std::string>;

// Runs fn on a thread of its own, as a phone's host calls back, and waits for it.
template <class F>
void onHostThread(F fn) {
    std::thread t(fn);
    t.join();
}

std::string dumpSection(const char* name) {
    rapidjson::Document doc;
    doc.Parse(pond::writeDump().c_str());
    if (!doc.IsObject() || !doc.HasMember(name)) return "missing";
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    doc[name].Accept(w);
    return buf.GetString();
}

class HostCallbacks : public BridgeTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BridgeTest::SetUp());
        BUBBLEData::sharedInstance();
        gameThread_ = std::this_thread::get_id();
        // Which thread logged what, on top of the fixture's capture.
        pond::setLogCapture([this](const std::string& line) {
            logLines_.push_back(line);
            if (std::this_thread::get_id() != gameThread_) offThread_.push_back(line);
        });
    }
    static int gold() { return BUBBLEData::sharedInstance()->getGoldNum(); }

    std::thread::id gameThread_;
    std::vector<std::string> offThread_;  // lines logged on other threads
};

TEST_F(HostCallbacks, VideoRewardPaysOnceHalfASecondLaterOnTheGameThread) {
    const int gold0 = gold();
    BUBBLEData::isGetGold = false;
    onHostThread(&GAMEAddition::hostVideoComplete);
    // Nothing happened on the host's thread: not even the facade's creation.
    EXPECT_EQ(GAMEAddition::_GAMEAdditionInstance, nullptr);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(gold(), gold0);

    frames(1);  // the queue runs first in the frame: the facade is made and the reward timed
    ASSERT_NE(GAMEAddition::_GAMEAdditionInstance, nullptr);
    EXPECT_EQ(take().size(), 5u);  // its init calls, on the game thread
    frames(26);                    // 0.45 s
    EXPECT_EQ(gold(), gold0);
    frames(6);  // 0.55 s
    EXPECT_EQ(gold(), gold0 + GAMEAddition::kVideoReward);
    frames(120);
    EXPECT_EQ(gold(), gold0 + 100);
    EXPECT_TRUE(BUBBLEData::isGetGold);  // the map shows the new gold
    EXPECT_TRUE(logged("video reward: 1 x 100 gold, gold now " + std::to_string(gold0 + 100)));
    EXPECT_TRUE(offThread_.empty()) << offThread_.front();
}

TEST_F(HostCallbacks, TwoVideosWithinHalfASecondBothPay) {
    GAMEAddition* f = GAMEAddition::getInstance();
    const int gold0 = gold();
    onHostThread(&GAMEAddition::hostVideoComplete);
    onHostThread([f] { f->onVideoCompleteCallBack(); });  // the facade's own entry, same hand-over
    EXPECT_EQ(gold(), gold0);
    frames(40);
    EXPECT_EQ(gold(), gold0 + 200);
    EXPECT_TRUE(logged("video reward: 2 x 100 gold"));
}

TEST_F(HostCallbacks, PayResultCallbackIsOneShot) {
    GAMEAddition* f = GAMEAddition::getInstance();
    std::vector<std::string> seen;
    f->setPayResultCallBack([&](int result, const char* msg, std::string product) {
        seen.push_back(std::to_string(result) + "|" + msg + "|" + product);
    });
    EXPECT_TRUE(f->hasPayResultCallBack());
    f->onPayResult(0, "paid", "coins_100");
    EXPECT_EQ(seen, (std::vector<std::string>{"0|paid|coins_100"}));
    EXPECT_FALSE(f->hasPayResultCallBack());
    f->onPayResult(0, "again", "coins_100");  // the slot is empty: only the log line
    f->onPayResult(3, nullptr, "coins_200");  // a null message is an empty one
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(logged("onPayResult: result = 0, msg = again, product = coins_100"));
    EXPECT_TRUE(logged("onPayResult: result = 3, msg = , product = coins_200"));

    // A callback that stores the next one keeps it.
    int calls = 0;
    GAMEAddition::PayResultCallBack next = [&](int, const char*, std::string) { ++calls; };
    f->setPayResultCallBack([&](int, const char*, std::string) {
        ++calls;
        f->setPayResultCallBack(next);
    });
    f->onPayResult(1, "x", "p");
    EXPECT_TRUE(f->hasPayResultCallBack());
    f->onPayResult(1, "x", "p");
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(f->hasPayResultCallBack());
}

TEST_F(HostCallbacks, PurchaseAndSignInChangeNoSavedValue) {
    GAMEAddition::getInstance();
    frames(2);
    const std::string saved0 = dumpSection("saved");
    onHostThread([] {
        GAMEAddition::hostBuyItemOk("coins_100");
        GAMEAddition::hostBuyItemFail("coins_200");
        GAMEAddition::hostSignIn();
    });
    EXPECT_EQ(GAMEAddition::pendingCallbacks().size(), 3u);  // queued for the game thread
    frames(3);
    EXPECT_EQ(dumpSection("saved"), saved0);
    EXPECT_TRUE(logged("buyItemOk: coins_100"));
    EXPECT_TRUE(logged("buyItemFail: coins_200"));
    EXPECT_TRUE(GAMEAddition::pendingCallbacks().empty());
    EXPECT_TRUE(offThread_.empty());
}

TEST_F(HostCallbacks, BuyItemCallsTheActivityOnlyWhenItHasTheMethod) {
    GAMEAddition* f = GAMEAddition::getInstance();
    take();
    f->buyItem("coins_100");
    EXPECT_EQ(take(), (Calls{"AppActivity.buyItem(coins_100)"}));
    EXPECT_TRUE(logged("buyItem----key=coins_100"));

    // A host without buyItem: nothing is called and the game goes on.
    auto bare = std::make_unique<pond::HostCallRecorder>();
    bare->addKnownMethod(bridge_test::kAdControlFB, "ShowBanner", "()V");
    pond::HostCallRecorder* r = bare.get();
    pond::setHostCalls(std::move(bare));
    f->buyItem("coins_200");
    EXPECT_TRUE(r->calls().empty());
    EXPECT_FALSE(logged("buyItem----key=coins_200"));
    EXPECT_TRUE(logged("host call: no method org/pond/bubble/AppActivity.buyItem(Ljava/lang/String;)V"));
}

TEST_F(HostCallbacks, ServicesDumpListsNewCallsAndPendingCallbacks) {
    registerServicesDumpSection();
    GAMEAddition::getInstance();
    ready("HasInterstitial", false, true);
    GAMEAddition::getInstance()->showInterstitialAd();
    onHostThread(&GAMEAddition::hostVideoComplete);

    rapidjson::Document first;
    first.Parse(dumpSection("services").c_str());
    ASSERT_TRUE(first.IsObject());
    EXPECT_TRUE(first["recording"].GetBool());
    const auto& calls = first["calls"];
    ASSERT_EQ(calls.Size(), 8u);  // five init calls, two queries, the show
    EXPECT_STREQ(calls[0]["method"].GetString(), "InitBanner");
    EXPECT_STREQ(calls[7]["class"].GetString(), "org/pond/bubble/AdControlFB");
    EXPECT_STREQ(calls[7]["method"].GetString(), "ShowIntersititial");
    EXPECT_TRUE(calls[6]["answer"].GetBool());
    EXPECT_STREQ(first["pending"][0]["name"].GetString(), "onVideoCompleteCallBack");
    EXPECT_STREQ(first["pending"][0]["state"].GetString(), "queued");

    frames(1);
    rapidjson::Document second;
    second.Parse(dumpSection("services").c_str());
    EXPECT_EQ(second["calls"].Size(), 0u);  // only what is new since the previous dump
    ASSERT_EQ(second["pending"].Size(), 1u);
    EXPECT_STREQ(second["pending"][0]["name"].GetString(), "onVideoComplete");
    EXPECT_STREQ(second["pending"][0]["state"].GetString(), "scheduled");
    EXPECT_EQ(second["videoRewardsDue"].GetInt(), 1);
    frames(40);
    EXPECT_NE(dumpSection("services").find("\"pending\":[]"), std::string::npos);
    removeServicesDumpSection();
}

// Host threads calling back while the game thread runs frames: every reward arrives,
// none is paid off the game thread (and the thread sanitizer finds no race).
TEST_F(HostCallbacks, ManyHostThreadsWhileFramesRun) {
    GAMEAddition::getInstance();
    const int gold0 = gold();
    constexpr int kThreads = 4, kEach = 25;
    std::atomic<int> done{0};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t)
        hosts.emplace_back([&done, t] {
            for (int i = 0; i < kEach; ++i) {
                GAMEAddition::hostVideoComplete();
                if (i % 5 == 0) GAMEAddition::hostBuyItemOk("p" + std::to_string(t));
                std::this_thread::yield();
            }
            done.fetch_add(1);
        });
    while (done.load() < kThreads) frames(1);
    for (std::thread& h : hosts) h.join();
    frames(60);
    EXPECT_EQ(gold(), gold0 + kThreads * kEach * 100);
    EXPECT_TRUE(GAMEAddition::pendingCallbacks().empty());
    EXPECT_TRUE(offThread_.empty());
}

}  // namespace
