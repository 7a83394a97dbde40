// The earn-coins popup, the lives shop's child with tag 1008: offers a rewarded video
// when one can be shown. The reward is credited by the services facade, not here.
#pragma once
#include "pond/label.h"
#include "pond/menu.h"
#include "pond/scene.h"

class BUBBLELayerPlayEarn : public pond::LayerColor {
public:
    static BUBBLELayerPlayEarn* create();
    bool init() override;
    bool onTouchBegan(pond::Touch&) override { return true; }  // nothing beneath answers

    void goWatch(pond::Ref* sender);
    void goBack(pond::Ref* sender);

    bool hasBadge() const { return badge_ != nullptr; }

private:
    void addPopupMenu();

    pond::Menu* menu_ = nullptr;  // children of the layer
    pond::MenuItemImage* watch_ = nullptr;
    pond::Label* badge_ = nullptr;
};
