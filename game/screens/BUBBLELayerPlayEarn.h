// The earn-coins popup, the lives shop's child with tag 1008: offers a rewarded video
// when one can be shown. The reward is credited by the services facade, not here.
#pragma once
#include "pond/label.h"
#include "pond/menu.h"
#include "pond/scene.h"
#include "screens/ScreenKit.h"

class BUBBLELayerPlayEarn : public ScreenKit::PopupLayer {
public:
    static BUBBLELayerPlayEarn* create();
    bool init() override;

    // Button handlers (their buttons click first).
    void goWatch(pond::Ref* sender);
    void goBack(pond::Ref* sender);

    bool hasBadge() const { return badge_ != nullptr; }

private:
    void addPopupMenu();

    pond::Menu* menu_ = nullptr;  // children of the layer
    pond::MenuItemImage* watch_ = nullptr;
    pond::Label* badge_ = nullptr;
};
