// Field rules as plain functions: the choice of a new launcher colour, the score mode's
// power-up hand-outs, the lose-line height and the warning states.
#pragma once
#include <array>

#include "board/BoardRules.h"

namespace FieldRules {
// A colour still on the field, every such colour equally likely (lrand48); green when
// none is left.
int newColour(const BoardRules::ColourCounts& counts);
// One of rainbowProp, bombProp, blackHoleProp, equally likely (lrand48).
int randomPowerUpKind();

struct MagicChoice {
    bool powerUp = false;
};
// The score mode's choice for a new next bubble: a milestone (5000, 6000, 7000, 8000,
// 10000) passed and not yet rewarded, or the field in danger (two draws in three), give
// a power-up and use up one of `magicLeft`; the milestone's flag is cleared.
MagicChoice chooseScoreModeBubble(int scoreProgress, bool danger, int& magicLeft,
                                  std::array<bool, 5>& milestoneFlags);

// Ly = (oy + H) - q D with D = 2R and q = trunc((H - (b / 2 + 174 + D)) / D).
float loseLineY(float originY, float visibleHeight, float bearHeight, float radius);

struct Warning {
    bool danger = false;
    bool critical = false;
};
// The warning states from the height of a bubble of the lowest row.
Warning warningFor(float y, float loseLine, bool lost, bool won);
}  // namespace FieldRules
