/*
 * Shows the settings panel, growing it in on entry and shrinking it out on close, with a sound
 * switch and a rate button between those two moments. The switch keeps no state of its own:
 * BubbleSoundManage holds it, and the images are chosen again after each change. Closing removes
 * the enclosing popup, since the veil is a sibling of this layer and would otherwise stay behind.
 */
#include "screens/BUBBLESettingLayer.h"

#include "persistence/BUBBLEData.h"
#include "persistence/BubbleSoundManage.h"
#include "pond/action.h"
#include "screens/MenuSprite.h"
#include "screens/ScreenKit.h"

constexpr int BUBBLESettingLayer::kSettingTag;

// A failed initialisation deletes the layer and gives null. On success the layer is autoreleased,
// so the caller has to add it to a parent to keep it.
BUBBLESettingLayer* BUBBLESettingLayer::createESettingLayer() {
    auto* layer = new BUBBLESettingLayer();
    if (layer->initSettingLayer()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool BUBBLESettingLayer::initSettingLayer() {
    if (!BUBBLELayer::init()) return false;
    setTouchEnabled(true);
    // Scale about the popup's own origin (the map puts it at the screen's centre), so
    // the panel pops in and shrinks away where it stands.
    setAnchorPoint(pond::Vec2(0, 0));
    addBg();
    addMenu();
    return true;
}

void BUBBLESettingLayer::onEnter() {
    BUBBLELayer::onEnter();
    // Starts small, overshoots to 1.15 and settles at 1.0 after 0.45 s in all.
    setScale(0.2f);
    runAction(
        pond::Sequence::create({pond::ScaleTo::create(0.25f, 1.15f), pond::ScaleTo::create(0.2f, 1.0f)}));
}

void BUBBLESettingLayer::addBg() {
    pond::Sprite* background = menuSprite(IMG_SETTING_SETTINGBG);
    background->setPosition(pond::Vec2(0, 50));
    addChild(background);
}

// Makes a new sprite on each call, because the switch needs separate ones for its normal and
// selected looks.
pond::Sprite* BUBBLESettingLayer::getSoundImage() {
    return menuSprite(BubbleSoundManage::sharedInstance()->isSoundOn() ? IMG_SETTING_SOUNDS_UP
                                                                       : IMG_SETTING_SOUNDS_DOWN);
}

void BUBBLESettingLayer::addMenu() {
    pond::Sprite* caption = menuSprite(IMG_SETTING_SOUNDS_TITLE);
    caption->setPosition(pond::Vec2(-50, 50));
    addChild(caption);

    // Close and rate click through ScreenKit before their handlers; the switch is silent.
    pond::MenuItemImage* close = placed(ScreenKit::button(IMG_SETTING_CLOSE_DOWN, IMG_SETTING_CLOSE_UP,
                                                          [this](pond::Ref* sender) { goClose(sender); }),
                                        pond::Vec2(170, 275));
    pond::MenuItemImage* sound = pond::MenuItemImage::createWithSprites(
        getSoundImage(), getSoundImage(), [this](pond::Ref* sender) { menuSoundCallback(sender); });
    sound->setPosition(caption->getPosition() + pond::Vec2(120, 0));
    pond::MenuItemImage* rate =
        placed(ScreenKit::button(IMG_SETTING_RATE_UP, IMG_SETTING_RATE_DOWN,
                                 [this](pond::Ref* sender) { menuRateCallback(sender); }),
               pond::Vec2(0, -5));
    menu_ = pond::Menu::create({close, sound, rate});
    menu_->setPosition(pond::Vec2(0, 0));
    addChild(menu_);
}

void BUBBLESettingLayer::menuSoundCallback(pond::Ref* sender) {
    BubbleSoundManage* sound = BubbleSoundManage::sharedInstance();
    // Flipped before the images are fetched, since getSoundImage reads the new state.
    sound->setSoundOn(!sound->isSoundOn());
    if (auto* item = dynamic_cast<pond::MenuItemImage*>(sender)) {
        item->setNormalImage(getSoundImage());
        item->setSelectedImage(getSoundImage());
    }
}

void BUBBLESettingLayer::menuRateCallback(pond::Ref*) {
    BUBBLEData::sharedInstance()->Rate();
}

void BUBBLESettingLayer::goClose(pond::Ref*) {
    // Without this guard a second press during the 0.4 s shrink would queue another removal.
    if (closing_) return;  // one shrink is enough
    closing_ = true;
    runAction(pond::Sequence::create({
        pond::ScaleTo::create(0.4f, 0.0f),
        pond::CallFuncN::create([this](pond::Node* node) { removeSetting(node); }),
    }));
}

// The parent is the popup holding veil and panel, and its parent is the map. Removing by tag from
// the map drops the whole popup.
void BUBBLESettingLayer::removeSetting(pond::Node*) {
    pond::Node* root = getParent();
    pond::Node* map = root ? root->getParent() : nullptr;
    if (map)
        map->removeChildByTag(kSettingTag, true);
    else if (root)
        root->removeFromParentAndCleanup(true);
}
