/*
 * Forwards the game's service requests to the ad control and the host activity, and carries host
 * callbacks back to the game thread. handOver queues such a callback and counts it while it waits;
 * once run there, a video or purchase callback books a one-shot timer under its own key, and the
 * video timer pays the gold. The static host entry points create the facade if there is none,
 * whereas the instance callbacks act only on one that still exists when the queue runs.
 */
#include "bridge/GAMEAddition.h"

#include <atomic>

#include "bridge/AdControl.h"
#include "bridge/HostClasses.h"
#include "persistence/BUBBLEData.h"
#include "pond/director.h"
#include "pond/hostcall.h"
#include "pond/log.h"
#include "pond/scheduler.h"

GAMEAddition* GAMEAddition::_GAMEAdditionInstance = nullptr;

namespace {

// What the host handed over and the game thread has not yet run, by kind. Written on
// the host's thread, read on the game thread.
enum HandOver { kVideo, kBuyOk, kBuyFail, kSignIn, kHandOverKinds };
// Indexed by HandOver, so the order must follow the enum. These names label queued entries and
// differ from the timer keys below, as buyItemOk does from buyItemOK.
const char* const kHandOverNames[kHandOverKinds] = {"onVideoCompleteCallBack", "buyItemOk", "buyItemFail",
                                                    "onSignInCallBack"};
std::atomic<int> g_queued[kHandOverKinds];

constexpr const char* kVideoKey = "onVideoComplete";
constexpr const char* kBuyOkKey = "buyItemOK";
constexpr const char* kBuyFailKey = "buyItemFail";

pond::Scheduler* scheduler() {
    return pond::Director::getInstance()->getScheduler();
}

// Queues fn for the game thread, counted under `kind` until it runs.
void handOver(HandOver kind, std::function<void()> fn) {
    // Counted before queueing: the game thread may run the function at once, and a decrement that
    // came first would take the count to -1.
    g_queued[kind].fetch_add(1);
    scheduler()->performFunctionInMainThread([kind, fn = std::move(fn)] {
        // Taken off before fn runs, so a dump made from inside fn no longer lists it as queued.
        g_queued[kind].fetch_sub(1);
        fn();
    });
}

}  // namespace

GAMEAddition* GAMEAddition::getInstance() {
    if (!_GAMEAdditionInstance) _GAMEAdditionInstance = new GAMEAddition();
    return _GAMEAdditionInstance;
}
void GAMEAddition::createInstance() {
    getInstance();
}
// Once the pointer is null, the next getInstance builds a new facade, and queued functions that
// only look for an existing one do nothing.
void GAMEAddition::deleteInstance() {
    if (_GAMEAdditionInstance) _GAMEAdditionInstance->release();
    _GAMEAdditionInstance = nullptr;
}

// Construction already makes host calls, because AdControl::Init sends the identifiers, so they
// run on whichever thread first asks for the facade. Nothing called from here may use getInstance:
// the pointer is still null and it would construct again without end.
GAMEAddition::GAMEAddition() {
    initIap();
    initUmeng();
    AdControl::Init();
}

// The video timer's function captures this, so a timer left booked would run on a destroyed
// facade.
GAMEAddition::~GAMEAddition() {
    // Only when there is something to drop: the director may be gone already.
    if (scheduled_) scheduler()->unscheduleAllForTarget(this);
}

// --- advertisements -----------------------------------------------------------------

void GAMEAddition::showBanner() {
    AdControl::ShowBanner();
}
void GAMEAddition::hideBanner() {
    AdControl::HideBanner();
}
void GAMEAddition::showInterstitialAd() {
    AdControl::ShowIntersititial();
}
void GAMEAddition::showInterstitialAd0() {
    showInterstitialAd();
}
void GAMEAddition::showInterstitialAd1() {}
void GAMEAddition::showNativeAD(const pond::Rect& rect) {
    AdControl::ShowNative(rect);
}
void GAMEAddition::hideNativeAD() {
    AdControl::HideNative();
}
bool GAMEAddition::isNativeADLoaded() {
    return AdControl::checkNativeLoaded() != AdControl::kNone;
}
bool GAMEAddition::isNativeWithBanner() {
    return false;
}
bool GAMEAddition::isNativeWithInterstitial() {
    return false;
}
bool GAMEAddition::isNewGameIconShow() {
    return false;
}
void GAMEAddition::showNewGame() {}
void GAMEAddition::showVideoAd() {
    AdControl::ShowVideoAd();
}
bool GAMEAddition::isCanShowVideoAd() {
    return AdControl::checkVideoAdLoaded() != AdControl::kNone;
}
void GAMEAddition::setVideoAdRewardItemKey(const std::string&) {}
void GAMEAddition::setVideoAdCompleteCallBack(const VideoCompleteCallBack& cb) {
    videoAdCompleteCallBack_ = cb;
}

void GAMEAddition::onVideoCompleteCallBack() {
    // The queued function finds the facade on the game thread rather than capturing
    // `this`, so a facade deleted meanwhile (tests) is not touched.
    handOver(kVideo, [] {
        if (_GAMEAdditionInstance) _GAMEAdditionInstance->scheduleVideoReward();
    });
}

void GAMEAddition::scheduleVideoReward() {
    ++videoRewardsDue_;
    scheduled_ = true;
    scheduler()->schedule([this](float) { grantVideoReward(); }, this, 0.0f, 0, kVideoRewardDelay, false,
                          kVideoKey);
}

void GAMEAddition::grantVideoReward() {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    // Two completions waiting give due = 2, so the loop adds 100 twice and 250 gold becomes 450.
    // The counter is zeroed here so that a later run cannot pay the same completions again; a run
    // with nothing due leaves the gold and the flag alone.
    const int due = videoRewardsDue_;
    videoRewardsDue_ = 0;
    for (int i = 0; i < due; ++i) data->setGoldNum(data->getGoldNum() + kVideoReward);
    // The level map refreshes its gold count on this flag: without it the reward the
    // player just watched for would not show until the map is built again.
    if (due > 0) BUBBLEData::isGetGold = true;
    pond::log("video reward: %d x %d gold, gold now %d", due, kVideoReward, data->getGoldNum());
}

// --- purchases ----------------------------------------------------------------------

void GAMEAddition::initIap() {}

void GAMEAddition::buyItem(const std::string& key) {
    const std::vector<pond::HostArg> args{pond::HostArg::of(key)};
    // The signature is built from the same arguments that are sent, so the lookup and the call
    // name the same method. If the host lacks it, the request ends before the log line.
    const std::string signature = pond::hostSignature(args, pond::HostReturn::Void);
    pond::HostCalls& host = pond::hostCalls();
    if (!host.hasStaticMethod(host_classes::kAppActivity, "buyItem", signature)) return;
    pond::log("buyItem----key=%s", key.c_str());
    host.callStatic(host_classes::kAppActivity, "buyItem", signature, args, pond::HostReturn::Void, nullptr);
}

void GAMEAddition::buyItemOK(std::string) {
    handOver(kBuyOk, [] {
        if (_GAMEAdditionInstance) _GAMEAdditionInstance->scheduleBuyItem(kBuyOkKey);
    });
}

void GAMEAddition::buyItemFail(std::string) {
    handOver(kBuyFail, [] {
        if (_GAMEAdditionInstance) _GAMEAdditionInstance->scheduleBuyItem(kBuyFailKey);
    });
}

// The two keys keep a success and a failure apart, so both can be pending at once.
void GAMEAddition::scheduleBuyItem(const char* key) {
    // No purchase unlocks anything: the callback is there for a future product.
    scheduled_ = true;
    scheduler()->schedule([](float) {}, this, 0.0f, 0, 0.0f, false, key);
}

void GAMEAddition::setPayResultCallBack(const PayResultCallBack& cb) {
    payResultCallBack_ = cb;
}

// Runs directly on the calling thread, without handOver. A null msg becomes an empty string, so
// neither the log nor the callback receives a null pointer. With no callback stored the result is
// just logged, and a result of 0 goes to analysisPayData either way.
void GAMEAddition::onPayResult(int result, const char* msg, std::string product) {
    const char* text = msg ? msg : "";
    pond::log("onPayResult: result = %d, msg = %s, product = %s", result, text, product.c_str());
    if (payResultCallBack_) {
        // Emptied before the call, so a callback that stores a new one keeps it.
        PayResultCallBack cb = std::move(payResultCallBack_);
        // A moved-from std::function is in an unspecified state, so the slot is emptied
        // explicitly; hasPayResultCallBack then reports false.
        payResultCallBack_ = nullptr;
        cb(result, text, product);
    }
    if (result == 0) analysisPayData(product);
}

// --- the host's entry points ----------------------------------------------------------

void GAMEAddition::hostBuyItemOk(const std::string& product) {
    // product is captured by value because the caller's string may be gone when the queue runs.
    handOver(kBuyOk, [product] {
        GAMEAddition* self = getInstance();
        self->scheduleBuyItem(kBuyOkKey);
        pond::log("buyItemOk: %s", product.c_str());
    });
}

void GAMEAddition::hostBuyItemFail(const std::string& product) {
    handOver(kBuyFail, [product] {
        GAMEAddition* self = getInstance();
        self->scheduleBuyItem(kBuyFailKey);
        pond::log("buyItemFail: %s", product.c_str());
    });
}

void GAMEAddition::hostSignIn() {
    handOver(kSignIn, [] { getInstance()->comitLeaderBoadrScore(); });
}

void GAMEAddition::hostVideoComplete() {
    handOver(kVideo, [] { getInstance()->scheduleVideoReward(); });
}

// Lists queued functions first, in enum order with one entry per waiting call, then at most one
// entry per timer key. Two queued videos and one booked reward give onVideoCompleteCallBack twice
// with queued true, then onVideoComplete once with queued false. Timers are looked up only when a
// facade exists, since it is their target.
std::vector<GAMEAddition::Pending> GAMEAddition::pendingCallbacks() {
    std::vector<Pending> out;
    for (int k = 0; k < kHandOverKinds; ++k)
        for (int n = g_queued[k].load(); n > 0; --n) out.push_back({kHandOverNames[k], true});
    if (GAMEAddition* self = _GAMEAdditionInstance) {
        pond::Scheduler* s = scheduler();
        for (const char* key : {kVideoKey, kBuyOkKey, kBuyFailKey})
            if (s->isScheduled(key, self)) out.push_back({key, false});
    }
    return out;
}

// --- empty hooks ----------------------------------------------------------------------

void GAMEAddition::initUmeng() {}
void GAMEAddition::startLevel(const std::string&) {}
void GAMEAddition::finishLevel(const std::string&) {}
void GAMEAddition::failLevel(const std::string&) {}
void GAMEAddition::umengItemManage(std::string, int, float) {}
void GAMEAddition::revenueAnalysis(double, double, int) {}
void GAMEAddition::showLeaderBoard() {}
void GAMEAddition::comitLeaderBoadrScore() {}
void GAMEAddition::showMoreGame() {}
void GAMEAddition::saveDataForPush() {}
void GAMEAddition::analysisPayData(std::string) {}

void GAMEAddition::exitGame() {
    pond::Director::getInstance()->end();
}
