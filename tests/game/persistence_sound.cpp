// The sound manager: the table, preloading, the switch, music and effects.
#include <gtest/gtest.h>

#include "persistence/BubbleSoundManage.h"
#include "shell_env.h"

namespace {

TEST(SoundTable, PathsInIdOrder) {
    const char* expected[] = {
        "sound/android/main_bg.mp3",     "sound/android/play_bg.mp3",    "sound/android/bomb.ogg",
        "sound/android/bubble_ball.ogg", "sound/android/bubble_shoot.ogg", "sound/android/buttom.ogg",
        "sound/android/clearUp1.ogg",    "sound/android/clearUp2.ogg",   "sound/android/clearUp3.ogg",
        "sound/android/clearUp4.ogg",    "sound/android/clearUp5.ogg",   "sound/android/game_over.ogg",
        "sound/android/game_win.ogg",    "sound/android/go.ogg",         "sound/android/good.ogg",
        "sound/android/hole.ogg",        "sound/android/rainbow.ogg",    "sound/android/ready.ogg",
        "sound/android/warning.ogg",
    };
    for (int id = 0; id < SOUND_ID_COUNT; ++id) EXPECT_STREQ(BUBBLESoundMapping::getSoundPath(id), expected[id]) << id;
    EXPECT_STREQ(BUBBLESoundMapping::getSoundPath(19), "");
}

class Sound : public shell_test::GameTest {
protected:
    pond::RecordingAudioBackend* backend() {
        return static_cast<pond::RecordingAudioBackend*>(pond::AudioEngine::shared().backend());
    }
    BubbleSoundManage* sound() { return BubbleSoundManage::sharedInstance(); }
    static const std::string& music() { return pond::AudioEngine::shared().currentMusic(); }
    static bool musicPlays() { return pond::AudioEngine::shared().isBackgroundMusicPlaying(); }
};

TEST_F(Sound, FreshInstallationHasTheSwitchOnAndPreloadsEverything) {
    EXPECT_TRUE(sound()->isSoundOn());
    const std::vector<std::string>& preloaded = backend()->preloaded();
    ASSERT_EQ(preloaded.size(), 19u);
    for (int id = 0; id < SOUND_ID_COUNT; ++id) {
        const std::string& full = preloaded[std::size_t(id)];
        const std::string path = BUBBLESoundMapping::getSoundPath(id);
        EXPECT_EQ(full.substr(full.size() - path.size()), path) << id;   // music first, then effects
    }
}

TEST_F(Sound, TheSavedSwitchIsReadAtConstruction) {
    pond::UserDefault::shared().setBoolForKey("IS_SOUND_ON", false);
    EXPECT_FALSE(sound()->isSoundOn());
}

TEST_F(Sound, SwitchedOffNothingPlays) {
    sound()->setSoundOn(false);
    pond::AudioEngine::shared().takePlayedEffects();
    sound()->BubbleBgPlay();
    sound()->BubbleMainBgPlay();
    sound()->playMusic(SOUND_PLAY_BG);
    sound()->playSound(SOUND_BUTTOM);
    EXPECT_FALSE(musicPlays());
    EXPECT_EQ(music(), "");
    EXPECT_TRUE(pond::AudioEngine::shared().takePlayedEffects().empty());
}

TEST_F(Sound, SwitchingOnStartsTheMenuTuneAndIsSaved) {
    sound()->setSoundOn(false);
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
    sound()->playMusic(SOUND_MAIN_BG);
    EXPECT_EQ(music(), "sound/android/play_bg.mp3");
    sound()->BubbleMainBgPlay();   // switching goes through stopMusic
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
