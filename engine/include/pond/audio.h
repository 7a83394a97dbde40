// Audio: background music and sound effects. The SDL_mixer backend plays MP3 and OGG;
// the recording backend (headless runs, tests, machines without a sound device) plays
// nothing and keeps what was asked. Paths are asset paths resolved through FileUtils.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace pond {

struct PlayedSound {
    std::string path;           // asset path as asked
    unsigned long frame = 0;    // director frame when asked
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
};

// Tries SDL_mixer; with no audio device logs one line and returns the recording backend.
std::unique_ptr<AudioBackend> createDefaultAudioBackend();
std::unique_ptr<AudioBackend> createRecordingAudioBackend();

class AudioEngine {
public:
    static AudioEngine& shared();            // recording backend until setBackend
    void setBackend(std::unique_ptr<AudioBackend> backend);

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    const std::string& currentMusic() const { return music_; }   // "" when stopped

    void preloadEffect(const std::string& path);
    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int id);
    void stopAllEffects();
    void end();                              // shuts the backend down; later calls are no-ops

    // What was asked since the last takePlayed (every backend records this).
    std::vector<PlayedSound> takePlayedEffects();
    const std::vector<PlayedSound>& playedEffects() const { return played_; }

private:
    AudioEngine();
    std::unique_ptr<AudioBackend> backend_;
    std::string music_;
    std::vector<PlayedSound> played_;
    bool ended_ = false;
};

}  // namespace pond
