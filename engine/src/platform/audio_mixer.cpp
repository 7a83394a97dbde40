// The SDL_mixer backend: music (MP3, OGG) streams, effects are decoded chunks.
// SDL_mixer has no pitch control, so an effect asked at another pitch plays a
// resampled copy of its chunk (linear interpolation; pitch also changes length, as on
// a tape), cached per path and pitch step of 1/100.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "pond/audio.h"
#include "pond/log.h"

namespace pond {
namespace {

// Upper limit for the growth in freeChannel(). Past it, a new sound takes the channel of an old
// one.
constexpr int kMaxChannels = 64;

// Files are loaded on first use and kept by path until shutdown(), so a repeated sound costs one
// map lookup. open_ is the guard for the whole class: it becomes true at the very end of open(),
// and until then loads return null and the stop and pause calls do nothing.
class MixerAudioBackend : public AudioBackend {
public:
    // On failure the reason goes into why and open_ stays false, so the object can simply be
    // destroyed.
    bool open(std::string& why) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
            return false;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            why = Mix_GetError();
            // shutdown() returns early while open_ is false, so the subsystem started above has to
            // be closed here.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
        int got = Mix_Init(wanted);
        // A missing decoder is logged but does not fail the opening, as other formats can still
        // play.
        if ((got & wanted) != wanted)
            log("audio: SDL_mixer lacks %s%s", (got & MIX_INIT_MP3) ? "" : "MP3 ",
                (got & MIX_INIT_OGG) ? "" : "OGG");
        // The device may run with other settings than the ones asked for. pitched() computes byte
        // offsets from these values, so they must be the real ones.
        Mix_QuerySpec(&frequency_, &format_, &channels_);
        Mix_AllocateChannels(16);
        open_ = true;
        return true;
    }

    // Safe to reach after an explicit shutdown(), because open_ is false by then.
    ~MixerAudioBackend() override { shutdown(); }

    void preloadMusic(const std::string& fullPath) override { music(fullPath); }

    void playMusic(const std::string& fullPath, bool loop) override {
        Mix_Music* m = music(fullPath);
        // When the new tune cannot be loaded the old one is halted, so it does not play on in its
        // place.
        if (!m) {
            Mix_HaltMusic();
            return;
        }
        // Mix_PlayMusic counts plays: -1 forever, 1 once.
        if (Mix_PlayMusic(m, loop ? -1 : 1) != 0)
            log("audio: cannot play '%s' (%s)", fullPath.c_str(), Mix_GetError());
    }

    void stopMusic() override {
        if (open_) Mix_HaltMusic();
    }
    void pauseMusic() override {
        if (open_) Mix_PauseMusic();
    }
    void resumeMusic() override {
        if (open_) Mix_ResumeMusic();
    }
    bool isMusicPlaying() const override { return open_ && Mix_PlayingMusic() != 0; }

    void preloadEffect(const std::string& fullPath) override { chunk(fullPath); }

    int playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) override {
        Mix_Chunk* c = chunk(fullPath);
        if (!c) return 0;
        // 0.005 is half a pitch step. Anything closer to 1 would round to step 100, a plain copy,
        // so the original chunk is used. A pitch that is not finite also plays the original.
        if (std::isfinite(pitch) && std::fabs(pitch - 1.0f) >= 0.005f) c = pitched(fullPath, c, pitch);
        int channel = freeChannel();
        if (channel < 0) return 0;
        // Pan and volume go on the channel before it starts, so no sample plays unpanned.
        float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
        // Panning turns down the far side and leaves the near one at full level. A pan of 0.5
        // gives left 128 and right 255, and the centre gives 255 on both.
        Uint8 left = Uint8(p <= 0 ? 255 : std::lround(255 * (1 - p)));
        Uint8 right = Uint8(p >= 0 ? 255 : std::lround(255 * (1 + p)));
        Mix_SetPanning(channel, left, right);
        float g = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
        // The gain is cut to the range 0 to 1, so it can make a sound quieter but not louder. With
        // SDL_mixer's maximum of 128, a gain of 0.5 sets 64.
        Mix_Volume(channel, int(std::lround(g * MIX_MAX_VOLUME)));
        // Mix_PlayChannel's loops are extra repeats: -1 forever, 0 once.
        int used = Mix_PlayChannel(channel, c, loop ? -1 : 0);
        if (used < 0) {
            log("audio: cannot play '%s' (%s)", fullPath.c_str(), Mix_GetError());
            return 0;
        }
        return used + 1;  // ids start at 1; 0 means "not played"
    }

    void stopEffect(int id) override {
        // Undo the shift by one made in playEffect(). The id names a channel and not a single
        // play, so once the channel is reused an old id stops the newer sound.
        if (open_ && id > 0) Mix_HaltChannel(id - 1);
    }
    void stopAllEffects() override {
        // A channel of -1 stands for all channels.
        if (open_) Mix_HaltChannel(-1);
    }

    void shutdown() override {
        if (!open_) return;
        // The order matters: playback stops first so that nothing reads the samples, then the
        // chunks and music are freed while the mixer is still open, and the device and the
        // subsystem are closed last.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, m] : music_) Mix_FreeMusic(m);
        for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
        // Freeing such a chunk leaves its samples alone, as they belong to the vector. They go
        // when pitched_ is cleared below.
        for (auto& [key, p] : pitched_) Mix_FreeChunk(p.chunk);
        music_.clear();
        chunks_.clear();
        pitched_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

    const char* name() const override { return "sdl_mixer"; }

private:
    struct Pitched {
        Mix_Chunk* chunk = nullptr;
        std::vector<Uint8> samples;  // owned here; the chunk only points at them
    };

    Mix_Music* music(const std::string& path) {
        if (!open_) return nullptr;
        auto it = music_.find(path);
        if (it != music_.end()) return it->second;
        // A file that failed once is not tried again, which saves the disk access and keeps the
        // log to one line per path.
        if (failedMusic_.count(path)) return nullptr;
        Mix_Music* m = Mix_LoadMUS(path.c_str());
        if (!m) {
            failedMusic_.insert(path);
            log("audio: cannot decode '%s' (%s)", path.c_str(), Mix_GetError());
            return nullptr;
        }
        music_[path] = m;
        return m;
    }

    Mix_Chunk* chunk(const std::string& path) {
        if (!open_) return nullptr;
        auto it = chunks_.find(path);
        if (it != chunks_.end()) return it->second;
        // The same rule as for music: one attempt and one log line for a bad file.
        if (failedChunks_.count(path)) return nullptr;
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            failedChunks_.insert(path);
            log("audio: cannot decode '%s' (%s)", path.c_str(), Mix_GetError());
            return nullptr;
        }
        chunks_[path] = c;
        return c;
    }

    // Returns the cached resampled copy or makes it. Where that is not possible it returns source,
    // so the sound still plays at its normal pitch.
    Mix_Chunk* pitched(const std::string& path, Mix_Chunk* source, float pitch) {
        pitch = std::clamp(pitch, 0.25f, 4.0f);
        // Nearby pitches share one copy: 1.234 and 1.23 both become step 123. With the clamp
        // above, a path can have steps from 25 to 400.
        int step = int(std::lround(pitch * 100));
        auto key = std::make_pair(path, step);
        auto it = pitched_.find(key);
        if (it != pitched_.end()) return it->second.chunk;

        int sampleBytes = SDL_AUDIO_BITSIZE(format_) / 8;
        bool s16 = format_ == AUDIO_S16SYS, f32 = format_ == AUDIO_F32SYS;
        if ((!s16 && !f32) || channels_ <= 0) return source;  // other formats play unpitched
        int frameBytes = sampleBytes * channels_;
        // A frame is one sample for each output channel, and a trailing partial frame is left out.
        long frames = long(source->alen) / frameBytes;
        double ratio = step / 100.0;
        // A higher pitch reads the source faster and so needs fewer frames: at ratio 2, 44100
        // frames become 22050, and at ratio 0.5 they become 88200.
        long outFrames = long(double(frames) / ratio);
        if (frames < 2 || outFrames < 1) return source;

        Pitched p;
        p.samples.resize(std::size_t(outFrames) * std::size_t(frameBytes));
        for (long i = 0; i < outFrames; ++i) {
            // Output frame 3 at ratio 1.5 reads position 4.5, which is halfway between source
            // frames 4 and 5.
            double at = double(i) * ratio;
            long i0 = std::min(long(at), frames - 1);
            // At the last source frame there is no next one, so it is blended with itself.
            long i1 = std::min(i0 + 1, frames - 1);
            double t = at - double(i0);
            for (int ch = 0; ch < channels_; ++ch) {
                std::size_t o0 = std::size_t(i0 * frameBytes + ch * sampleBytes);
                std::size_t o1 = std::size_t(i1 * frameBytes + ch * sampleBytes);
                std::size_t out = std::size_t(i * frameBytes + ch * sampleBytes);
                if (s16) {
                    Sint16 a, b;
                    // The buffers are plain bytes, and copying avoids relying on their alignment.
                    SDL_memcpy(&a, source->abuf + o0, 2);
                    SDL_memcpy(&b, source->abuf + o1, 2);
                    // The difference is computed as int, so it cannot overflow 16 bits, and the
                    // blend lies between a and b, so the cast back keeps its value.
                    Sint16 v = Sint16(std::lround(a + (b - a) * t));
                    SDL_memcpy(p.samples.data() + out, &v, 2);
                } else {
                    float a, b;
                    SDL_memcpy(&a, source->abuf + o0, 4);
                    SDL_memcpy(&b, source->abuf + o1, 4);
                    float v = float(double(a) + double(b - a) * t);
                    SDL_memcpy(p.samples.data() + out, &v, 4);
                }
            }
        }
        p.chunk = Mix_QuickLoad_RAW(p.samples.data(), Uint32(p.samples.size()));
        if (!p.chunk) return source;
        Mix_Chunk* c = p.chunk;
        pitched_.emplace(key, std::move(p));  // the vector's buffer moves with it, unchanged
        return c;
    }

    int freeChannel() {
        int channel = Mix_GroupAvailable(-1);
        if (channel >= 0) return channel;
        // An argument of -1 changes nothing and just returns the current number of channels.
        int count = Mix_AllocateChannels(-1);
        if (count < kMaxChannels) {
            // Doubling takes the 16 channels set in open() to 32 and then to 64.
            Mix_AllocateChannels(std::min(kMaxChannels, count * 2));
            channel = Mix_GroupAvailable(-1);
            if (channel >= 0) return channel;
        }
        // All busy: take the one playing longest.
        return Mix_GroupOldest(-1);
    }

    bool open_ = false;
    int frequency_ = 44100, channels_ = 2;
    Uint16 format_ = MIX_DEFAULT_FORMAT;
    std::unordered_map<std::string, Mix_Music*> music_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    // Keyed by path and pitch step. Entries last until shutdown(), since a channel may still be
    // reading their samples.
    std::map<std::pair<std::string, int>, Pitched> pitched_;
    std::set<std::string> failedMusic_, failedChunks_;  // logged once each
};

std::unique_ptr<AudioBackend> openMixer(std::string& why) {
    auto backend = std::make_unique<MixerAudioBackend>();
    if (!backend->open(why)) return nullptr;
    return backend;
}

}  // namespace

// Returns null when no device opens and leaves the choice of a substitute to the caller.
// createDefaultAudioBackend() makes that choice itself and gives back a recording backend.
std::unique_ptr<AudioBackend> createMixerAudioBackend() {
    std::string why;
    auto backend = openMixer(why);
    if (!backend) log("audio: cannot open an audio device (%s)", why.c_str());
    return backend;
}

std::unique_ptr<AudioBackend> createDefaultAudioBackend() {
    std::string why;
    auto backend = openMixer(why);
    if (backend) return backend;
    log("audio: no audio device (%s); sounds are recorded, not played", why.c_str());
    return createRecordingAudioBackend();
}

}  // namespace pond
