// The audio engine (what the game calls) and the recording backend. The SDL_mixer
// backend is in audio_mixer.cpp.
#include "pond/audio.h"

#include <algorithm>
#include <set>

#include "pond/director.h"
#include "pond/files.h"
#include "pond/log.h"

namespace pond {
namespace {

unsigned long currentFrame() {
    return Director::getInstance()->getTotalFrames();
}

}  // namespace

// --- recording backend ----------------------------------------------------------------

void RecordingAudioBackend::preloadMusic(const std::string& fullPath) {
    preloaded_.push_back(fullPath);
}

void RecordingAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    music_ = fullPath;
    // New music starts unpaused, whatever state the previous tune was left in.
    musicLoop_ = loop;
    paused_ = false;
}

void RecordingAudioBackend::stopMusic() {
    music_.clear();
    paused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    // Pausing without music leaves no pause behind for a later tune.
    if (!music_.empty()) paused_ = true;
}

void RecordingAudioBackend::resumeMusic() {
    paused_ = false;
}

bool RecordingAudioBackend::isMusicPlaying() const {
    // Paused music still counts as playing; stopping it or shutting down is what clears the path.
    return !music_.empty();
}

void RecordingAudioBackend::preloadEffect(const std::string& fullPath) {
    preloaded_.push_back(fullPath);
}

int RecordingAudioBackend::playEffect(const std::string& fullPath, bool loop, float pitch, float pan,
                                      float gain) {
    PlayedSound s;
    s.path = fullPath;
    s.frame = currentFrame();
    s.loop = loop;
    s.pitch = pitch;
    s.pan = pan;
    s.gain = gain;
    effects_.push_back(s);
    int id = nextId_++;
    // Nothing here tells when a one-shot sound would end, so looping sounds alone are tracked as
    // still running. One-shots get an id as well, but stopping that id changes nothing.
    if (loop) looping_.push_back(id);
    return id;
}

void RecordingAudioBackend::stopEffect(int id) {
    // An id that is not in the list leaves it as it is.
    looping_.erase(std::remove(looping_.begin(), looping_.end(), id), looping_.end());
}

void RecordingAudioBackend::stopAllEffects() {
    looping_.clear();
}

void RecordingAudioBackend::shutdown() {
    // The recorded effects and preloads stay in place after the shutdown.
    stopMusic();
    looping_.clear();
    shutDown_ = true;
}

std::unique_ptr<AudioBackend> createRecordingAudioBackend() {
    return std::make_unique<RecordingAudioBackend>();
}

// --- engine ------------------------------------------------------------------------------

namespace {

// Full path of an asset, or "" with one log line per missing path (games ask for the
// same sound many times).
std::string resolveSound(const std::string& path) {
    std::string full = FileUtils::shared().fullPathForFilename(path);
    if (full.empty()) {
        static std::set<std::string> reported;
        if (reported.insert(path).second) log("audio: '%s' not found", path.c_str());
    }
    return full;
}

}  // namespace

// The engine starts with the recording backend, and setBackend() replaces null with another one,
// so the methods use backend_ without a null check.
AudioEngine::AudioEngine() : backend_(createRecordingAudioBackend()) {}

AudioEngine& AudioEngine::shared() {
    static AudioEngine instance;
    return instance;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // After end() the old backend has already been shut down, so it is not shut down a second
    // time.
    if (backend_ && !ended_) backend_->shutdown();
    backend_ = backend ? std::move(backend) : createRecordingAudioBackend();
    music_.clear();
    paused_ = false;
    // Installing a backend brings an ended engine back into use. Music does not carry over, but
    // the list of played effects does.
    ended_ = false;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (ended_) return;
    std::string full = resolveSound(path);
    if (!full.empty()) backend_->preloadMusic(full);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (ended_) return;
    // The name is stored as the caller gave it and before the lookup, so it changes even when the
    // file cannot be found.
    music_ = path;
    paused_ = false;
    std::string full = resolveSound(path);
    if (full.empty()) {
        backend_->stopMusic();  // the old tune must not play on under the new name
        return;
    }
    backend_->playMusic(full, loop);
}

void AudioEngine::stopBackgroundMusic() {
    if (ended_) return;
    music_.clear();
    paused_ = false;
    backend_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    if (ended_) return;
    // The backend is asked first, so a pause with no music playing does not mark the engine as
    // paused.
    if (backend_->isMusicPlaying()) paused_ = true;
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (ended_) return;
    paused_ = false;
    backend_->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return !ended_ && backend_->isMusicPlaying();
}

void AudioEngine::preloadEffect(const std::string& path) {
    if (ended_) return;
    std::string full = resolveSound(path);
    if (!full.empty()) backend_->preloadEffect(full);
}

int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // An ended engine neither plays the sound nor lists it.
    if (ended_) return 0;
    PlayedSound s;
    s.path = path;
    s.frame = currentFrame();
    s.loop = loop;
    s.pitch = pitch;
    s.pan = pan;
    s.gain = gain;
    // A long windowed session with nobody dumping must not grow without end: keep the
    // most recent plays only.
    constexpr std::size_t kKeep = 4096;
    // Dropping a quarter at once keeps the costly front erase rare: at 4096 entries the oldest
    // 1024 go, and the next erase comes 1024 plays later.
    if (played_.size() >= kKeep) played_.erase(played_.begin(), played_.begin() + kKeep / 4);
    // The play is listed before the lookup, so a request for a missing file shows up too. It has
    // the asset name as its path, while the backend is given the full path.
    played_.push_back(s);
    std::string full = resolveSound(path);
    // Zero is the id for a sound that did not start, and stopEffect() ignores it.
    if (full.empty()) return 0;
    return backend_->playEffect(full, loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(int id) {
    if (!ended_ && id > 0) backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    if (!ended_) backend_->stopAllEffects();
}

void AudioEngine::end() {
    // A second call does nothing. Entries in played_ are left alone and can still be taken after
    // the end.
    if (ended_) return;
    backend_->shutdown();
    music_.clear();
    paused_ = false;
    ended_ = true;
}

std::vector<PlayedSound> AudioEngine::takePlayedEffects() {
    // The swap leaves played_ empty, so each play is handed out once.
    std::vector<PlayedSound> out;
    out.swap(played_);
    return out;
}

}  // namespace pond
