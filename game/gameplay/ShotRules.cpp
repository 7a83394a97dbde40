/*
 * Flies a shot through the field and settles it. flyFrame moves it in small steps and calls
 * collide at each; on Landed the caller passes the frame's p0 and hit to land, which finds a free
 * cell, places the bubble and carries out the reaction. land does not drop loose bubbles, so
 * fallCheck is a separate call after it. The field is changed directly, while the optional
 * ShotEvents only hears of it. Scratch lends its buffers to these calls, so the lists given to an
 * event must be used before the next search overwrites them.
 */
#include "gameplay/ShotRules.h"

#include <cmath>

namespace ShotRules {

using Gameplay::kCols;

// The walls are drawn in by one radius because the position is the bubble's centre. With origin 0,
// width 640 and R 20 the limits are 20 and 620; standing exactly on a limit does not touch.
bool touchesWall(const pond::Vec2& p, const HexGrid::GridFrame& f) {
    const float R = f.radius;
    const float left = f.originX + R;
    const float right = (f.originX + f.width) - R;
    return p.x < left || p.x > right;
}

namespace {

double squaredDistance(const pond::Vec2& p1, const pond::Vec2& p2) {
    // The differences are taken in float and only then widened to double for the squares. Changing
    // either precision could flip contacts that lie right on the limit.
    const float dx = p1.x - p2.x;
    const float dy = p1.y - p2.y;
    const double ddx = dx;
    const double ddy = dy;
    return ddx * ddx + ddy * ddy;
}

float lengthOf(const pond::Vec2& d) {
    float sq = d.x * d.x;
    sq = sq + d.y * d.y;
    return std::sqrt(sq);
}

// Water clear of one listed cell, reported whether or not the cell still holds a bubble.
void waterClear(FieldView& v, const RowCol& cell, ShotEvents* ev) {
    TakenBubble taken;
    const bool took = v.take(cell, &taken);
    if (ev) ev->waterCleared(cell, took ? &taken : nullptr);
}

}  // namespace

// A more forgiving contact than two full radii: with R 20 the centres must come closer than 25,
// not 40, so a shot can slip through narrow gaps. Exactly 25 is no contact.
bool closerThanPlusFive(const pond::Vec2& p1, float r1, const pond::Vec2& p2) {
    const double limit = static_cast<double>(r1 + 5.0f);
    return squaredDistance(p1, p2) < limit * limit;
}

bool closerThanSum(const pond::Vec2& p1, float r1, const pond::Vec2& p2, float r2) {
    const double limit = static_cast<double>(r1 + r2);
    return squaredDistance(p1, p2) < limit * limit;
}

namespace {

// Exact comparison is intended: the slightest change in the frame must cause the table to be
// rebuilt.
bool sameFrame(const HexGrid::GridFrame& a, const HexGrid::GridFrame& b) {
    return a.originX == b.originX && a.originY == b.originY && a.width == b.width && a.height == b.height &&
           a.radius == b.radius && a.overRowOffset == b.overRowOffset;
}

// The centre table for the view's board state, rebuilt only when that state changed.
const CentreTable& centresFor(const FieldView& v, Scratch& s) {
    CentreTable& t = s.centres;
    if (t.valid && t.evenRowsShifted == v.evenRowsShifted && t.rowsDropped == v.rowsDropped &&
        sameFrame(t.frame, v.frame))
        return t;
    // Height depends on the row alone and x on the column and the row's parity, so one column and
    // two rows are enough to describe the whole grid.
    for (int r = 0; r < Gameplay::kRows; ++r) t.y[r] = v.centre(r, 0).y;
    // Row parity p is that of e (row + 1 when evenRowsShifted): rows 0 and 1 give both.
    for (int row = 0; row < 2; ++row) {
        // With evenRowsShifted, row 0 gives e = 1 and row 1 gives e = 2, filling x[1] and then
        // x[0]. centreOf must use the same formula for e.
        const int e = v.evenRowsShifted ? row + 1 : row;
        for (int c = 0; c < kCols; ++c) t.x[e % 2][c] = v.centre(row, c).x;
    }
    t.valid = true;
    t.evenRowsShifted = v.evenRowsShifted;
    t.rowsDropped = v.rowsDropped;
    t.frame = v.frame;
    return t;
}

pond::Vec2 centreOf(const CentreTable& t, const RowCol& c) {
    const int e = t.evenRowsShifted ? c.row + 1 : c.row;
    return pond::Vec2(t.x[e % 2][c.col], t.y[c.row]);
}

// Keeps what is left of the walk (entries 0..j-1) before the first change to the field.
void keepRest(const FieldView& v, Scratch& s, int j, bool& copied) {
    // Only the first clear of a walk copies; a later copy would pick up the list as already
    // changed.
    if (copied) return;
    s.copyCount = 0;
    // The walk runs downwards, so the entries below j are those still to be visited. Kind and
    // reference are saved too, since the bubble may be gone when its turn comes.
    for (int i = 0; i < j; ++i) {
        const RowCol& c = v.active[i];
        const Gameplay::FieldCell& cell = v.cells[c.row][c.col];
        CopyEntry& e = s.copy[s.copyCount++];
        e.cell = c;
        e.kind = cell.kind;
        e.ref = cell.ref;
    }
    copied = true;
}

}  // namespace

// Tests the shot at one position, first against the active bubbles and then against the ceiling.
// Bubbles that clear on touch are removed during the walk and the shot flies on, so one call can
// clear several and still return Flying, with hit describing the last one touched.
FrameOutcome collide(FieldView& v, const Shot& shot, Scratch& s, Hit& hit, ShotEvents* ev) {
    const HexGrid::GridFrame& f = v.frame;
    const float R = f.radius;
    const float reach = R + 5.0f;
    const float screenTop = f.originY + f.height;
    const CentreTable& centres = centresFor(v, s);

    // Far in y alone is far: rows out of reach are skipped without looking further, the
    // same answer as the squared test, sooner.
    bool rowNear[Gameplay::kRows];
    for (int r = 0; r < Gameplay::kRows; ++r) rowNear[r] = std::fabs(centres.y[r] - shot.pos.y) < reach;

    bool copied = false;
    for (int j = v.activeCount - 1; j >= 0; --j) {
        if (shot.pos.y > screenTop) {
            if (ev) ev->lost();
            return FrameOutcome::Lost;
        }
        CopyEntry b;
        // Once something has been cleared, v.active no longer matches the index j, so the walk
        // goes on over the saved copy.
        if (copied) {
            b = s.copy[j];
        } else {
            b.cell = v.active[j];
        }
        if (!HexGrid::isValidCell(b.cell) || !rowNear[b.cell.row]) continue;
        // The cell centre, not the node: a bubble still moving to its cell is hit where
        // it will rest.
        const pond::Vec2 centre = centreOf(centres, b.cell);
        if (std::fabs(centre.x - shot.pos.x) >= reach || !closerThanPlusFive(centre, R, shot.pos)) continue;
        if (!copied) {
            const Gameplay::FieldCell& cell = v.cells[b.cell.row][b.cell.col];
            if (cell.kind == empty) continue;
            b.kind = cell.kind;
            b.ref = cell.ref;
        }
        hit = Hit();
        hit.cell = b.cell;
        hit.kind = b.kind;
        hit.ref = b.ref;
        hit.pos = centre;
        if (ev) ev->touched(hit);
        // Water, coin water and hearts give way to any shot, and a black hole clears whatever it
        // touches. Anything else stops the shot.
        const bool clears =
            b.kind == water || b.kind == coinwater || shot.kind == blackHoleProp || b.kind == heart;
        if (!clears) return FrameOutcome::Landed;
        // Must come before waterClear, which alters the active list that is being copied.
        keepRest(v, s, j, copied);
        if (b.kind == coinwater && ev) ev->coinTouched(hit);
        waterClear(v, b.cell, ev);
        // A heart taken by an ordinary shot triggers no fall check here; the other clears do, as
        // they may leave bubbles hanging loose.
        if (b.kind != heart || shot.kind == blackHoleProp) fallCheck(v, s, ev);
    }

    const float fourR = 4.0f * R;
    const float twoR = 2.0f * R;
    float limitY = 0;
    for (int k = v.ceilingCount - 1; k >= 0; --k) {
        const pond::Vec2& K = v.ceiling[k];
        // Set before the break so that the test after the loop has a limit even if the shot is far
        // below. With K.y 900 and R 20 the scan stops for a shot under 860, and a shot over 980
        // has passed the ceiling.
        limitY = K.y + fourR;
        if (shot.pos.y < K.y - twoR) break;
        if (closerThanSum(K, R, shot.pos, R)) {
            hit = Hit();
            hit.ceiling = true;
            hit.ceilingIndex = k;
            // A ceiling contact is expressed as row 0 with the ceiling index as its column, and as
            // kind deepblue, so that land can treat it like any other hit.
            hit.cell = RowCol(0, k);
            hit.kind = deepblue;
            hit.pos = K;
            return FrameOutcome::Landed;
        }
    }
    // Without ceiling bubbles limitY is still 0 and would mark any shot above 0 as lost, hence the
    // count test.
    const bool above = v.ceilingCount > 0 && shot.pos.y > limitY;
    const float left = f.originX - fourR;
    const float right = (f.originX + f.width) + fourR;
    if (above || shot.pos.x < left || shot.pos.x > right) {
        if (ev) ev->lost();
        return FrameOutcome::Lost;
    }
    return FrameOutcome::Flying;
}

FrameResult flyFrame(FieldView& v, Shot& shot, Scratch& s, ShotEvents* ev) {
    FrameResult result;
    pond::Vec2 n = shot.dir;
    // The bounce is split over two frames: a step that reaches a wall ends its frame there, and
    // the next frame starts by turning the direction round.
    if (touchesWall(shot.pos, v.frame)) {
        n.x = -n.x;
        shot.dir = n;
    }
    const pond::Vec2 p0 = shot.pos;
    result.p0 = p0;
    for (int i = 1; i <= kSubSteps; ++i) {
        // Each position is worked out from p0 and not from the previous step, so rounding errors
        // do not add up.
        const pond::Vec2 step = (n * kStep) * static_cast<float>(i);
        shot.pos = p0 + step;
        // The wall test comes before collide, so bubbles are not tested at a position past the
        // wall limit.
        if (touchesWall(shot.pos, v.frame)) return result;
        const FrameOutcome outcome = collide(v, shot, s, result.hit, ev);
        if (outcome != FrameOutcome::Flying) {
            result.outcome = outcome;
            return result;
        }
    }
    return result;
}

// Puts the shot where it would just touch the bubble it hit, measuring from the frame's start
// along dir, which must have length 1. From (100, 100) going straight up to a hit at (100, 200)
// with R 20, d is 100 - 40 = 60 and the result (100, 160). A start closer than 2R gives a negative
// d and moves the shot backwards.
pond::Vec2 pullBack(const pond::Vec2& p0, const pond::Vec2& dir, const pond::Vec2& hitPos, float R) {
    const float d = lengthOf(hitPos - p0) - 2.0f * R;
    return p0 + dir * d;
}

// Chooses the cell for a landed shot. If the cell under the point is taken, the next column is
// tried and then the same column one row on: (3, 4) gives way to (3, 5), then to (4, 4). out is
// written only on success.
bool snapCell(const FieldView& v, const pond::Vec2& p, RowCol& out) {
    RowCol c = v.cellAt(p);
    if (c.row < 0) return false;
    if (v.occupied(c)) {
        if (c.col < kCols - 1 && !v.occupied(c.row, c.col + 1)) {
            c.col += 1;
        } else if (c.row < Gameplay::kRows - 1 && !v.occupied(c.row + 1, c.col)) {
            c.row += 1;
        } else {
            return false;
        }
    }
    // A point beyond the grid reads as a free cell but cannot hold a bubble.
    if (!HexGrid::isValidCell(c)) return false;
    out = c;
    return true;
}

// Rainbow and bomb react alike to whatever they hit. The touched kind matters for a plain shot,
// and decides whether a black hole first makes a match or just vanishes.
Reaction reactionFor(int hitKind, int shotKind) {
    if (hitKind == colorwater || hitKind == iceblue) {
        if (shotKind == rainbowProp) return Reaction::Rainbow;
        if (shotKind == bombProp) return Reaction::Bomb;
        if (shotKind == blackHoleProp) return Reaction::BlackHoleSelf;
        return hitKind == iceblue ? Reaction::IceTakesColour : Reaction::ColourWaterRow;
    }
    if (shotKind == rainbowProp) return Reaction::Rainbow;
    if (shotKind == bombProp) return Reaction::Bomb;
    if (shotKind == blackHoleProp) return Reaction::MatchThenBlackHole;
    return Reaction::Match;
}

LandResult land(FieldView& v, Shot& shot, const pond::Vec2& p0, const Hit& hit, Scratch& s, ShotEvents* ev) {
    LandResult r;
    const float R = v.frame.radius;
    r.pulledBack = pullBack(p0, shot.dir, hit.pos, R);
    shot.pos = r.pulledBack;
    RowCol cell;
    if (!snapCell(v, r.pulledBack, cell) || !v.place(cell, shot.kind, shot.status, shot.ref, true)) {
        // On failure the shot keeps its direction and stays at the pulled-back point, and
        // r.snapped tells the caller that nothing was placed.
        if (ev) ev->snapFailed(r.pulledBack);
        return r;
    }
    r.snapped = true;
    r.cell = cell;
    shot.pos = v.centre(cell);
    shot.dir = pond::Vec2(0, 0);
    if (ev) ev->snapped(r.pulledBack, cell);

    r.reaction = reactionFor(hit.kind, shot.kind);
    MatchRules::Scratch& m = s.match;
    switch (r.reaction) {
        case Reaction::Rainbow:
        case Reaction::Bomb: {
            // Centred on the bubble that was hit, not on the cell where the shot came to rest.
            MatchRules::findPropClearBubble(hit.cell, v.evenRowsShifted, m.answer);
            // The cells are taken before the event goes out. The listener gets both the cells
            // aimed at and the n bubbles really removed, which differ where a cell was empty.
            const int n = MatchRules::takeCells(v, m.answer, m);
            if (!ev) break;
            if (r.reaction == Reaction::Rainbow)
                ev->rainbowCleared(m.answer.cells, m.answer.count, m.taken, n);
            else
                ev->bombCleared(m.answer.cells, m.answer.count, m.taken, n);
            break;
        }
        case Reaction::BlackHoleSelf:
            waterClear(v, cell, ev);
            break;
        case Reaction::IceTakesColour:
            // The touched ice bubble may have fallen earlier in this frame; only one still on
            // the field changes the field and its counts.
            if (v.kindAt(hit.cell) == iceblue && v.at(hit.cell.row, hit.cell.col)->ref == hit.ref)
                v.recolour(hit.cell, shot.kind, shot.status);
            if (ev) ev->iceTookColour(hit, shot.kind);
            break;
        case Reaction::ColourWaterRow: {
            // The row is read back from the hit position, not from hit.cell.
            const int row = v.cellAt(hit.pos).row;
            MatchRules::CellList& changed = m.answer;
            changed.clear();
            for (int c = 0; c < kCols; ++c) {
                const int k = v.kindAt(row, c);
                // Empty cells, hearts and both plain and coin water keep their kind. The touched
                // colour water is not excepted, so it takes the shot's colour along with its row.
                if (k == empty || k == heart || k == coinwater || k == water) continue;
                v.recolour(RowCol(row, c), shot.kind, shot.status);
                changed.push(RowCol(row, c));
            }
            if (ev) ev->colourWaterConverted(hit, row, changed.cells, changed.count);
            break;
        }
        case Reaction::Match:
        case Reaction::MatchThenBlackHole: {
            MatchRules::findClearBubble(v, cell, m, m.answer);
            const int n = MatchRules::takeCells(v, m.answer, m);
            if (ev) ev->matched(m.taken, n);
            // Runs after the match, so that the black hole can still take part in it. If the match
            // already removed it, the event reports the cell with no bubble taken.
            if (r.reaction == Reaction::MatchThenBlackHole) waterClear(v, cell, ev);
            break;
        }
    }
    return r;
}

// Removes the bubbles found loose and returns how many. The event is sent even when none fell, and
// the match buffers of an earlier clear are overwritten.
int fallCheck(FieldView& v, Scratch& s, ShotEvents* ev) {
    MatchRules::Scratch& m = s.match;
    MatchRules::checkFallBubble(v, m, m.answer);
    const int n = MatchRules::takeCells(v, m.answer, m);
    if (ev) ev->fell(m.taken, n);
    return n;
}

// Without a hit the wobble spreads from the shot's own cell.
RowCol wobbleCentre(const FieldView& v, const Hit* hit, const RowCol& shotCell) {
    return hit ? v.cellAt(hit->pos) : shotCell;
}

}  // namespace ShotRules
