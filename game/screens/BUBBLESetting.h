// The settings popup, the map's child with tag 1005: a translucent veil over the map
// and the panel with the sound switch, rate and close.
#pragma once
#include "app/BUBBLELayer.h"

class BUBBLESettingLayer;

class BUBBLESetting : public BUBBLELayer {
public:
    static BUBBLESetting* createSetting();
    bool initSetting();

    BUBBLESettingLayer* panel() const { return panel_; }

private:
    void addBg();  // the veil

    BUBBLESettingLayer* panel_ = nullptr;  // a child
};
