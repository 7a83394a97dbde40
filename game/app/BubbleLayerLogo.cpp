#include "app/BubbleLayerLogo.h"

#include "app/BUBBLEScene.h"
#include "persistence/BUBBLEResManage.h"
#include "pond/sprite.h"
#include "screens/BUBBLELayerSelectMainMap.h"

BubbleLayerLogo* BubbleLayerLogo::create() {
    return pond::createWithInit<BubbleLayerLogo>();
}

bool BubbleLayerLogo::init() {
    if (!BUBBLELayer::init()) return false;
    pond::Texture* texture = BUBBLEResManage::sharedInstance()->getResTexture(IMG_LOADING_LOADING);
    pond::Sprite* sprite = texture ? pond::Sprite::createWithTexture(texture) : nullptr;
    if (!sprite) return false;
    sprite->setPosition(visibleCenter());
    addChild(sprite);
    if (BUBBLELayerSelectMainMap::isScaleX) {
        sprite->setScaleX(BUBBLELayerSelectMainMap::scale);
    } else {
        sprite->setScaleY(BUBBLELayerSelectMainMap::scaleBg);
    }
    scheduleOnce([this](float dt) { startSprite(dt); }, 1.0f, "startSprite");
    return true;
}

void BubbleLayerLogo::startSprite(float) {
    BUBBLEScene::sharedInstance()->gotoMenuScene();
}
