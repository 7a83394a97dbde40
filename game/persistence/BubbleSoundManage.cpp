/*
 * Plays tunes and effects through the audio engine under one on/off switch, which is loaded from
 * the save store at construction and written back on each change. Tune requests end in playMusic,
 * which refuses to start over a running tune, so the two scene methods stop the music before
 * calling it.
 */
#include "persistence/BubbleSoundManage.h"

#include "persistence/BUBBLESaveManage.h"
#include "pond/audio.h"

BubbleSoundManage* BubbleSoundManage::_currInstance = nullptr;

BubbleSoundManage* BubbleSoundManage::createInstance() {
    if (!_currInstance) _currInstance = new BubbleSoundManage();
    return _currInstance;
}

BubbleSoundManage* BubbleSoundManage::sharedInstance() {
    return createInstance();
}

void BubbleSoundManage::deleteInstance() {
    if (_currInstance) {
        BubbleSoundManage* old = _currInstance;
        _currInstance = nullptr;
        old->release();
    }
}

BubbleSoundManage::BubbleSoundManage() {
    isSoundOn_ = BUBBLESaveManage::sharedInstance()->getBoolSave(SAVE_IS_SOUND_ON, true);
    pond::AudioEngine& audio = pond::AudioEngine::shared();
    audio.preloadBackgroundMusic(BUBBLESoundMapping::getSoundPath(SOUND_MAIN_BG));
    audio.preloadBackgroundMusic(BUBBLESoundMapping::getSoundPath(SOUND_PLAY_BG));
    // Effects start at SOUND_BOMB (2), after the two tunes, and run to 18. Preloading happens even
    // with the switch off, as it may be turned on later.
    for (int id = SOUND_BOMB; id < SOUND_ID_COUNT; ++id)
        audio.preloadEffect(BUBBLESoundMapping::getSoundPath(id));
}

void BubbleSoundManage::setSoundOn(bool on) {
    // Must be set before playMusic is called, which checks it and would otherwise still see the
    // old state and stay silent.
    isSoundOn_ = on;
    if (on) {
        playMusic(SOUND_PLAY_BG);
    } else if (pond::AudioEngine::shared().isBackgroundMusicPlaying()) {
        stopMusic();
    }
    BUBBLESaveManage::sharedInstance()->setBoolSave(SAVE_IS_SOUND_ON, isSoundOn_);
}

void BubbleSoundManage::playMusic(BUBBLE_RES_SOUND_ID id) {
    pond::AudioEngine& audio = pond::AudioEngine::shared();
    if (!isSoundOn_ || audio.isBackgroundMusicPlaying()) return;
    audio.playBackgroundMusic(BUBBLESoundMapping::getSoundPath(id), true);
}

void BubbleSoundManage::stopMusic() {
    pond::AudioEngine::shared().stopBackgroundMusic();
}

void BubbleSoundManage::playSound(BUBBLE_RES_SOUND_ID id) {
    if (!isSoundOn_) return;
    // The audio engine resolves asset paths through the search paths itself, and keeps
    // the asset path for the dump.
    pond::AudioEngine::shared().playEffect(BUBBLESoundMapping::getSoundPath(id), false, 1.0f, 0.0f, 1.0f);
}

// Calling this while the same tune plays stops it and starts it again. With the switch off it
// returns before touching the music.
void BubbleSoundManage::BubbleBgPlay() {
    if (!isSoundOn_) return;
    stopMusic();
    playMusic(SOUND_PLAY_BG);
}

void BubbleSoundManage::BubbleMainBgPlay() {
    if (!isSoundOn_) return;
    stopMusic();
    playMusic(SOUND_MAIN_BG);
}
