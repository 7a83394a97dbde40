// The scene switcher: builds the logo, menu and play scenes and hands them to the
// director. Every switch builds a fresh scene and root layer.
#pragma once
#include "pond/base.h"

class BUBBLEScene : public pond::Ref {
public:
    static BUBBLEScene* createInstance();  // creates it if there is none
    static BUBBLEScene* sharedInstance();  // creates it if there is none
    static void deleteInstance();

    // The logo scene becomes the director's first running scene. Without its image the
    // logo is skipped and the menu scene runs first.
    void startScene();
    // Replaces the running scene with a new menu scene (no transition).
    void gotoMenuScene();
    // Replaces the running scene with a new play scene of the current level.
    void playScene();

    static BUBBLEScene* _instance;

private:
    BUBBLEScene() = default;
};
