// The services facade: the one object through which the game reaches services outside
// itself (advertisements through AdControl, purchases and rewarded video through the host
// activity, and analytics / leaderboard hooks that are empty by design). Screens reach it
// only through BUBBLEData's hooks. Created on first use, lives until the process ends.
//
// The host calls back on its own thread (the exported natives, bridge/jni/NativeExports.cpp,
// which call the host entry points below); every effect of such a call is handed to the
// game thread through the scheduler's queue of main-thread functions, so no game state is
// touched on the host's thread and nothing here needs a lock.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "pond/base.h"
#include "pond/types.h"

class GAMEAddition : public pond::Ref {
public:
    using VideoCompleteCallBack = std::function<void()>;
    using PayResultCallBack = std::function<void(int result, const char* msg, std::string product)>;

    static GAMEAddition* getInstance();  // creates it on first use
    static void createInstance();        // creates it if there is none
    static void deleteInstance();

    // --- advertisements -------------------------------------------------------------
    void showBanner();
    void hideBanner();
    void showInterstitialAd();
    void showInterstitialAd0();                 // same as showInterstitialAd
    void showInterstitialAd1();                 // nothing
    void showNativeAD(const pond::Rect& rect);  // rect in design coordinates
    void hideNativeAD();
    bool isNativeADLoaded();
    bool isNativeWithBanner();        // false
    bool isNativeWithInterstitial();  // false
    bool isNewGameIconShow();         // false
    void showNewGame();               // nothing
    void showVideoAd();
    bool isCanShowVideoAd();
    void setVideoAdRewardItemKey(const std::string& key);  // nothing
    void setVideoAdCompleteCallBack(const VideoCompleteCallBack& cb);
    // Any thread: hands the reward to the game thread, where it is paid 0.5 s later
    // (100 gold per completed video).
    void onVideoCompleteCallBack();

    // --- purchases ------------------------------------------------------------------
    void initIap();  // nothing
    void buyItem(const std::string& key);
    // Any thread: hand over to the game thread, which schedules an empty one-shot callback.
    void buyItemOK(std::string product);
    void buyItemFail(std::string product);
    void setPayResultCallBack(const PayResultCallBack& cb);
    // Calls the stored pay-result callback once and empties the slot.
    void onPayResult(int result, const char* msg, std::string product);

    // --- empty hooks ----------------------------------------------------------------
    void initUmeng();
    void startLevel(const std::string& level);
    void finishLevel(const std::string& level);
    void failLevel(const std::string& level);
    void umengItemManage(std::string item, int count, float price);
    void revenueAnalysis(double cash, double coin, int source);
    void showLeaderBoard();
    void comitLeaderBoadrScore();
    void showMoreGame();
    void saveDataForPush();
    void analysisPayData(std::string product);

    // Ends the engine's director, which closes the application.
    void exitGame();

    // --- the host's entry points (what the exported natives call), any thread ----------
    // They never touch the instance on the calling thread: the facade is found, or made,
    // on the game thread, so its lazy creation and its host calls stay there.
    static void hostBuyItemOk(const std::string& product);
    static void hostBuyItemFail(const std::string& product);
    static void hostSignIn();
    static void hostVideoComplete();

    // Callbacks handed over by the host and not yet run on the game thread, and the
    // one-shot callbacks they scheduled there ("onVideoComplete", "buyItemOK",
    // "buyItemFail"), in the order named; for the `services` dump. Game thread.
    struct Pending {
        std::string name;
        bool queued;  // true: still in the main-thread queue; false: scheduled
    };
    static std::vector<Pending> pendingCallbacks();
    bool hasPayResultCallBack() const { return static_cast<bool>(payResultCallBack_); }
    bool hasVideoAdCompleteCallBack() const { return static_cast<bool>(videoAdCompleteCallBack_); }
    int videoRewardsDue() const { return videoRewardsDue_; }

    static constexpr int kVideoReward = 100;
    static constexpr float kVideoRewardDelay = 0.5f;

    static GAMEAddition* _GAMEAdditionInstance;

private:
    GAMEAddition();
    ~GAMEAddition() override;
    // Game-thread halves of the host callbacks.
    void scheduleVideoReward();
    void scheduleBuyItem(const char* key);
    void grantVideoReward();  // the one-shot "onVideoComplete" callback

    VideoCompleteCallBack videoAdCompleteCallBack_;
    PayResultCallBack payResultCallBack_;
    // Completions waiting for the one-shot callback: two videos finished within half a
    // second share one timer (its key), and each still pays.
    int videoRewardsDue_ = 0;
    bool scheduled_ = false;  // some one-shot callback was scheduled on this facade
};
