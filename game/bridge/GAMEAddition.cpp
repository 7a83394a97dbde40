#include "bridge/GAMEAddition.h"

#include "pond/director.h"

GAMEAddition* GAMEAddition::_GAMEAdditionInstance = nullptr;

GAMEAddition* GAMEAddition::getInstance() {
    if (!_GAMEAdditionInstance) _GAMEAdditionInstance = new GAMEAddition();
    return _GAMEAdditionInstance;
}
void GAMEAddition::createInstance() {
    getInstance();
}
void GAMEAddition::deleteInstance() {
    if (_GAMEAdditionInstance) _GAMEAdditionInstance->release();
    _GAMEAdditionInstance = nullptr;
}

GAMEAddition::GAMEAddition() = default;
GAMEAddition::~GAMEAddition() = default;

void GAMEAddition::showBanner() {}
void GAMEAddition::hideBanner() {}
void GAMEAddition::showInterstitialAd() {}
void GAMEAddition::showInterstitialAd0() {
    showInterstitialAd();
}
void GAMEAddition::showInterstitialAd1() {}
void GAMEAddition::showNativeAD(const pond::Rect&) {}
void GAMEAddition::hideNativeAD() {}
bool GAMEAddition::isNativeADLoaded() {
    return false;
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
void GAMEAddition::showVideoAd() {}
bool GAMEAddition::isCanShowVideoAd() {
    return false;
}
void GAMEAddition::setVideoAdRewardItemKey(const std::string&) {}
void GAMEAddition::setVideoAdCompleteCallBack(const VideoCompleteCallBack& cb) {
    videoAdCompleteCallBack_ = cb;
}
void GAMEAddition::onVideoCompleteCallBack() {}
void GAMEAddition::grantVideoReward(float) {}

void GAMEAddition::initIap() {}
void GAMEAddition::buyItem(const std::string&) {}
void GAMEAddition::buyItemOK(std::string) {}
void GAMEAddition::buyItemFail(std::string) {}
void GAMEAddition::setPayResultCallBack(const PayResultCallBack& cb) {
    payResultCallBack_ = cb;
}
void GAMEAddition::onPayResult(int, const char*, std::string) {}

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
