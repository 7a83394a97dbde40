// The settings panel: pops in, switches the sound, calls the rating hook, and shrinks
// away on close, taking the whole popup (tag 1005) off the map.
#pragma once
#include "app/BUBBLELayer.h"
#include "pond/menu.h"

class BUBBLESettingLayer : public BUBBLELayer {
public:
    static BUBBLESettingLayer* createESettingLayer();
    bool initSettingLayer();
    void onEnter() override;                                   // pops in
    bool onTouchBegan(pond::Touch&) override { return true; }  // nothing beneath answers

    // A new sprite of the switch for the current sound state.
    pond::Sprite* getSoundImage();
    void menuSoundCallback(pond::Ref* sender);
    void menuRateCallback(pond::Ref* sender);
    void goClose(pond::Ref* sender);
    void removeSetting(pond::Node* node);

    static constexpr int kSettingTag = 1005;

private:
    void addBg();
    void addMenu();

    pond::Menu* menu_ = nullptr;  // a child
    bool closing_ = false;
};
