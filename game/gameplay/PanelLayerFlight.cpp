// The per-frame step: shots in flight, their collisions with the field and the ceiling
// row, the landing and snap with the neighbours' wobble, the special reactions of ice and
// colour water, and the periodic and automatic advances of the field.
//
// The decisions are ShotRules' over a FieldView filled from the board; the events below
// mirror each of them on the bubbles (sounds, animations, points) as they happen.
#include <cmath>

#include "gameplay/BoardView.h"
#include "gameplay/FieldRules.h"
#include "gameplay/PanelLayer.h"
#include "gameplay/ShotRules.h"
#include "persistence/BUBBLESoundMapping.h"
#include "pond/action.h"

using namespace pond;

namespace {

PanelLayer::Cells cellsOf(const Gameplay::TakenBubble* batch, int n) {
    PanelLayer::Cells out;
    // n must not be negative: as a std::size_t it would become a huge number and reserve would
    // throw.
    out.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) out.push_back(batch[i].cell);
    return out;
}

}  // namespace

// What ShotRules did, shown and counted on the real bubbles. The board still holds a
// bubble when its event arrives, so the controller's procedures find it in its cell.
class PanelLayer::Events : public ShotRules::ShotEvents {
public:
    Events(PanelLayer& p, PaoPao* shot, int slot) : p_(p), shot_(shot), slot_(slot) {}

    void touched(const ShotRules::Hit& hit) override {
        p_.hitPos = hit.pos;
        // Kept for the landing, where runPaoPaoElasticity centres the wobble on this bubble.
        p_.hitBubble = static_cast<PaoPao*>(hit.ref);
        p_.playSound(SOUND_BUBBLE_BALL);
    }
    void coinTouched(const ShotRules::Hit& hit) override {
        if (auto* b = static_cast<PaoPao*>(hit.ref)) p_.movetoGold(b->getPosition(), p_.goldTarget());
    }
    void waterCleared(const RowCol& listed, const Gameplay::TakenBubble*) override {
        p_.lastClearedGroup = Cells{listed};
        p_.waterClearBubble(p_.lastClearedGroup);
    }
    void fell(const Gameplay::TakenBubble* batch, int count) override {
        // The order of the batch is kept, and FallBubble gives points and delays by that order.
        if (count > 0) p_.FallBubble(cellsOf(batch, count));
    }
    // Removes the node and frees the slot, so update finds nothing to fly there in the next frame.
    // The local reference keeps the shot valid while both of these let go of it.
    void lost() override {
        BubbleRef keep = shot_;
        shot_->removeFromParent();
        p_.setFlyPaoPaoNull(slot_);
    }
    void snapped(const Vec2&, const RowCol& cell) override { p_.snapShot(shot_, cell); }
    // Ends the shot just as lost does: it gets no cell and its slot becomes free.
    void snapFailed(const Vec2&) override {
        BubbleRef keep = shot_;
        shot_->removeFromParent();
        p_.setFlyPaoPaoNull(slot_);
    }
    void matched(const Gameplay::TakenBubble* batch, int count) override {
        // Stored first so that bubbles still popping can be moved if a row drop follows this
        // landing.
        p_.lastClearedGroup = cellsOf(batch, count);
        p_.clearBubble(p_.lastClearedGroup);
    }
    void rainbowCleared(const RowCol* listed, int n, const Gameplay::TakenBubble*, int) override {
        p_.lastClearedGroup.assign(listed, listed + n);
        p_.colorRainBowBubble(p_.lastClearedGroup);
    }
    void bombCleared(const RowCol* listed, int n, const Gameplay::TakenBubble*, int) override {
        p_.lastClearedGroup.assign(listed, listed + n);
        p_.colorClearBubble(p_.lastClearedGroup);
    }
    void iceTookColour(const ShotRules::Hit& ice, int kind) override {
        auto* h = static_cast<PaoPao*>(ice.ref);
        if (!h) return;
        // The ice is recoloured if it still sits in the cell that was hit. The colour effect below
        // is shown in either case.
        if (p_.board->cellAt(ice.cell.row, ice.cell.col) == h) p_.recolourBubble(h, kind, shot_->getStatus());
        // A short-lived copy in the shot's colour plays the change over the ice and removes itself
        // after 0.5 s.
        PaoPao* effect = PaoPao::creat(kind, shot_->getStatus());
        effect->setPosition(h->getPosition());
        p_.board->addChild(effect, h->getLocalZOrder());
        effect->paopaoDiscoloration();
        effect->runAction(Sequence::create({DelayTime::create(0.5f), RemoveSelf::create()}));
    }
    void colourWaterConverted(const ShotRules::Hit& source, int row, const RowCol* cells,
                              int count) override {
        if (auto* h = static_cast<PaoPao*>(source.ref)) {
            h->colorAssimilation();
            PaoPao* inRow = p_.board->cellAt(row, source.cell.col);
            // The source is given the drawing order of the bubble in the converted row. It may
            // have left the board by now, hence the check of its parent.
            if (inRow && h->getParent() == p_.board.get()) p_.board->reorderChild(h, inRow->getLocalZOrder());
        }
        for (int i = 0; i < count; ++i)
            if (PaoPao* b = p_.board->cellAt(cells[i].row, cells[i].col))
                p_.recolourBubble(b, shot_->getType(), shot_->getStatus());
    }

private:
    PanelLayer& p_;
    // Plain pointer: flyPaoPaoUpdate holds a reference to the shot for as long as this object
    // lives on its stack.
    PaoPao* shot_;
    int slot_;
};

// The order matters: shots fly and land first, then a waiting row drop, then the win, and the loss
// if nothing was won. Once either flag is set, later frames return here at once, and delayed
// actions carry the ending on.
void PanelLayer::update(float) {
    if (lost || won) return;
    bool anyShot = false;
    for (int i = 0; i < kFlyingSlots; ++i) {
        // Holds the shot for the whole call, since flying it may reset its own slot.
        BubbleRef shot = flyingSlots[std::size_t(i)];
        if (!shot) continue;
        anyShot = true;
        flyPaoPaoUpdate(shot.get(), i);
    }
    // A drop waits for a frame that starts with all slots empty. A shot that lands in this frame
    // still counts as flying, so the drop comes in the next frame at the earliest.
    if (!anyShot && rowDropDue) {
        rowDropDue = false;
        // The board drops first because, outside mode 4, the popping bubbles moved by the next
        // line take their new place from the row count the board has already updated.
        board->dropAllPaoPaoRow(0.1f, false);
        dropAllPaoPaoRowDown(0.1f, false, 1);
    }
    checkVisableRow();
    updateAddGold();
    if (board->playActive && checkisGameWin()) {
        won = true;
        // Ending play here keeps the win sequence from being started again.
        board->playActive = false;
        PreGameWinAction();
    }
    // A level ends once: a win in this frame leaves the loss untested, and a loss the
    // score mode's win (otherwise both result screens would come up).
    if (!won && isplayGameOver()) transformToGameOver();
    isSoonGameOver();
    if (lineShown) {
        if (danger)
            rightOffOver();
        else
            removeLine();
    }
    if (gameMode == 4 && !won && !lost && board->scoreProgress >= board->targetScore) {
        won = true;
        // Set to zero before PreGameWinAction, because the clearing it starts adds its own points
        // to scoreProgress.
        board->scoreProgress = 0;
        PreGameWinAction();
    }
}

bool PanelLayer::isCollisionWithBorder(PaoPao* shot) const {
    return ShotRules::touchesWall(shot->getPosition(), board->utility->frame());
}

// True means the slot is free. A number out of range gives false, so it is not offered as a free
// slot.
bool PanelLayer::getFlyPaoPaoNull(int slot) const {
    return slot >= 0 && slot < kFlyingSlots && !flyingSlots[std::size_t(slot)];
}

void PanelLayer::setFlyPaoPaoNull(int slot) {
    if (slot >= 0 && slot < kFlyingSlots) flyingSlots[std::size_t(slot)].reset();
}

void PanelLayer::flyPaoPaoUpdate(PaoPao* shot, int slot) {
    BubbleRef keep = shot;
    // A shot released while still sliding into the launcher leaves that move behind.
    shot->stopAllActions();
    // Filled anew for each shot, because a shot in an earlier slot may have changed the board in
    // this same frame.
    Gameplay::fillFieldView(*board, *view_);
    ShotRules::Shot s;
    s.pos = shot->getPosition();
    s.dir = shot->getRealNormal();
    s.kind = shot->getType();
    s.status = shot->getStatus();
    s.ref = shot;
    Events events(*this, shot, slot);
    const ShotRules::FrameResult r = ShotRules::flyFrame(*view_, s, *scratch_, &events);
    // The lost event has already removed the node and freed the slot, so there is nothing to write
    // back.
    if (r.outcome == ShotRules::FrameOutcome::Lost) return;
    // The flight was worked out on s, so its new place and direction must go back to the bubble,
    // also in a frame without a landing.
    shot->setPosition(s.pos);
    shot->setRealNormal(s.dir);
    if (r.outcome != ShotRules::FrameOutcome::Landed) return;
    // At the ceiling, the matching ceiling bubble becomes the hit bubble, so the wobble has a
    // centre. The index is checked before it is used on the array.
    if (r.hit.ceiling) {
        hitPos = r.hit.pos;
        if (r.hit.ceilingIndex >= 0 && r.hit.ceilingIndex < PaoPaoLayer::kCols)
            hitBubble = board->ceilingBubbles[r.hit.ceilingIndex];
    }

    // The landing: pull-back, snap, reaction, then the loaded colours and the fall check.
    const ShotRules::LandResult land = ShotRules::land(*view_, s, r.p0, r.hit, *scratch_, &events);
    if (!land.snapped) return;
    // The shot now belongs to its cell; left in the slot, it would be flown again in the next
    // frame.
    setFlyPaoPaoNull(slot);
    if (readyBubble) adjustPaoPaoType(readyBubble.get());
    if (newBubble) adjustPaoPaoType(newBubble.get());
    // Comes after the landing's reactions and works on the same view, which is not filled again in
    // between.
    ShotRules::fallCheck(*view_, *scratch_, &events);
    if (FieldRules::landingDropDue(gameMode, board->shotCount)) {
        // The count starts again with the drop. Unlike the timer's drop, this one happens at the
        // landing and does not wait for other slots to empty.
        board->shotCount = 0;
        board->dropAllPaoPaoRow(0.1f, false);
        dropAllPaoPaoRowDown(0.1f, false, 1);
    }
}

// The count must go down under the old type and up under the new one. With setType first, the new
// colour would be taken off and put back, and the old one would stay one too high.
void PanelLayer::recolourBubble(PaoPao* b, int kind, int status) {
    board->decPaoPaoColorNum(b);
    b->setType(kind);
    b->setStatus(status);
    b->updateTexture();
    board->addPaoPaoColorNum(b);
}

void PanelLayer::snapShot(PaoPao* shot, const RowCol& cell) {
    const Vec2 p =
        board->utility->getPosByRowAndCol(cell.row, cell.col, board->evenRowsShifted, board->rowsDropped);
    shot->setPosition(p);
    if (shot->getParent() == board.get()) board->reorderChild(shot, cell.row);
    // The index stored in the bubble and the board's cell must agree: the match search and
    // callbackRemoveBubbleByData find a bubble by its stored row and column.
    shot->setRowColIndex(cell.row, cell.col);
    board->setCell(cell.row, cell.col, shot);
    // Old actions stop before runPaoPaoElasticity starts the wobble; called after it, this would
    // cancel the wobble.
    shot->stopAllActions();
    board->activeBubbles.emplace_back(shot);
    board->addPaoPaoColorNum(shot);
    shot->setRealNormal(Vec2(0, 0));
    runPaoPaoElasticity(p, shot, cell);
}

bool PanelLayer::adjustBubblePosition(PaoPao* shot) {
    Gameplay::fillFieldView(*board, *view_);
    RowCol cell;
    // If no cell is found, the method returns false with the shot and the board unchanged. On
    // success the shot is just placed; matching and falling are up to the caller.
    if (!ShotRules::snapCell(*view_, shot->getPosition(), cell)) return false;
    snapShot(shot, cell);
    return true;
}

void PanelLayer::runPaoPaoElasticity(const Vec2& p, PaoPao* shot, const RowCol& cell) {
    // The two jumps move the shot by +10 and -10, so their offsets cancel out and it ends at p.
    shot->runAction(Spawn::create({
        EaseElasticOut::create(MoveTo::create(0.15f, p)),
        JumpBy::create(0.07f, Vec2(0, 10), 10, 1),
        JumpBy::create(0.08f, Vec2(0, -10), 10, 1),
    }));
    // The wobble spreads from the bubble that was hit, its cell worked out from its position.
    // Without one, the landing cell is the centre.
    RowCol centre = cell;
    if (hitBubble)
        centre = board->utility->GetRowColByPos(hitBubble->getPosition(), board->evenRowsShifted,
                                                board->rowsDropped);
    aroundPaopaoElasticity(centre.row, centre.col, board->evenRowsShifted);
    if (hitBubble) hitBubble->mildShook();
    shot->mildShook1();
}

void PanelLayer::aroundPaopaoElasticity(int row, int col, bool evenRowsShifted) {
    auto each = [this](const std::vector<RowCol>& cells, void (PaoPao::*shake)()) {
        for (const RowCol& rc : cells)
            if (PaoPao* b = board->cellAt(rc.row, rc.col)) (b->*shake)();
    };
    const Utility& grid = *board->utility;
    // One member buffer serves all three queries. It is emptied before each, so bubbles of one
    // group do not also get the next group's shake.
    std::vector<RowCol>& around = aroundBuffer_;
    around.clear();
    grid.GetAroundS(row, col, around, evenRowsShifted);
    each(around, &PaoPao::PaomildShook);
    around.clear();
    grid.GetAroundLeft(row, col, around, evenRowsShifted);
    each(around, &PaoPao::leftShook);
    around.clear();
    grid.GetAroundRight(row, col, around, evenRowsShifted);
    each(around, &PaoPao::rightShook);
}

void PanelLayer::checkVisableRow() {
    if (!board->playActive || won || (gameMode != 1 && gameMode != 4)) return;
    // The scan starts at the bottom row and ends at the first bubble it meets. With an empty field
    // lowest stays null and the visible row is given as 0.
    PaoPao* lowest = nullptr;
    for (int r = PaoPaoLayer::kRows - 1; r >= 0 && !lowest; --r)
        for (int c = 0; c < PaoPaoLayer::kCols && !lowest; ++c) lowest = board->cellAt(r, c);
    const int visibleRow = lowest ? board->utility->getVisableRowNum(lowest->getPositionY()) : 0;
    int n = 0;
    switch (FieldRules::fieldAdvance(board->playActive, won, gameMode, lowest != nullptr, board->runningMoves,
                                     visibleRow)) {
        case FieldRules::Advance::None:
            return;
        case FieldRules::Advance::Drop3Rows:
            board->drop3RowPaoPao();
            // n goes on to the popping bubbles as their drop number: 2 for this advance and 1 for
            // the other two.
            n = 2;
            break;
        case FieldRules::Advance::DropSameRow:
            board->drop3RowSamePaoPao();
            n = 1;
            break;
        case FieldRules::Advance::AddNewLine:
            board->addNewLineBubble();
            n = 1;
            break;
    }
    dropAllPaoPaoRowDown(0.1f, false, n);
}

void PanelLayer::dropAllPaoPaoOneRow(float) {
    // The timer just leaves a request, and update drops the row when no shot flies, so the field
    // does not move under a shot. Several ticks before that still make one drop.
    rowDropDue = true;
}

void PanelLayer::dropAllPaoPaoRowDown(float duration, bool, int n) {
    if (gameMode != 0 && gameMode != 1 && gameMode != 4) return;
    // Cleared bubbles are no longer in the board's cells, so they are looked up among those being
    // removed and moved along with the field. Cells whose bubble is already gone are skipped.
    for (const RowCol& rc : lastClearedGroup)
        if (PaoPao* b = board->removingAt(rc.row, rc.col)) singlePaoPaoDropAction(duration, b, n);
}

void PanelLayer::singlePaoPaoDropAction(float duration, PaoPao* bubble, int n) {
    bubble->setDropNum(n);
    if (gameMode == 4) {
        // In mode 4 the target is worked out ahead of the board's count: with rowsDropped 5 and n
        // 1 it is the place for 6 dropped rows with the opposite row shift.
        const Vec2 target = board->utility->getPosByRowAndCol(
            bubble->getRowIndex(), bubble->getColIndex(), !board->evenRowsShifted, board->rowsDropped + n);
        board->runBoardMove(bubble, MoveTo::create(duration, target),
                            [this, bubble] { setActionOver(bubble); });
        return;
    }
    // The board has already counted the drop: its state now gives the new place.
    const Vec2 target = board->utility->getPosByRowAndCol(bubble->getRowIndex(), bubble->getColIndex(),
                                                          board->evenRowsShifted, board->rowsDropped);
    BubbleRef keep = bubble;
    bubble->runAction(Sequence::create(
        {MoveTo::create(duration, target), CallFunc::create([this, keep] { setActionOver(keep.get()); })}));
}

// Sets the exact end position after the move. The formula for each mode must match the one in
// singlePaoPaoDropAction, or the bubble would jump when its move ends; mode 4 also needs the drop
// number stored there.
void PanelLayer::setActionOver(PaoPao* bubble) {
    const int row = bubble->getRowIndex(), col = bubble->getColIndex();
    if (gameMode == 4) {
        if (bubble->getParent() == board.get()) board->reorderChild(bubble, row);
        bubble->setPosition(board->utility->getPosByRowAndCol(row, col, !board->evenRowsShifted,
                                                              board->rowsDropped + bubble->getDropNum()));
    } else {
        bubble->setPosition(
            board->utility->getPosByRowAndCol(row, col, board->evenRowsShifted, board->rowsDropped));
    }
}
