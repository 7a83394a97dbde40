// The audio engine over the recording backend, the SDL_mixer backend on SDL's dummy
// driver, and the fall-back when no device opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "pond/audio.h"
#include "pond/director.h"
#include "pond/files.h"
#include "pond/log.h"

namespace {

// Both paths are relative to the search path that SetUp sets. The engine is given these short
// names, while the backend gets the resolved ones, so checks on rec compare with full(...) and
// checks on the engine compare with the constant itself.
const std::string kMusic = "sound/android/main_bg.mp3";
const std::string kEffect = "sound/android/bomb.ogg";

// Each test runs the shared engine over a fresh recording backend. Calls go in through audio(),
// and rec shows what reached the backend. The engine outlives a test, so SetUp and TearDown must
// leave nothing behind in it.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        pond::FileUtils::shared().setSearchPaths({BUBBLE_ASSETS_DIR});
        auto backend = std::make_unique<pond::RecordingAudioBackend>();
        // The pointer is taken before the move, which leaves the local unique_ptr empty. From then
        // on the engine owns the object and rec only observes it.
        rec = backend.get();
        audio().setBackend(std::move(backend));
        // Drains whatever earlier tests played, so that the counts below start from zero.
        audio().takePlayedEffects();
        pond::setLogCapture([this](const std::string& line) { logs.push_back(line); });
        pond::setLogQuiet(true);
    }
    void TearDown() override {
        // rec must not be used from here on, as its backend has been replaced.
        audio().setBackend(pond::createRecordingAudioBackend());
        // The capture lambda holds this fixture's address, so it has to go before the fixture is
        // destroyed.
        pond::setLogCapture(nullptr);
        pond::setLogQuiet(false);
        pond::Director::destroyInstance();
    }
    static pond::AudioEngine& audio() { return pond::AudioEngine::shared(); }
    static std::string full(const std::string& path) {
        return pond::FileUtils::shared().fullPathForFilename(path);
    }

    pond::RecordingAudioBackend* rec = nullptr;
    std::vector<std::string> logs;
};

TEST_F(AudioTest, MusicStates) {
    ASSERT_FALSE(full(kMusic).empty()) << "the shipped music is needed for this test";
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().preloadBackgroundMusic(kMusic);
    EXPECT_EQ(rec->preloaded(), std::vector<std::string>{full(kMusic)});

    audio().playBackgroundMusic(kMusic);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().currentMusic(), kMusic);
    EXPECT_EQ(rec->music(), full(kMusic));
    EXPECT_TRUE(rec->musicLooping()) << "music loops unless told";

    audio().pauseBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "paused music counts as playing";
    EXPECT_TRUE(audio().isBackgroundMusicPaused());
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPaused());

    // Starting the tune that is already on still takes effect: the looping flag changes from true
    // to false.
    audio().playBackgroundMusic(kMusic, false);
    EXPECT_FALSE(rec->musicLooping());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().currentMusic(), "");

    // A tune that is not there stops the old one instead of playing on under its name.
    audio().playBackgroundMusic(kMusic);
    audio().playBackgroundMusic("sound/android/none.mp3");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // The logs are not cleared in this test, so the missing tune's line is the only one from the
    // whole sequence.
    EXPECT_EQ(logs.size(), 1u);
}

TEST_F(AudioTest, EffectsAreRecordedWithTheirFrameAndParameters) {
    pond::Director* director = pond::Director::getInstance();
    // Running some frames first makes the expected stamp differ from a counter that never moved.
    for (int i = 0; i < 3; ++i) director->mainLoop(1.0f / 60);
    const unsigned long frame = director->getTotalFrames();

    int a = audio().playEffect(kEffect);
    int b = audio().playEffect(kEffect, true, 1.5f, -0.5f, 0.25f);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
    ASSERT_EQ(rec->effects().size(), 2u);
    EXPECT_EQ(rec->effects()[1].path, full(kEffect));
    EXPECT_EQ(rec->effects()[1].pitch, 1.5f);
    EXPECT_EQ(rec->effects()[1].pan, -0.5f);
    EXPECT_EQ(rec->effects()[1].gain, 0.25f);
    // Only b was started with loop set; a used the default and is not listed.
    EXPECT_EQ(rec->looping(), std::vector<int>{b});
    audio().stopEffect(b);
    EXPECT_TRUE(rec->looping().empty());

    director->mainLoop(1.0f / 60);
    EXPECT_EQ(audio().playEffect("sound/android/none.ogg"), 0) << "a missing file plays nothing";
    audio().playEffect("sound/android/none.ogg");
    EXPECT_EQ(logs.size(), 1u) << "one line per missing path, not per play";
    // Still 2: the missing file never reaches the backend, though the engine's own list below
    // counts both attempts, giving 2 + 2 = 4.
    EXPECT_EQ(rec->effects().size(), 2u);

    // What the game asked for, in order, each with its frame; taking clears the list.
    std::vector<pond::PlayedSound> played = audio().takePlayedEffects();
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[0].path, kEffect);
    EXPECT_EQ(played[0].frame, frame);
    EXPECT_TRUE(played[1].loop);
    EXPECT_EQ(played[2].path, "sound/android/none.ogg");
    EXPECT_EQ(played[2].frame, frame + 1);
    EXPECT_TRUE(audio().takePlayedEffects().empty());
}

TEST_F(AudioTest, EndShutsTheBackendDownAndLaterCallsDoNothing) {
    audio().playBackgroundMusic(kMusic);
    audio().playEffect(kEffect, true);
    // rec is read after this call, so end() has to shut the backend down without destroying it.
    audio().end();
    EXPECT_TRUE(rec->isShutDown());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().playEffect(kEffect), 0);
    audio().playBackgroundMusic(kMusic);
    audio().stopAllEffects();
    // The one effect is the play from before end(); the later one was not passed on.
    EXPECT_EQ(rec->effects().size(), 1u);
    EXPECT_EQ(rec->music(), "");
}

// SDL_mixer itself, on SDL's dummy driver (opens on any machine).
TEST_F(AudioTest, MixerBackendOnTheDummyDriver) {
    // The variable is set only around the creation, where the driver is chosen, so other tests do
    // not inherit it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<pond::AudioBackend> mixer = pond::createMixerAudioBackend();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(mixer) << (logs.empty() ? "" : logs.back());
    EXPECT_STREQ(mixer->name(), "sdl_mixer");

    // The mixer is called directly, without the engine, so it needs resolved paths.
    mixer->playMusic(full(kMusic), true);
    EXPECT_TRUE(mixer->isMusicPlaying());
    mixer->pauseMusic();
    EXPECT_TRUE(mixer->isMusicPlaying()) << "paused counts as playing";
    mixer->resumeMusic();
    mixer->stopMusic();
    EXPECT_FALSE(mixer->isMusicPlaying());

    for (float pitch : {1.0f, 0.5f, 2.0f, 1.25f}) {
        int id = mixer->playEffect(full(kEffect), false, pitch, 0.5f, 0.8f);
        EXPECT_GT(id, 0) << pitch;
    }
    int looping = mixer->playEffect(full(kEffect), true, 1.0f, -1.0f, 1.0f);
    EXPECT_GT(looping, 0);
    mixer->stopEffect(looping);
    mixer->stopAllEffects();

    // Undecodable files: nothing plays, one line each, no crash.
    std::string notSound = std::string(BUBBLE_FIXTURES_DIR) + "/demo/not_a_png.png";
    logs.clear();
    EXPECT_EQ(mixer->playEffect(notSound, false, 1, 0, 1), 0);
    EXPECT_EQ(mixer->playEffect(notSound, false, 1, 0, 1), 0);
    mixer->playMusic(notSound, false);
    EXPECT_FALSE(mixer->isMusicPlaying());
    // Three failed calls leave two lines, so a repeated failure does not add a line every time.
    EXPECT_EQ(logs.size(), 2u);
    mixer->shutdown();
    // A second shutdown must be harmless.
    mixer->shutdown();
}

TEST_F(AudioTest, NoDeviceFallsBackToRecordingWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // Drops earlier lines so that the count covers the creation alone.
    logs.clear();
    std::unique_ptr<pond::AudioBackend> backend = pond::createDefaultAudioBackend();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(backend);
    EXPECT_STREQ(backend->name(), "recording");
    // This has to be an ASSERT, since the next line indexes logs[0].
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("no audio device"), std::string::npos) << logs[0];
}

}  // namespace
