// The menu scene's root: background, overlay, the level map (tag 1050) and the menu
// tune. The Back key here leaves the game unless a popup is open on the map.
#pragma once
#include "app/BUBBLELayer.h"

class BUBBLELayerMenu : public BUBBLELayer {
public:
    static BUBBLELayerMenu* create();
    bool init() override;
    void onKeyReleased(pond::KeyCode key) override;

    // Which background a saved level shows (levels 1..80 the first, all others the second).
    static const char* backgroundFor(int level);
    static bool overlayDimmedFor(int level);  // opacity 127 above level 80

    // The map's popups that keep the Back key from leaving the game.
    static constexpr int kMapTag = 1050;
    static constexpr int kPopupTags[4] = {1004, 1005, 1006, 1008};
};
