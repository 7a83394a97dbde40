// The sound manager: the table, preloading, the switch, music and effects.
#include <gtest/gtest.h>

#include <memory>

#include "persistence/BubbleSoundManage.h"
#include "shell_env.h"

namespace {

// Checks the sound path table, then BubbleSoundManage over an audio backend that records calls
// instead of needing a device. The manager reads the saved switch and preloads its sounds when it
// is constructed, which happens at the first sound() call of a test. Anything that should
// influence construction, such as a replaced backend or a saved switch value, therefore has to be
// in place before that call. Later tests compare the engine's current tune and list of played
// effects with what was requested.
TEST(SoundTable, PathsInIdOrder) {
    const char* expected[] = {
        "sound/android/main_bg.mp3",     "sound/android/play_bg.mp3",      "sound/android/bomb.ogg",
        "sound/android/bubble_ball.ogg", "sound/android/bubble_shoot.ogg", "sound/android/buttom.ogg",
        "sound/android/clearUp1.ogg",    "sound/android/clearUp2.ogg",     "sound/android/clearUp3.ogg",
        "sound/android/clearUp4.ogg",    "sound/android/clearUp5.ogg",     "sound/android/game_over.ogg",
        "sound/android/game_win.ogg",    "sound/android/go.ogg",           "sound/android/good.ogg",
        "sound/android/hole.ogg",        "sound/android/rainbow.ogg",      "sound/android/ready.ogg",
        "sound/android/warning.ogg",
    };
    // The bound is SOUND_ID_COUNT and not the array size, so a new sound id needs a row in
    // expected too; without it the loop reads past the array.
    for (int id = 0; id < SOUND_ID_COUNT; ++id)
        EXPECT_STREQ(BUBBLESoundMapping::getSoundPath(id), expected[id]) << id;
    EXPECT_STREQ(BUBBLESoundMapping::getSoundPath(19), "");
}

class Sound : public shell_test::GameTest {
protected:
    pond::RecordingAudioBackend* backend() {
        // An unchecked cast, valid while the engine holds a RecordingAudioBackend or a class
        // derived from it, as PreloadKinds is.
        return static_cast<pond::RecordingAudioBackend*>(pond::AudioEngine::shared().backend());
    }
    BubbleSoundManage* sound() { return BubbleSoundManage::sharedInstance(); }
    static const std::string& music() { return pond::AudioEngine::shared().currentMusic(); }
    static bool musicPlays() { return pond::AudioEngine::shared().isBackgroundMusicPlaying(); }
};

// Notes which kind of preload each path got: music and effects are loaded differently.
class PreloadKinds : public pond::RecordingAudioBackend {
public:
    // Keeps a reference to the caller's list, because the engine takes ownership of the backend.
    // The list must outlive any preload made through it.
    explicit PreloadKinds(std::vector<std::string>& kinds) : kinds_(kinds) {}
    void preloadMusic(const std::string& fullPath) override {
        kinds_.push_back("music " + fullPath);
        // Passed on to the base class so that its own recording still works.
        RecordingAudioBackend::preloadMusic(fullPath);
    }
    void preloadEffect(const std::string& fullPath) override {
        kinds_.push_back("effect " + fullPath);
        RecordingAudioBackend::preloadEffect(fullPath);
    }

private:
    std::vector<std::string>& kinds_;
};

TEST_F(Sound, FreshInstallationHasTheSwitchOnAndPreloadsEverything) {
    std::vector<std::string> kinds;
    // Must come before the first sound() call: the preloads run during construction and would
    // otherwise go to the old backend.
    pond::AudioEngine::shared().setBackend(std::make_unique<PreloadKinds>(kinds));
    EXPECT_TRUE(sound()->isSoundOn());
    ASSERT_EQ(kinds.size(), 19u);
    for (int id = 0; id < SOUND_ID_COUNT; ++id) {
        const std::string& got = kinds[std::size_t(id)];
        // Ids 0 and 1 are the two tunes, so SOUND_PLAY_BG is the last one loaded as music; ids 2
        // to 18 are effects.
        const std::string kind = id <= SOUND_PLAY_BG ? "music " : "effect ";
        const std::string path = BUBBLESoundMapping::getSoundPath(id);
        EXPECT_EQ(got.rfind(kind, 0), 0u) << got;  // the two tunes first, then the effects
        // The backend receives a full path with the asset directory in front, so just the tail is
        // compared with the table.
        EXPECT_EQ(got.substr(got.size() - path.size()), path) << id;
    }
}

TEST_F(Sound, TheSavedSwitchIsReadAtConstruction) {
    // Written straight to the store before the manager exists; once it has been constructed this
    // value would go unnoticed.
    pond::UserDefault::shared().setBoolForKey("IS_SOUND_ON", false);
    EXPECT_FALSE(sound()->isSoundOn());
}

TEST_F(Sound, SwitchedOffNothingPlays) {
    sound()->setSoundOn(false);
    // Taking the list also empties it, so the check at the end sees nothing but the calls made
    // after this.
    pond::AudioEngine::shared().takePlayedEffects();
    sound()->BubbleBgPlay();
    sound()->BubbleMainBgPlay();
    sound()->playMusic(SOUND_PLAY_BG);
    sound()->playSound(SOUND_BUTTOM);
    EXPECT_FALSE(musicPlays());
    // An empty name shows that no tune was started at all, which is more than none playing now.
    EXPECT_EQ(music(), "");
    EXPECT_TRUE(pond::AudioEngine::shared().takePlayedEffects().empty());
}

TEST_F(Sound, SwitchingOnStartsTheMenuTuneAndIsSaved) {
    sound()->setSoundOn(false);
    // The default passed is the opposite of the expected value, so a key that was never written
    // would fail the check. The same trick is used with false below.
    EXPECT_FALSE(pond::UserDefault::shared().getBoolForKey("IS_SOUND_ON", true));
    sound()->setSoundOn(true);
    EXPECT_TRUE(pond::UserDefault::shared().getBoolForKey("IS_SOUND_ON", false));
    EXPECT_EQ(music(), "sound/android/play_bg.mp3");
    EXPECT_TRUE(backend()->musicLooping());
    // On again while a tune plays: the tune is kept.
    sound()->BubbleMainBgPlay();
    sound()->setSoundOn(true);
    EXPECT_EQ(music(), "sound/android/main_bg.mp3");
}

TEST_F(Sound, SwitchingOffStopsTheMusic) {
    sound()->BubbleBgPlay();
    ASSERT_TRUE(musicPlays());
    sound()->setSoundOn(false);
    EXPECT_FALSE(musicPlays());
    EXPECT_FALSE(sound()->isSoundOn());
}

TEST_F(Sound, PlayMusicDoesNotChangeAPlayingTune) {
    sound()->BubbleBgPlay();
    // Ignored because a tune is already playing; the request is neither queued nor switched to.
    sound()->playMusic(SOUND_MAIN_BG);
    EXPECT_EQ(music(), "sound/android/play_bg.mp3");
    sound()->BubbleMainBgPlay();  // switching goes through stopMusic
    EXPECT_EQ(music(), "sound/android/main_bg.mp3");
    sound()->BubbleBgPlay();
    EXPECT_EQ(music(), "sound/android/play_bg.mp3");
    sound()->stopMusic();
    EXPECT_FALSE(musicPlays());
}

TEST_F(Sound, EffectsPlayOnceWithFixedParameters) {
    pond::AudioEngine::shared().takePlayedEffects();
    sound()->playSound(SOUND_BUTTOM);
    sound()->playSound(SOUND_WARNING);
    std::vector<pond::PlayedSound> played = pond::AudioEngine::shared().takePlayedEffects();
    // An assert, since the lines below index both entries.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].path, "sound/android/buttom.ogg");
    EXPECT_EQ(played[1].path, "sound/android/warning.ogg");
    for (const pond::PlayedSound& s : played) {
        EXPECT_FALSE(s.loop);
        EXPECT_FLOAT_EQ(s.pitch, 1.0f);
        EXPECT_FLOAT_EQ(s.pan, 0.0f);
        EXPECT_FLOAT_EQ(s.gain, 1.0f);
    }
    EXPECT_TRUE(backend()->looping().empty());
}

}  // namespace
