#include "gameplay/FieldRules.h"

#include <cstdlib>

#include "level/PaoPaoType.h"

namespace FieldRules {

namespace {
float unitDraw() {
    return 1.0f - float(lrand48() & 0x7fff) / 32767.0f;
}
}  // namespace

int newColour(const BoardRules::ColourCounts& counts) {
    if (counts.allZero()) return green;
    for (;;) {
        const int k = int(unitDraw() * 7.0f);
        if (k == 7) continue;
        if (counts.of(k) > 0) return k;
    }
}

int randomPowerUpKind() {
    const int k = int(unitDraw() * 3.0f);
    if (k == 0) return rainbowProp;
    if (k == 1) return bombProp;
    return blackHoleProp;
}

MagicChoice chooseScoreModeBubble(int scoreProgress, bool danger, int& magicLeft,
                                  std::array<bool, 5>& milestoneFlags) {
    static const int kMilestones[5] = {5000, 6000, 7000, 8000, 10000};
    MagicChoice c;
    for (int i = 0; i < 5; ++i) {
        if (milestoneFlags[std::size_t(i)] && scoreProgress > kMilestones[i]) {
            milestoneFlags[std::size_t(i)] = false;
            --magicLeft;
            c.powerUp = true;
            return c;
        }
    }
    if (danger && magicLeft > 0) {
        const int k = int(unitDraw() * 3.0f);
        if (k <= 2) {
            --magicLeft;
            c.powerUp = true;
        }
    }
    return c;
}

float loseLineY(float originY, float visibleHeight, float bearHeight, float radius) {
    const float D = radius + radius;
    const int q = int((visibleHeight - (bearHeight * 0.5f + 174 + D)) / D);
    return (originY + visibleHeight) - float(q) * D;
}

Warning warningFor(float y, float loseLine, bool lost, bool won) {
    Warning w;
    w.danger = y <= loseLine + 200;
    w.critical = (lost && won) ? false : y <= loseLine + 130;
    return w;
}

}  // namespace FieldRules
