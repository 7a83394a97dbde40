// Audio: background music and sound effects. The SDL_mixer backend plays MP3 and OGG;
// the recording backend (headless runs, tests, machines without a sound device) plays
// nothing and keeps what was asked. Paths are asset paths resolved through FileUtils.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace pond {

struct PlayedSound {
    std::string path;         // asset path as asked
    unsigned long frame = 0;  // director frame when asked
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void preloadMusic(const std::string& fullPath) = 0;
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void preloadEffect(const std::string& fullPath) = 0;
    virtual int playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void shutdown() = 0;
    virtual const char* name() const = 0;  // "sdl_mixer", "recording"
};

// Plays nothing and keeps what was asked (headless runs, tests, no sound device).
// Music asked to play once stays "playing" until stopped: the length is unknown here.
class RecordingAudioBackend : public AudioBackend {
public:
    void preloadMusic(const std::string& fullPath) override;
    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;  // paused music counts as playing
    void preloadEffect(const std::string& fullPath) override;
    int playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void shutdown() override;
    const char* name() const override { return "recording"; }

    const std::string& music() const { return music_; }  // "" when stopped
    bool musicLooping() const { return musicLoop_; }
    bool musicPaused() const { return paused_; }
    const std::vector<std::string>& preloaded() const { return preloaded_; }
    const std::vector<PlayedSound>& effects() const { return effects_; }  // every play, in order
    const std::vector<int>& looping() const { return looping_; }          // ids of looping effects
    bool isShutDown() const { return shutDown_; }

private:
    std::string music_;
    bool musicLoop_ = false, paused_ = false, shutDown_ = false;
    std::vector<std::string> preloaded_;
    std::vector<PlayedSound> effects_;
    std::vector<int> looping_;
    int nextId_ = 1;
};

// Tries SDL_mixer; with no audio device logs one line and returns the recording backend.
std::unique_ptr<AudioBackend> createDefaultAudioBackend();
std::unique_ptr<AudioBackend> createRecordingAudioBackend();
// The SDL_mixer backend alone (null when no audio device opens; the reason is logged).
// Effects with pitch != 1 play a resampled copy of the sound (cached per pitch step).
std::unique_ptr<AudioBackend> createMixerAudioBackend();

class AudioEngine {
public:
    static AudioEngine& shared();  // recording backend until setBackend
    void setBackend(std::unique_ptr<AudioBackend> backend);

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;  // paused music counts as playing
    bool isBackgroundMusicPaused() const { return paused_; }
    const std::string& currentMusic() const { return music_; }  // last asked; "" after stop

    void preloadEffect(const std::string& path);
    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int id);
    void stopAllEffects();
    void end();  // shuts the backend down; later calls are no-ops
    AudioBackend* backend() const { return backend_.get(); }

    // Effects asked since the last takePlayedEffects, whatever the backend (a missing
    // file is still recorded: the dump shows what the game asked for).
    std::vector<PlayedSound> takePlayedEffects();
    const std::vector<PlayedSound>& playedEffects() const { return played_; }

private:
    AudioEngine();
    std::unique_ptr<AudioBackend> backend_;
    std::string music_;
    std::vector<PlayedSound> played_;
    bool ended_ = false, paused_ = false;
};

}  // namespace pond
