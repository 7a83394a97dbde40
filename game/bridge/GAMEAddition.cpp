#include "bridge/GAMEAddition.h"

#include "pond/director.h"

GAMEAddition* GAMEAddition::_GAMEAdditionInstance = nullptr;

GAMEAddition* GAMEAddition::getInstance() {
    if (!_GAMEAdditionInstance) _GAMEAdditionInstance = new GAMEAddition();
    return _GAMEAdditionInstance;
}

void GAMEAddition::showBanner() {}
void GAMEAddition::showInterstitialAd() {}
void GAMEAddition::showVideoAd() {}
bool GAMEAddition::isCanShowVideoAd() {
    return false;
}

void GAMEAddition::exitGame() {
    pond::Director::getInstance()->end();
}
