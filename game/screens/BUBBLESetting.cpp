/*
 * Puts a full-screen veil and the settings panel into one node, so that removing this node takes
 * both away. If the panel can't be created, initialisation fails and createSetting returns null.
 */
#include "screens/BUBBLESetting.h"

#include "persistence/BUBBLEData.h"
#include "screens/BUBBLESettingLayer.h"
#include "screens/MenuSprite.h"
#include "screens/ScreenKit.h"

BUBBLESetting* BUBBLESetting::createSetting() {
    auto* setting = new BUBBLESetting();
    if (setting->initSetting()) {
        setting->autorelease();
        return setting;
    }
    delete setting;
    return nullptr;
}

bool BUBBLESetting::initSetting() {
    if (!BUBBLELayer::init()) return false;
    addBg();
    panel_ = BUBBLESettingLayer::createESettingLayer();
    if (!panel_) return false;
    addChild(panel_);
    return true;
}

void BUBBLESetting::addBg() {
    pond::Sprite* veil = menuSprite(IMG_COVER_BB_POWERBALL_BG01);
    veil->setPosition(pond::Vec2(0, 0));
    // Opacity runs to 255, so 127 is about half; level 80 itself still keeps the default.
    if (BUBBLEData::sharedInstance()->getLevel() > 80) veil->setOpacity(127);
    ScreenKit::fitBackground(veil);
    addChild(veil);
}
