#include "autoplay/ShotChooser.h"

#include <algorithm>
#include <cmath>

#include "board/HexGrid.h"
#include "gameplay/AimRules.h"
#include "gameplay/FieldRules.h"
#include "gameplay/TrajectoryPredictor.h"

namespace Autoplay {

namespace {

using Gameplay::FieldView;
using TrajectoryPredictor::Outcome;
using TrajectoryPredictor::Prediction;

constexpr double kWin = 10000;
constexpr double kLoss = -100000;
constexpr int kMaxAngles = 600;
constexpr int kLookAheadWidth = 3;

bool isPlain(int kind) {
    return kind >= 0 && kind < Gameplay::kPlainColours;
}

// Buffers of one choice: the field played forward, the prediction, the sweep.
struct Work {
    FieldView after;
    ShotRules::Scratch scratch;
    Prediction p;
    float angle[kMaxAngles];
    RowCol cell[kMaxAngles];
    bool lands[kMaxAngles];
    double value[kMaxAngles];
};

Work& work(int depth) {
    static thread_local Work w[2];
    return w[depth];
}

// The one prediction every choice goes through: `kind` released at `angle` from `s`.
const Prediction& predict(const Situation& s, const FieldView& start, int kind, float angle, Work& w) {
    w.after = start;
    const pond::Vec2 touch = AimRules::touchPointForAngle(s.launcher, angle);
    TrajectoryPredictor::predictInto(w.after, kind, 4 /* ready */, s.launcher,
                                     AimRules::shotDirection(s.launcher, touch), w.scratch, w.p);
    return w.p;
}

// A landing reached by leaning on a side wall: the straight line from the launcher
// would pass the landing cell by more than a bubble.
bool isBank(const Situation& s, const FieldView& f, const Prediction& p, float angle) {
    const pond::Vec2 c = f.centre(p.cell);
    const double rad = double(angle) * 3.14159265358979 / 180.0;
    const double dx = std::cos(rad), dy = -std::sin(rad);
    if (dy <= 1e-6) return true;
    const double x = double(s.launcher.x) + dx * (double(c.y) - double(s.launcher.y)) / dy;
    return std::fabs(x - double(c.x)) > double(f.frame.radius) * 1.5;
}

int kindBefore(const FieldView& before, const RowCol& c, int shotKind) {
    const int k = before.kindAt(c);
    return k == empty ? shotKind : k;
}

// How good the field is after one shot, for the situation before it.
double evaluate(const Situation& s, const FieldView& before, const FieldView& after, const Prediction& p,
                int shotKind) {
    if (p.outcome != Outcome::Landed) return -80;  // a wasted bubble
    double v = 0;
    int hearts = 0, coins = 0;
    for (int i = 0; i < p.clearedCount; ++i) {
        const int k = kindBefore(before, p.cleared[i], shotKind);
        hearts += k == heart;
        coins += k == coinwater;
    }
    for (int i = 0; i < p.fallenCount; ++i) {
        const int k = kindBefore(before, p.fallen[i], shotKind);
        hearts += k == heart;
        coins += k == coinwater;
    }
    v += 10.0 * p.clearedCount + 14.0 * p.fallenCount + 6.0 * coins;

    // Where nothing cleared, a bubble beside its own colour builds the next group.
    if (p.clearedCount == 0 && isPlain(shotKind)) {
        RowCol around[6];
        const int n = HexGrid::aroundCells(p.cell.row, p.cell.col, after.evenRowsShifted, around);
        int same = 0;
        for (int i = 0; i < n; ++i) same += after.kindAt(around[i]) == shotKind;
        v += same > 0 ? 4.0 * std::min(same, 2) : -4.0;
    }

    bool won = false;
    RowCol lowest;
    const bool anyLeft = FieldRules::lowestOccupied(after, lowest);
    if (s.gameMode == 0) {
        won = !anyLeft;
    } else if (s.gameMode == 1) {
        v += 150.0 * hearts;
        won = s.heartsLeft > 0 && hearts >= s.heartsLeft;
    } else if (s.gameMode == 4) {
        v += p.points / 8.0;
        won = s.scoreLeft > 0 && p.points >= s.scoreLeft;
    }
    if (won) return v + kWin;

    // How low the field hangs: the rows left above the lose line after any drop due.
    if (anyLeft) {
        const double pitch = HexGrid::rowPitch(after.frame.radius);
        double margin = (double(after.centre(lowest).y) - double(s.loseLineY)) / pitch;
        if (s.gameMode != 4 && FieldRules::landingDropDue(s.gameMode, s.shotCount + 1)) margin -= 1;
        if (margin <= 0.05) return v + kLoss;
        const double weight = s.gameMode == 4 ? 60 : 40;
        v -= weight / margin;
    }
    return v;
}

struct Group {
    int first = 0, last = 0;  // sweep indices
    double value = 0;
};

// Sweeps `kind` over the aim range, scores every landing and reduces the sweep to groups
// of neighbouring angles landing in one cell, each scored at its middle angle with a
// bonus for its width. Returns the number of groups written into `groups`.
int sweep(const Situation& s, const FieldView& start, int kind, float step, bool banks, Work& w,
          Group* groups, int maxGroups, int& predictions) {
    int n = 0;
    for (float a = kMinAngle; a <= kMaxAngle + 1e-4f && n < kMaxAngles; a += step, ++n) {
        const Prediction& p = predict(s, start, kind, a, w);
        ++predictions;
        w.angle[n] = a;
        w.lands[n] = p.outcome == Outcome::Landed && (banks || !isBank(s, start, p, a));
        w.cell[n] = p.cell;
        w.value[n] = w.lands[n] ? evaluate(s, start, w.after, p, kind) : -1e9;
    }
    int count = 0;
    for (int i = 0; i < n;) {
        if (!w.lands[i]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < n && w.lands[j + 1] && w.cell[j + 1] == w.cell[i]) ++j;
        if (count < maxGroups) {
            Group& g = groups[count++];
            g.first = i;
            g.last = j;
            const int mid = (i + j) / 2;
            // A cell only a sliver of angles reaches is a gamble; many are a safe target.
            const double width = double(j - i + 1) * double(step);
            g.value = w.value[mid] + 2.0 * std::min(width, 4.0) - (width < 1.0 ? 8.0 : 0.0);
        }
        i = j + 1;
    }
    return count;
}

struct Candidate {
    float angle = -90;
    bool swap = false;
    int kind = 0;
    double value = -1e18;
    RowCol cell;
};

void keepBest(Candidate* best, int width, const Candidate& c) {
    for (int i = 0; i < width; ++i) {
        if (c.value > best[i].value) {
            for (int k = width - 1; k > i; --k) best[k] = best[k - 1];
            best[i] = c;
            return;
        }
    }
}

}  // namespace

uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform() {
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::normal() {
    const double u1 = std::max(uniform(), 1e-12), u2 = uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

float casualAimError(Rng& rng) {
    const double e = rng.normal() * 2.0;
    return float(std::clamp(e, -5.0, 5.0));
}

Choice chooseShot(const Situation& s, Skill skill, Rng& rng) {
    Choice out;
    if (!s.field) return out;
    const FieldView& start = *s.field;
    const bool strong = skill == Skill::Strong;
    const float step = strong ? 0.5f : 1.0f;
    Work& w = work(0);
    static thread_local Group groups[kMaxAngles];

    constexpr int kWidth = kLookAheadWidth;
    Candidate best[kWidth];
    const int width = strong ? kWidth : 1;

    // The ready bubble.
    int ng = sweep(s, start, s.readyKind, step, strong, w, groups, kMaxAngles, out.predictions);
    for (int i = 0; i < ng; ++i) {
        Candidate c;
        c.angle = w.angle[(groups[i].first + groups[i].last) / 2];
        c.kind = s.readyKind;
        c.value = groups[i].value;
        c.cell = w.cell[groups[i].first];
        keepBest(best, width, c);
    }
    // The swapped bubble. Plain colours fly the same path whatever their colour, so only
    // the groups' middle angles are played again; a power-up gets a sweep of its own.
    if (s.canSwap && s.nextKind >= 0 && s.nextKind != s.readyKind) {
        if (isPlain(s.readyKind) && isPlain(s.nextKind)) {
            for (int i = 0; i < ng; ++i) {
                const float a = w.angle[(groups[i].first + groups[i].last) / 2];
                const double widthDeg = double(groups[i].last - groups[i].first + 1) * double(step);
                const Prediction& p = predict(s, start, s.nextKind, a, w);
                ++out.predictions;
                if (p.outcome != Outcome::Landed) continue;
                Candidate c;
                c.angle = a;
                c.swap = true;
                c.kind = s.nextKind;
                c.value = evaluate(s, start, w.after, p, s.nextKind) + 2.0 * std::min(widthDeg, 4.0) -
                          (widthDeg < 1.0 ? 8.0 : 0.0);
                c.cell = p.cell;
                keepBest(best, width, c);
            }
        } else {
            static thread_local Group swapGroups[kMaxAngles];
            const int ns =
                sweep(s, start, s.nextKind, step, strong, w, swapGroups, kMaxAngles, out.predictions);
            for (int i = 0; i < ns; ++i) {
                Candidate c;
                c.angle = w.angle[(swapGroups[i].first + swapGroups[i].last) / 2];
                c.swap = true;
                c.kind = s.nextKind;
                c.value = swapGroups[i].value;
                c.cell = w.cell[swapGroups[i].first];
                keepBest(best, width, c);
            }
        }
    }
    if (best[0].value <= -1e17) return out;

    int pick = 0;
    if (strong && best[0].value < kWin / 2) {
        // One shot ahead: the bubble that will be ready next, on each of the best fields.
        // The bubble drawn after it is unknown and never looked at.
        double bestTotal = -1e18;
        Work& w2 = work(1);
        static thread_local Group nextGroups[kMaxAngles];
        for (int i = 0; i < width; ++i) {
            if (best[i].value <= -1e17) break;
            const int following = best[i].swap ? s.readyKind : s.nextKind;
            double total = best[i].value;
            if (following >= 0 && best[i].value > kLoss / 2) {
                predict(s, start, best[i].kind, best[i].angle, w);
                ++out.predictions;
                // The sweep below plays on w2, so this field stays as the shot left it.
                const FieldView& after = w.after;
                Situation s2 = s;
                s2.field = &after;
                s2.readyKind = following;
                s2.shotCount = s.shotCount + 1;
                const int n2 =
                    sweep(s2, after, following, 1.0f, true, w2, nextGroups, kMaxAngles, out.predictions);
                double next = -80;
                for (int k = 0; k < n2; ++k) next = std::max(next, nextGroups[k].value);
                total += 0.6 * next;
            }
            if (total > bestTotal) {
                bestTotal = total;
                pick = i;
            }
        }
    }
    out.valid = true;
    out.angle = best[pick].angle;
    out.swap = best[pick].swap;
    out.value = best[pick].value;
    out.landRow = best[pick].cell.row;
    out.landCol = best[pick].cell.col;
    if (!strong) {
        out.angle = std::clamp(out.angle + casualAimError(rng), kMinAngle, kMaxAngle);
    }
    return out;
}

}  // namespace Autoplay
