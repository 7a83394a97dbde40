// Rules of the field as a whole: the lose line, the loss and warning tests, when the
// field advances by itself, the choice of a new plain colour and the score mode's
// random power-ups. Random draws use lrand48 as the rest of the game does.
#pragma once
#include <array>

#include "gameplay/FieldView.h"

namespace FieldRules {

// The lose line's height, in single precision with D = 2R:
// q = trunc((H - (bearHeight x 0.5 + 174 + D)) / D); Ly = (oy + H) - q x D.
float loseLineY(float visibleHeight, float originY, float bearHeight, float R);

// A bubble at or below the lose line ends the level.
inline bool belowLoseLine(float y, float loseY) {
    return y <= loseY;
}

struct Warning {
    bool danger = false;    // lowest row within 200 of the line
    bool critical = false;  // within 130 (never while both lost and won are set)
};
// The warning flags after looking at one bubble of the lowest occupied row at height y
// (each bubble of that row overwrites them; the row's last bubble decides).
Warning warningFor(float y, float loseY, bool lost, bool won);

// The lowest occupied cell: rows 49 up to 0, columns left to right; false when empty.
bool lowestOccupied(const Gameplay::FieldView& v, RowCol& out);

// What the automatic field advance does this frame.
enum class Advance {
    None,
    Drop3Rows,    // hearts mode: three rows down (n = 2 for the cleared group)
    DropSameRow,  // score mode: one row down with a new top row (n = 1)
    AddNewLine,   // score mode, empty field: a new top row falls in (n = 1)
};
// playActive, won, the mode, whether the field holds a bubble, the board's runningMoves
// and getVisableRowNum of the lowest bubble's y. An empty hearts field stays: it has no
// rows to bring in, and dropping it every frame would only carry the ceiling away.
Advance fieldAdvance(bool playActive, bool won, int gameMode, bool fieldHasBubble, int runningMoves,
                     int lowestVisibleRow);

// Does an empty field win the level? In the clear mode that is its objective. In the
// hearts mode nothing can come onto an empty field any more, so no heart is left to
// collect: a level whose target exceeds its hearts would otherwise never end.
bool emptyFieldWins(int gameMode);

// Field drop after a landing in the scrolling modes: (shotCount + 1) a multiple of 7.
bool landingDropDue(int gameMode, int shotCount);

// A plain colour still on the field, each equally likely: green when all counts are 0;
// otherwise draw trunc((1 - (lrand48() & 0x7fff) / 32767) x 7), again on 7 or on a
// colour whose count is 0.
int chooseNewColour(const std::array<int, Gameplay::kPlainColours>& counts);

// The score mode's next bubble while magicLeft > 0.
struct PowerUpChoice {
    bool powerUp = false;  // a power-up (kind 13..15) rather than a plain colour
    int kind = 0;
};
constexpr int kMilestones[5] = {5000, 6000, 7000, 8000, 10000};
// The first milestone still set that scoreProgress has passed clears it and gives a
// power-up; otherwise, in danger, a draw of trunc((1 - u) x 3) <= 2 gives one; each
// power-up lowers magicLeft. Otherwise a plain colour (chooseNewColour).
PowerUpChoice choosePowerUp(int scoreProgress, bool (&milestoneFlags)[5], int& magicLeft, bool danger,
                            const std::array<int, Gameplay::kPlainColours>& counts);
// One of rainbow (13), bomb (14) and black hole (15), equally likely.
int randomPowerUpKind();

// magicLeft at the start of a score-mode play: (targetScore - 5000) / 1000 + 3.
int startingMagic(int targetScore);

}  // namespace FieldRules
