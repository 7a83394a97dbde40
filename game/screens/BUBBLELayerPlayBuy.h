// The lives shop, the map's child with tag 1006 at the visible centre: one life for 100
// gold up to 20 lives, the time to the next free life, and the way to earn coins.
#pragma once
#include "pond/label.h"
#include "pond/menu.h"
#include "pond/scene.h"
#include "screens/ScreenKit.h"

class BUBBLELayerPlayBuy : public ScreenKit::PopupLayer {
public:
    static BUBBLELayerPlayBuy* create();
    bool init() override;

    void timerForSecond(float dt);
    // Button handlers (their buttons click first).
    void goBuyLife(pond::Ref* sender);
    void goFreeGold(pond::Ref* sender);
    void goBack(pond::Ref* sender);

    int livesSeen() const { return livesSeen_; }
    static constexpr int kEarnTag = 1008;

private:
    void addPopupMenu();
    void openEarnCoins();

    int livesSeen_ = 0;
    pond::LabelBMFont* timeText_ = nullptr;  // children of the layer
    pond::LabelAtlas* goldCount_ = nullptr;
    pond::LabelAtlas* livesCount_ = nullptr;
    pond::Menu* menu_ = nullptr;
};
