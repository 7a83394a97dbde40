// A replay: everything a run of one level depends on (the level and a hash of its two
// files, the seed of the game's random numbers, the power-up stocks, the clock) and the
// touches by frame, as a small text file that ends with a checksum of its lines. Reading
// refuses a file that is damaged anywhere; the caller refuses one whose level changed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Autoplay {

struct InputEvent {
    long frame = 0;      // frames run before the touch is delivered
    char phase = 'd';    // 'd' down, 'm' move, 'u' up (finger 0)
    float x = 0, y = 0;  // design points
};

struct Replay {
    int level = 0;
    long seed = 0;
    int props[3] = {0, 0, 0};  // rainbow, black hole, bomb
    int64_t clock = 0;         // Unix seconds of the virtual clock at start
    uint64_t levelHash = 0;    // levelHash() of the level's files
    long endFrame = 0;         // frames run in all
    std::string result;        // "win" or "lose" (what the run ended with)
    int score = 0;             // the attempt's points
    int shots = 0;
    std::vector<InputEvent> inputs;
};

// 64-bit FNV-1a, chained through `h`.
uint64_t fnv1a(const void* data, std::size_t n, uint64_t h = 14695981039346656037ull);

std::string formatReplay(const Replay& r);
// False with a one-line reason for anything but a whole, well-formed, unaltered replay.
bool parseReplay(const std::string& text, Replay& out, std::string& error);

}  // namespace Autoplay
