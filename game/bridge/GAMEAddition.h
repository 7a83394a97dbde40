// The services facade: the one object through which the game reaches services outside
// itself (advertisements, purchases, host callbacks). Created on first use, lives until
// the process ends. The advertisement calls are placeholders until the ad control exists.
#pragma once
#include "pond/base.h"

class GAMEAddition : public pond::Ref {
public:
    static GAMEAddition* getInstance();  // creates it on first use

    void showBanner();
    void showInterstitialAd();
    void showVideoAd();
    bool isCanShowVideoAd();  // false: no video can be offered yet
    // Ends the engine's director, which closes the application.
    void exitGame();

    static GAMEAddition* _GAMEAdditionInstance;

private:
    GAMEAddition() = default;
};
