// The services facade: the one object through which the game reaches services outside
// itself (advertisements through AdControl, purchases and rewarded video through the host
// activity, and analytics / leaderboard hooks that are empty by design). Screens reach it
// only through BUBBLEData's hooks. Created on first use, lives until the process ends.
//
// The host calls back on its own thread (the exported natives in NativeCallbacks.cpp);
// every effect of such a call is handed to the game thread through the scheduler's queue
// of main-thread functions, so nothing here needs a lock.
#pragma once
#include <functional>
#include <string>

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
    // Host thread: hands the reward (100 gold, 0.5 s later) to the game thread.
    void onVideoCompleteCallBack();

    // --- purchases ------------------------------------------------------------------
    void initIap();  // nothing
    void buyItem(const std::string& key);
    void buyItemOK(std::string product);    // game thread: an empty one-shot callback
    void buyItemFail(std::string product);  // game thread: an empty one-shot callback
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

    // For tests and the dump: whether a pay-result callback waits in its slot.
    bool hasPayResultCallBack() const { return static_cast<bool>(payResultCallBack_); }
    bool hasVideoAdCompleteCallBack() const { return static_cast<bool>(videoAdCompleteCallBack_); }

    static GAMEAddition* _GAMEAdditionInstance;

private:
    GAMEAddition();
    ~GAMEAddition() override;
    void grantVideoReward(float dt);  // the one-shot "onVideoComplete" callback

    VideoCompleteCallBack videoAdCompleteCallBack_;
    PayResultCallBack payResultCallBack_;
};
