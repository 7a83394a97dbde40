/*
 * Answers questions about the field from values passed in, keeping no state of its own. The caller
 * finds the lowest bubble, tests it against the lose line and passes the resulting danger flag to
 * choosePowerUp. Only choosePowerUp changes its arguments: it uses up milestone flags and lowers
 * magicLeft. The random choices draw from the shared generator, so the number and order of calls
 * affect later draws.
 */
#include "gameplay/FieldRules.h"

#include <cstdlib>

#include "board/BoardRules.h"

namespace FieldRules {

float loseLineY(float visibleHeight, float originY, float bearHeight, float R) {
    const float D = R + R;
    float margin = bearHeight * 0.5f;
    margin = margin + 174.0f;
    margin = margin + D;
    const float rows = (visibleHeight - margin) / D;
    // Truncating puts the line a whole number of rows below the top. With height 960, origin 0,
    // bear 100 and R = 32, the margin is 288, rows is 10.5, q is 10 and the line is at 960 - 640 =
    // 320.
    const int q = static_cast<int>(rows);
    const float top = originY + visibleHeight;
    return top - static_cast<float>(q) * D;
}

Warning warningFor(float y, float loseY, bool lost, bool won) {
    Warning w;
    w.danger = y <= loseY + 200.0f;
    w.critical = (lost && won) ? false : y <= loseY + 130.0f;
    return w;
}

bool lowestOccupied(const Gameplay::FieldView& v, RowCol& out) {
    // Higher row numbers lie lower on the field, so the first hit from the end is the lowest row.
    for (int r = Gameplay::kRows - 1; r >= 0; --r) {
        for (int c = 0; c < Gameplay::kCols; ++c) {
            if (v.occupied(r, c)) {
                out = RowCol(r, c);
                return true;
            }
        }
    }
    return false;
}

Advance fieldAdvance(bool playActive, bool won, int gameMode, bool fieldHasBubble, int runningMoves,
                     int lowestVisibleRow) {
    if (!playActive || won || (gameMode != 1 && gameMode != 4)) return Advance::None;
    if (fieldHasBubble) {
        // A field with bubbles advances only once no moves are running and the lowest visible row
        // is 2 or less.
        if (runningMoves > 0 || lowestVisibleRow > 2) return Advance::None;
        return gameMode == 4 ? Advance::DropSameRow : Advance::Drop3Rows;
    }
    return gameMode == 4 ? Advance::AddNewLine : Advance::None;
}

bool emptyFieldWins(int gameMode) {
    return gameMode == 0 || gameMode == 1;
}

bool landingDropDue(int gameMode, int shotCount) {
    // True for shotCount 6, 13, 20 and so on.
    return (gameMode == 0 || gameMode == 1) && (shotCount + 1) % 7 == 0;
}

namespace {

// trunc((1 - (lrand48() & 0x7fff) / 32767) x n), single precision.
int drawAmong(int n) {
    return static_cast<int>(BUBBLERandomFloat(0, 1) * static_cast<float>(n));
}

}  // namespace

int chooseNewColour(const std::array<int, Gameplay::kPlainColours>& counts) {
    bool any = false;
    for (int c : counts) any = any || c > 0;
    // Without this exit the loop below would never end, since no draw could find a colour with a
    // count above 0.
    if (!any) return green;
    for (;;) {
        const int k = drawAmong(Gameplay::kPlainColours);
        // The draw can reach 1.0 and give 7, which would index past the counts.
        if (k >= Gameplay::kPlainColours) continue;
        if (counts[k] > 0) return k;
    }
}

int randomPowerUpKind() {
    return rainbowProp + static_cast<int>(lrand48() % 3);
}

PowerUpChoice choosePowerUp(int scoreProgress, bool (&milestoneFlags)[5], int& magicLeft, bool danger,
                            const std::array<int, Gameplay::kPlainColours>& counts) {
    PowerUpChoice choice;
    for (int i = 0; i < 5; ++i) {
        // The test is strict, so exactly 5000 does not count. One call uses one milestone: at 7500
        // with all flags set, three calls in turn clear 5000, 6000 and 7000.
        if (milestoneFlags[i] && scoreProgress > kMilestones[i]) {
            milestoneFlags[i] = false;
            --magicLeft;
            choice.powerUp = true;
            choice.kind = randomPowerUpKind();
            return choice;
        }
    }
    if (danger && magicLeft > 0 && drawAmong(3) <= 2) {
        --magicLeft;
        choice.powerUp = true;
        choice.kind = randomPowerUpKind();
        return choice;
    }
    choice.kind = chooseNewColour(counts);
    return choice;
}

int startingMagic(int targetScore) {
    // Integer division drops the remainder: a target of 8900 gives 3 + 3 = 6.
    return (targetScore - 5000) / 1000 + 3;
}

}  // namespace FieldRules
