// Where a shot would land, and what it would clear and drop, played forward frame by
// frame with the very functions the controller uses (ShotRules) on a copy of the field.
// Other shots in flight are not considered. Never draws a random number.
#pragma once
#include "gameplay/FieldView.h"
#include "gameplay/ShotRules.h"

namespace TrajectoryPredictor {

enum class Outcome {
    Landed,      // snapped into `cell`
    SnapFailed,  // touched but no free cell: removed without effect
    Lost,        // left the field
    Unfinished,  // still flying after maxFrames
};

struct Prediction {
    Outcome outcome = Outcome::Unfinished;
    RowCol cell;  // the landing cell
    ShotRules::Hit hit;
    ShotRules::Reaction reaction = ShotRules::Reaction::Match;
    int frames = 0;  // frames until the landing (or the loss), counting the landing frame
    // Cleared (touched water, coin water and hearts, a black hole's swallowed bubbles,
    // the matched group or a power-up's cells) and fallen bubbles, in order.
    RowCol cleared[Gameplay::kCells];
    int clearedCount = 0;
    RowCol fallen[Gameplay::kCells];
    int fallenCount = 0;
    int points = 0;  // what the board's scoreProgress gains
};

constexpr int kDefaultMaxFrames = 2000;

// Plays one shot of `kind` (status `status`) from `launcher` along `dir` on `field`,
// which is left as the shot leaves it. `s` is reused scratch.
void predictInto(Gameplay::FieldView& field, int kind, int status, const pond::Vec2& launcher,
                 const pond::Vec2& dir, ShotRules::Scratch& s, Prediction& out,
                 int maxFrames = kDefaultMaxFrames);

// The same on a copy of `start`, for a release at `touch` (the controller's direction).
void predictTouch(const Gameplay::FieldView& start, int kind, int status, const pond::Vec2& launcher,
                  const pond::Vec2& touch, Prediction& out);
// The same for an aim angle in degrees (the script's touch point for that angle).
void predictAngle(const Gameplay::FieldView& start, int kind, int status, const pond::Vec2& launcher,
                  float angle, Prediction& out);

}  // namespace TrajectoryPredictor
