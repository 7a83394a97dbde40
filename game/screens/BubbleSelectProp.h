// The prop selection screen, the map's child with tag 1004: a full-screen container
// with the menu background, holding the panel (tag 3020) where the level's objective is
// shown and power-ups are bought with gold before play.
#pragma once
#include "pond/scene.h"

class BubbleSelectProp : public pond::LayerColor {
public:
    static BubbleSelectProp* createProp(int gameMode);
    bool initProp(int gameMode);

    static constexpr int kPanelTag = 3020;

private:
    void addPopupMenu();  // background and overlay

    pond::Vec2 origin_;
    pond::Size size_;
};
