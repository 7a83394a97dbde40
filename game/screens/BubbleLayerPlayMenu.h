// The pause button in the top-right corner of the play screen, over the top bar. The
// play controller adds it at z-order 3 with tag 1055; pressing it opens the pause popup
// in the controller (z-order 14, tag 1003).
#pragma once
#include "app/BUBBLELayer.h"

namespace pond {
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace pond

class BubbleLayerPlayMenu : public BUBBLELayer {
public:
    BubbleLayerPlayMenu();  // builds the layer (addBackMenu)
    static BubbleLayerPlayMenu* create();

    void menuBackCallback(pond::Ref* sender);

    pond::Sprite* getTopBar() const { return topBar_; }
    pond::MenuItemImage* getPauseButton() const { return pauseButton_; }

    static constexpr int kTag = 1055;

private:
    void addBackMenu();
    pond::Sprite* topBar_ = nullptr;  // children, owned through the child list
    pond::MenuItemImage* pauseButton_ = nullptr;
};
