// The application object the host drives: prepares the view and the screen fit,
// creates the singletons, shows the logo, starts the global timer and credits lives
// regenerated while the game was closed or in the background.
#pragma once
#include "app/ScreenFit.h"
#include "pond/application.h"

class BUBBLEApplication : public pond::Application {
public:
    BUBBLEApplication();
    // Saves the time the game was last seen, then the singletons, audio engine, global timer.
    ~BUBBLEApplication() override;

    void surfaceAttributes() override;  // RGBA 8888, depth 24, stencil 8
    bool launch() override;
    void enterBackground() override;  // stops the loop, pauses the music, saves the time
    void enterForeground() override;  // restarts them, credits lives

    // Launch opens the play of `level` instead of the logo: the level is stored as the
    // current one and the power-up stocks are set, as the prop selection leaves them.
    void playDirectly(int level, int rainbow, int hole, int bomb);

    // Adds the lives regenerated since the saved times and saves the current time.
    static void creditLives();
    // The design area's fit to a frame size, written into the level map's statics.
    static ScreenFit applyScreenFit(float frameWidth, float frameHeight);

private:
    bool launched_ = false;
    int directLevel_ = 0;
    int directProps_[3] = {0, 0, 0};
};
