// The program-wide one-second timer that regenerates lives while the game runs,
// whatever scene is on screen. One object at a time, owned through m_pSchedule.
#pragma once
#include "pond/base.h"

class BUBBLEGlobalSchedule : public pond::Ref {
public:
    // Registers globalUpdate with the director's scheduler for this object: every
    // `interval` seconds, forever, first call after `delay`, not paused.
    BUBBLEGlobalSchedule(float interval, float delay);
    ~BUBBLEGlobalSchedule() override;  // unregisters globalUpdate

    static void start(float interval, float delay);  // replaces a running timer
    static void stop();                              // destroys it, if any
    static void pause();
    static void resume();
    static bool isPaused();
    // The saved lives were just set to `lives`: below 20 while the timer is paused (it
    // paused itself at full lives), the countdown starts again at 600 and the timer
    // resumes, whoever spent the life.
    static void livesStored(int lives);

    // One tick: counts the countdown down; when it has run out, adds a life (except on
    // the first tick after launch) and re-arms it, or pauses at 20 lives.
    void globalUpdate(float dt);

    static BUBBLEGlobalSchedule* m_pSchedule;
};
