// The level map: the screen between levels, child of the menu root with tag 1050.
// The class also owns program-wide values: the screen-fit factors computed at start-up,
// the countdown to the next life that the global timer drives, and a few flags other
// screens set. (The map's own layout arrives with the level-map work; for now it is an
// empty layer that popups can be added to.)
#pragma once
#include "pond/scene.h"

class BUBBLELayerSelectMainMap : public pond::Layer {
public:
    // No factory: the menu root allocates the map and the constructor builds it.
    BUBBLELayerSelectMainMap();
    ~BUBBLELayerSelectMainMap() override;

    static int getTimeNumber();             // seconds left until the next life
    static int setTimeNumber(int seconds);  // returns the value set

    // Screen fit (written once at start-up): full-screen backgrounds get x scale `scale`
    // when isScaleX, otherwise y scale `scaleBg`; `scale` also sizes the bubbles.
    static bool isScaleX;
    static float scale;
    static float scaleBg;
    // 1 at launch: the global timer's first tick adds no life.
    static int _start;
    // The lives count the map showed last.
    static int _life;
    // Countdown to the next regenerated life, in seconds.
    static int remainTime;
    // Set by a screen that changed the saved lives; the map refreshes its lives text.
    static bool updateLifeNum;
};
