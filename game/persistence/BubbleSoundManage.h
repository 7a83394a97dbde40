// Music and effects through the engine's audio engine, obeying one saved switch
// ("IS_SOUND_ON") that silences both. Switching tunes always stops the current one
// first, because playMusic does nothing while a tune plays.
#pragma once
#include "persistence/BUBBLESoundMapping.h"
#include "pond/base.h"

class BubbleSoundManage : public pond::Ref {
public:
    static BubbleSoundManage* createInstance();  // creates it if there is none
    static BubbleSoundManage* sharedInstance();  // creates it if there is none
    static void deleteInstance();

    bool isSoundOn() const { return isSoundOn_; }
    // On starts the menu tune (unless a tune plays); off stops the music. Saved at once.
    void setSoundOn(bool on);
    void playMusic(BUBBLE_RES_SOUND_ID id);  // looping; nothing if off or playing
    void stopMusic();
    void playSound(BUBBLE_RES_SOUND_ID id);  // once, pitch 1, pan 0, gain 1; nothing if off
    void BubbleBgPlay();                     // the menu tune
    void BubbleMainBgPlay();                 // the play tune

    static BubbleSoundManage* _currInstance;

private:
    BubbleSoundManage();
    bool isSoundOn_ = true;
};
