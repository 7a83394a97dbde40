// The autoplayer's choice of a shot, as plain functions over what a player sees: the
// field, the ready and next bubbles, the lose line and the objective. Every candidate
// angle is played forward by the trajectory predictor; the angles are grouped by the
// cell they land in (a cell that many neighbouring angles reach is a safer target) and
// the outcome is scored. Nothing here draws from the game's random numbers: the casual
// skill's aim error comes from its own seeded generator.
#pragma once
#include <cstdint>

#include "gameplay/FieldView.h"
#include "pond/types.h"

namespace Autoplay {

enum class Skill {
    Strong,  // 0.5 degree sweep, bank shots, the swap, one-shot look-ahead
    Casual,  // 1 degree sweep, direct shots only, the swap, aim off by a few degrees
};

// The bot's own generator (splitmix64), so its choices never move the game's draws.
class Rng {
public:
    explicit Rng(uint64_t seed = 0) : state_(seed) {}
    uint64_t next();
    double uniform();  // [0, 1)
    double normal();   // standard normal
private:
    uint64_t state_;
};

struct Situation {
    const Gameplay::FieldView* field = nullptr;
    pond::Vec2 launcher;
    int readyKind = 0;
    int nextKind = -1;  // -1: no next bubble
    bool canSwap = false;
    int gameMode = 0;
    float loseLineY = 0;
    int shotCount = 0;   // the controller's counter before this release
    int heartsLeft = 0;  // hearts mode: still to collect
    int scoreLeft = 0;   // score mode: points still to make
};

struct Choice {
    bool valid = false;  // false: no angle fires a shot that lands
    float angle = -90;
    bool swap = false;  // swap the ready and next bubbles before the release
    double value = 0;
    int landRow = -1, landCol = -1;
    int predictions = 0;  // predictor calls spent on the choice
};

// The angle range the sweep covers: the whole aim range, a hair inside its limits so
// that the release always fires.
constexpr float kMinAngle = -159.5f;
constexpr float kMaxAngle = -20.5f;

Choice chooseShot(const Situation& s, Skill skill, Rng& rng);

// The aim error of the casual skill, in degrees (clamped to the aim range by the caller).
float casualAimError(Rng& rng);

}  // namespace Autoplay
