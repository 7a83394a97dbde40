// One frame of a shot in flight and its landing, as plain functions over a FieldView.
// The controller fills the view from the board, calls flyFrame for each shot in slot
// order, and mirrors on its bubbles what the events report (sounds, coins, clearing and
// falling animations, points); the trajectory predictor calls the same functions with
// no events. Both therefore take the same decisions from the same data.
//
// Speeds are per frame: three sub-steps of 10 units. Distances compare squares in
// double precision of single-precision differences.
#pragma once
#include "gameplay/FieldView.h"
#include "gameplay/MatchRules.h"

namespace ShotRules {

using Gameplay::FieldView;
using Gameplay::TakenBubble;

constexpr float kStep = 10;  // units per sub-step
constexpr int kSubSteps = 3;

struct Shot {
    pond::Vec2 pos;  // the shot's node position (board space)
    pond::Vec2 dir;  // unit direction; only x ever changes (walls), (0, 0) once landed
    int kind = 0;
    int status = 0;
    void* ref = nullptr;  // the caller's bubble; the field cell holds it after the snap
};

// The bubble a collision test touched last.
struct Hit {
    bool ceiling = false;  // a hidden ceiling bubble (then `cell` is row 0, its column)
    int ceilingIndex = -1;
    RowCol cell;
    int kind = 0;         // the kind when the test looked at it
    void* ref = nullptr;  // the caller's bubble (null for a ceiling bubble)
    pond::Vec2 pos;       // its cell centre (ceiling: its position), used for the pull-back
};

// The copy of `active` one collision test walks: cell, kind and reference as they were
// when the test began, so bubbles cleared during the walk are still looked at.
struct CopyEntry {
    RowCol cell;
    int kind = 0;
    void* ref = nullptr;
};

// Cell centres of one board state: y by row, x by row parity and column, each computed
// by HexGrid::cellCentre, so every centre is bit for bit the grid's.
struct CentreTable {
    float y[Gameplay::kRows];
    float x[2][Gameplay::kCols];
    bool valid = false;
    bool evenRowsShifted = false;
    int rowsDropped = 0;
    HexGrid::GridFrame frame;
};

// Buffers reused from frame to frame (no allocation per sub-step). Own one per caller.
struct Scratch {
    CopyEntry copy[Gameplay::kCells];
    int copyCount = 0;
    CentreTable centres;
    MatchRules::Scratch match;
};

// What a frame or a landing did, for the caller to show and count. Every method has an
// empty default; batches list bubbles already taken off the view, in processing order.
class ShotEvents {
public:
    virtual ~ShotEvents() = default;
    // A field bubble within R + 5 (not the ceiling): the touch sound; hitBubble/hitPos.
    virtual void touched(const Hit&) {}
    // A coin water bubble was touched: its coin flies before its water clear.
    virtual void coinTouched(const Hit&) {}
    // A water clear of one listed cell (touch, black hole, landed black hole); `taken`
    // is null when the cell was already empty. Points 30 (the first of its batch).
    virtual void waterCleared(const RowCol& /*listed*/, const TakenBubble* /*taken*/) {}
    // The fall check's answer, taken off the view (may be empty).
    virtual void fell(const TakenBubble* /*batch*/, int /*count*/) {}
    // The shot left the field (or the screen); the caller removes it and frees the slot.
    virtual void lost() {}
    // The landing: the shot was pulled back to `pulledBack`, then snapped into `cell`
    // (or could not be: snapFailed, and nothing else happens).
    virtual void snapped(const pond::Vec2& /*pulledBack*/, const RowCol& /*cell*/) {}
    virtual void snapFailed(const pond::Vec2& /*pulledBack*/) {}
    // A matched group (3 or more, visible rows only) was cleared.
    virtual void matched(const TakenBubble* /*batch*/, int /*count*/) {}
    // A rainbow or bomb cleared the hit bubble's cell and its neighbours (`listed`, in
    // order, occupied or not; `batch` the bubbles taken).
    virtual void rainbowCleared(const RowCol* /*listed*/, int /*n*/, const TakenBubble* /*batch*/,
                                int /*count*/) {}
    virtual void bombCleared(const RowCol* /*listed*/, int /*n*/, const TakenBubble* /*batch*/,
                             int /*count*/) {}
    // An ice bubble took the shot's kind and status (no match search).
    virtual void iceTookColour(const Hit& /*ice*/, int /*kind*/) {}
    // A colour water bubble converted its row: `row`, and the cells that changed kind.
    virtual void colourWaterConverted(const Hit& /*source*/, int /*row*/, const RowCol* /*cells*/,
                                      int /*count*/) {}
};

enum class FrameOutcome {
    Flying,  // still in flight (possibly stopped at a wall for the rest of the frame)
    Landed,  // touched: call land() with the result's p0 and hit
    Lost,    // removed: off the top or the sides; the slot is free
};

struct FrameResult {
    FrameOutcome outcome = FrameOutcome::Flying;
    pond::Vec2 p0;  // the shot's position at the start of its sub-steps
    Hit hit;        // valid when Landed
};

// Wall test: x < ox + R or x > ox + w - R.
bool touchesWall(const pond::Vec2& p, const HexGrid::GridFrame& f);
// Centres closer than r1 + 5 (r2 unused) / closer than r1 + r2, squared in double.
bool closerThanPlusFive(const pond::Vec2& p1, float r1, const pond::Vec2& p2);
bool closerThanSum(const pond::Vec2& p1, float r1, const pond::Vec2& p2, float r2);

// One frame of a shot: the wall bounce, then up to three sub-steps, each placing the
// shot at p0 + dir x 10 x i, stopping at a wall, copying `active` and running the
// collision test. Touched water, coin water and hearts (and, for a black hole, every
// bubble) are cleared from the view on the way, with the fall check after all but
// hearts. The shot's position and direction are updated in place.
FrameResult flyFrame(FieldView& v, Shot& shot, Scratch& s, ShotEvents* ev = nullptr);

// The collision test of one sub-step: `active` from the back, then the ceiling row, then
// the loss tests. It walks `active` as it stood when the test began: the list itself while
// nothing changes, a copy of what is left to walk (in s.copy) from the first touch that
// clears a bubble on.
FrameOutcome collide(FieldView& v, const Shot& shot, Scratch& s, Hit& hit, ShotEvents* ev);

// The pull-back: p0 + dir x (|hitPos - p0| - 2R).
pond::Vec2 pullBack(const pond::Vec2& p0, const pond::Vec2& dir, const pond::Vec2& hitPos, float R);

// The snap: the cell under p; if taken, the cell to the right (col < 9), else the one
// below (row < 49). False when the row is above the grid, no candidate is free, or the
// chosen cell lies outside the grid.
bool snapCell(const FieldView& v, const pond::Vec2& p, RowCol& out);

// How a landing reacts, by the hit bubble's kind and the shot's kind.
enum class Reaction {
    Match,               // match search from the shot
    MatchThenBlackHole,  // a black hole: match search (never 3), then its own water clear
    Rainbow,             // clear the hit cell and its neighbours
    Bomb,
    BlackHoleSelf,   // a black hole landing next to ice / colour water
    IceTakesColour,  // the ice bubble takes the shot's kind
    ColourWaterRow,  // the colour water's row takes the shot's kind
};
Reaction reactionFor(int hitKind, int shotKind);

struct LandResult {
    bool snapped = false;
    RowCol cell;            // the shot's cell when snapped
    pond::Vec2 pulledBack;  // where the pull-back put it
    Reaction reaction = Reaction::Match;
};

// Steps 1 to 4 of a landing on the view: pull back, snap (the shot joins cells,
// `active` and the colour counts, direction (0, 0)), then the reaction. The caller then
// re-checks its loaded colours and calls fallCheck.
LandResult land(FieldView& v, Shot& shot, const pond::Vec2& p0, const Hit& hit, Scratch& s,
                ShotEvents* ev = nullptr);

// The fall check and the fall: every bubble no longer hanging is taken off the view.
int fallCheck(FieldView& v, Scratch& s, ShotEvents* ev = nullptr);

// The cell the landing wobble centres on: the hit bubble's cell (by the cell under its
// position) when there is a hit, else the shot's own cell.
RowCol wobbleCentre(const FieldView& v, const Hit* hit, const RowCol& shotCell);

}  // namespace ShotRules
