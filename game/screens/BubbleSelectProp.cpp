/*
 * Stacks a level-dependent background, an overlay and the prop panel into one full-screen
 * container, so removing the container removes them all.
 */
#include "screens/BubbleSelectProp.h"

#include "app/BUBBLELayerMenu.h"
#include "persistence/BUBBLEData.h"
#include "pond/director.h"
#include "screens/BubbleSelectPropLayer.h"
#include "screens/MenuSprite.h"
#include "screens/ScreenKit.h"

// Before C++17 a static constexpr member needs this definition when it is bound to a reference.
constexpr int BubbleSelectProp::kPanelTag;

BubbleSelectProp* BubbleSelectProp::createProp(int gameMode) {
    auto* prop = new BubbleSelectProp();
    if (prop->initProp(gameMode)) {
        prop->autorelease();
        return prop;
    }
    delete prop;
    return nullptr;
}

// The visible size must be stored before addPopupMenu(), which centres its sprites with it. A
// panel that cannot be made fails the whole screen, and createProp() then deletes the container
// with the background already in it.
bool BubbleSelectProp::initProp(int gameMode) {
    if (!pond::LayerColor::init()) return false;
    pond::Director* director = pond::Director::getInstance();
    origin_ = director->getVisibleOrigin();
    size_ = director->getVisibleSize();
    addPopupMenu();
    BubbleSelectPropLayer* panel = BubbleSelectPropLayer::createProp(gameMode);
    if (!panel) return false;
    panel->setPosition(pond::Vec2(0, 0));
    addChild(panel, 1, kPanelTag);
    return true;
}

void BubbleSelectProp::addPopupMenu() {
    const int level = BUBBLEData::sharedInstance()->getLevel();
    const pond::Vec2 middle(size_.width / 2, size_.height / 2);
    pond::Sprite* background = pond::Sprite::create(BUBBLELayerMenu::backgroundFor(level));
    // An empty sprite stands in for a missing picture, so the calls below have an object to work
    // on.
    if (!background) background = pond::Sprite::create();
    background->setPosition(middle);
    ScreenKit::fitBackground(background);
    addChild(background);
    pond::Sprite* overlay = menuSprite(IMG_COVER_BB_POWERBALL_BG01);
    overlay->setPosition(middle);
    if (BUBBLELayerMenu::overlayDimmedFor(level)) overlay->setOpacity(127);
    ScreenKit::fitBackground(overlay);
    addChild(overlay);
}
