// Placeholder bodies so callers can build against the rule headers; replaced file by
// file as the rules land.
#include "gameplay/AimRules.h"
#include "gameplay/BoardView.h"
#include "gameplay/FieldRules.h"
#include "gameplay/MatchRules.h"
#include "gameplay/ShotRules.h"
#include "gameplay/TrajectoryPredictor.h"

namespace Gameplay {
void FieldView::clear() {}
// Reads as empty for any row and column, in agreement with at(), which returns null. Callers test
// the kind before they dereference the cell, so the two answers must match.
int FieldView::kindAt(int, int) const {
    return empty;
}
const FieldCell* FieldView::at(int, int) const {
    return nullptr;
}
// False means the bubble was not put down; a landing treats that like a failed snap.
bool FieldView::place(const RowCol&, int, int, void*, bool) {
    return false;
}
// The TakenBubble is left unwritten when false is returned, so callers must check the result
// before reading it.
bool FieldView::take(const RowCol&, TakenBubble*) {
    return false;
}
void FieldView::recolour(const RowCol&, int, int) {}
bool FieldView::isActive(const RowCol&) const {
    return false;
}
void FieldView::appendActive(const RowCol&) {}
void FieldView::removeActive(const RowCol&) {}
pond::Vec2 FieldView::centre(int, int) const {
    return {};
}
void FieldView::ceilingFromGrid() {}
RowCol FieldView::cellAt(const pond::Vec2&) const {
    return {};
}
// Leaves the view exactly as the caller passed it.
void fillFieldView(const PaoPaoLayer&, FieldView&) {}
}  // namespace Gameplay

namespace AimRules {
pond::Vec2 launcherPoint(const pond::Vec2&, const pond::Size&) {
    return {};
}
float rawAngle(const pond::Vec2&, const pond::Vec2&) {
    return 0;
}
// Hands the angle back unchanged, with no limit applied.
float clampAngle(float a) {
    return a;
}
// False for any angle, so no release counts as a shot.
bool releaseFires(float) {
    return false;
}
pond::Vec2 shotDirection(const pond::Vec2&, const pond::Vec2&) {
    return {};
}
// Returns the launcher point itself, whatever the angle.
pond::Vec2 touchPointForAngle(const pond::Vec2& l, float) {
    return l;
}
}  // namespace AimRules

namespace MatchRules {
bool CellList::contains(const RowCol&) const {
    return false;
}
int pointsFor(int) {
    return 0;
}
int batchPoints(int) {
    return 0;
}
// Clears the output even though nothing is found: the lists are reused, and a caller would
// otherwise act on cells from an earlier search.
void findSameBubble(const FieldView&, const RowCol&, Scratch&, CellList& out) {
    out.clear();
}
void findClearBubble(const FieldView&, const RowCol&, Scratch&, CellList& out) {
    out.clear();
}
void findPropClearBubble(const RowCol&, bool, CellList& out) {
    out.clear();
}
void checkFallBubble(const FieldView&, Scratch&, CellList& out) {
    out.clear();
}
// Zero taken agrees with the empty lists above.
int takeCells(FieldView&, const CellList&, Scratch&) {
    return 0;
}
}  // namespace MatchRules

namespace FieldRules {
// PanelLayer::initRole stores this 0 as its lose line.
float loseLineY(float, float, float, float) {
    return 0;
}
Warning warningFor(float, float, bool, bool) {
    return {};
}
// Returns false without writing the cell, so the caller's value must not be read as an answer.
bool lowestOccupied(const Gameplay::FieldView&, RowCol&) {
    return false;
}
Advance fieldAdvance(bool, bool, int, bool, int, int) {
    return Advance::None;
}
bool landingDropDue(int, int) {
    return false;
}
int chooseNewColour(const std::array<int, Gameplay::kPlainColours>&) {
    return 0;
}
// Neither the flags nor the counter passed by reference are changed.
PowerUpChoice choosePowerUp(int, bool (&)[5], int&, bool, const std::array<int, Gameplay::kPlainColours>&) {
    return {};
}
int randomPowerUpKind() {
    return 13;
}
int startingMagic(int) {
    return 0;
}
}  // namespace FieldRules

namespace ShotRules {
bool touchesWall(const pond::Vec2&, const HexGrid::GridFrame&) {
    return false;
}
bool closerThanPlusFive(const pond::Vec2&, float, const pond::Vec2&) {
    return false;
}
bool closerThanSum(const pond::Vec2&, float, const pond::Vec2&, float) {
    return false;
}
// A default result, with the shot neither moved nor turned and no event sent.
FrameResult flyFrame(FieldView&, Shot&, Scratch&, ShotEvents*) {
    return {};
}
// Reports no contact and leaves the hit untouched.
FrameOutcome collide(FieldView&, const Shot&, Scratch&, Hit&, ShotEvents*) {
    return FrameOutcome::Flying;
}
void copyActive(const FieldView&, Scratch&) {}
// Gives back the starting point, ignoring direction and distance.
pond::Vec2 pullBack(const pond::Vec2& p0, const pond::Vec2&, const pond::Vec2&, float) {
    return p0;
}
bool snapCell(const FieldView&, const pond::Vec2&, RowCol&) {
    return false;
}
// Match for any pair of kinds, power-ups included.
Reaction reactionFor(int, int) {
    return Reaction::Match;
}
// The default result is also what a landing returns when no cell could be found.
LandResult land(FieldView&, Shot&, const pond::Vec2&, const Hit&, Scratch&, ShotEvents*) {
    return {};
}
int fallCheck(FieldView&, Scratch&, ShotEvents*) {
    return 0;
}
// Falls back on the shot's own cell even when a hit is given.
RowCol wobbleCentre(const FieldView&, const Hit*, const RowCol& c) {
    return c;
}
}  // namespace ShotRules

namespace TrajectoryPredictor {
// The prediction keeps whatever the caller put in it; none of the three forms clears it.
void predictInto(Gameplay::FieldView&, int, int, const pond::Vec2&, const pond::Vec2&, ShotRules::Scratch&,
                 Prediction&, int) {}
void predictTouch(const Gameplay::FieldView&, int, int, const pond::Vec2&, const pond::Vec2&, Prediction&) {}
void predictAngle(const Gameplay::FieldView&, int, int, const pond::Vec2&, float, Prediction&) {}
}  // namespace TrajectoryPredictor
