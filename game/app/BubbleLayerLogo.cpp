/*
 * Shows the loading picture and moves on to the menu through a one-shot callback. A missing
 * picture makes init() fail, which lets startScene() go to the menu without the wait.
 */
#include "app/BubbleLayerLogo.h"

#include "app/BUBBLEScene.h"
#include "screens/ScreenKit.h"

BubbleLayerLogo* BubbleLayerLogo::create() {
    return pond::createWithInit<BubbleLayerLogo>();
}

bool BubbleLayerLogo::init() {
    if (!BUBBLELayer::init()) return false;
    pond::Sprite* sprite = ScreenKit::sprite(IMG_LOADING_LOADING);
    if (!sprite) return false;
    sprite->setPosition(visibleCenter());
    addChild(sprite);
    ScreenKit::fitBackground(sprite);
    scheduleOnce([this](float dt) { startSprite(dt); }, 1.0f, "startSprite");
    return true;
}

void BubbleLayerLogo::startSprite(float) {
    BUBBLEScene::sharedInstance()->gotoMenuScene();
}
