// The autoplayer's runs: one level played headless in this process through the real
// application, play scene and controller, frame by frame, its touches delivered through
// the engine's input dispatcher as a finger's are. A run by the bot records its touches
// into a replay; a replay run delivers them again on the same frames.
//
// Every run starts from the same state: the game's statics reset, srand48(seed), a fresh
// save store in `dataDir`, the virtual clock at the replay's start, a 480 x 800 frame.
#pragma once
#include <cstdint>
#include <string>

#include "autoplay/Replay.h"
#include "autoplay/ShotChooser.h"

namespace Autoplay {

constexpr int64_t kDefaultClock = 1700000000;
// Twenty minutes of play time: a run still going then is a loss ("timeout").
constexpr long kDefaultMaxFrames = 60L * 60 * 20;

struct RunSetup {
    std::string assets;   // the asset directory (its level/ holds the level files)
    std::string dataDir;  // where the run's save store is made afresh
    int level = 1;
    long seed = 1;
    int props[3] = {0, 0, 0};
    int64_t clock = kDefaultClock;
    long maxFrames = kDefaultMaxFrames;
};

struct RunResult {
    bool started = false;  // the play scene came up
    bool won = false;
    std::string reason;  // why a run was lost ("" for a win)
    int shots = 0;       // releases that fired
    int score = 0;       // the attempt's points
    int gold = 0;        // gold earned in the attempt
    int hearts = 0;      // hearts collected
    long frames = 0;
    int powerUpsGiven = 0;  // power-ups the score mode handed out
    int gameMode = 0;
    long predictions = 0;  // predictor calls the bot spent
};

// The hash a replay keeps of level N's two files as the asset directory holds them
// (0 when either is missing).
uint64_t levelHash(const std::string& assets, int level);

// Plays `setup` by the bot; fills `replay` (when given) with the run's touches.
RunResult playByBot(const RunSetup& setup, Skill skill, uint64_t botSeed, Replay* replay = nullptr);

// Plays a replay back in `assets`. False, with the reason, when its level files changed
// or the run came out different from what the replay says; `dump` then still holds the
// final dump when the run was made.
bool playReplay(const Replay& replay, const std::string& assets, const std::string& dataDir,
                RunResult& result, std::string& dump, std::string& error);

}  // namespace Autoplay
