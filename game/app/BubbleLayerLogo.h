// The logo screen: the loading picture for one second, then the menu scene.
#pragma once
#include "app/BUBBLELayer.h"

class BubbleLayerLogo : public BUBBLELayer {
public:
    static BubbleLayerLogo* create();  // null when the picture is missing
    bool init() override;
    void startSprite(float dt);  // switches to the menu scene
};
