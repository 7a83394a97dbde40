// The per-frame step: shots in flight, their collisions with the field and the ceiling
// row, the landing and snap with the neighbours' wobble, the special reactions of ice and
// colour water, and the periodic and automatic advances of the field.
#include <cmath>

#include "gameplay/PanelLayer.h"
#include "gameplay/ShotRules.h"
#include "persistence/BUBBLESoundMapping.h"
#include "pond/action.h"

using namespace pond;

void PanelLayer::update(float) {
    if (lost || won) return;
    bool anyShot = false;
    for (int i = 0; i < kFlyingSlots; ++i) {
        BubbleRef shot = flyingSlots[std::size_t(i)];
        if (!shot) continue;
        anyShot = true;
        flyPaoPaoUpdate(shot.get(), i);
    }
    if (!anyShot && rowDropDue) {
        rowDropDue = false;
        board->dropAllPaoPaoRow(0.1f, false);
        dropAllPaoPaoRowDown(0.1f, false, 1);
    }
    checkVisableRow();
    updateAddGold();
    if (board->playActive && checkisGameWin()) {
        won = true;
        board->playActive = false;
        PreGameWinAction();
    }
    if (isplayGameOver()) transformToGameOver();
    isSoonGameOver();
    if (lineShown) {
        if (danger)
            rightOffOver();
        else
            removeLine();
    }
    if (gameMode == 4 && !won && board->scoreProgress >= board->targetScore) {
        won = true;
        board->scoreProgress = 0;
        PreGameWinAction();
    }
}

bool PanelLayer::isCollisionWithBorder(PaoPao* shot) const {
    return ShotRules::hitsWall(shot->getPositionX(), visibleOrigin.x, visibleSize.width, radius());
}

bool PanelLayer::getFlyPaoPaoNull(int slot) const {
    return slot >= 0 && slot < kFlyingSlots && !flyingSlots[std::size_t(slot)];
}

void PanelLayer::setFlyPaoPaoNull(int slot) {
    if (slot >= 0 && slot < kFlyingSlots) flyingSlots[std::size_t(slot)].reset();
}

void PanelLayer::flyPaoPaoUpdate(PaoPao* shot, int slot) {
    // A shot released while still sliding into the launcher leaves that move behind.
    shot->stopAllActions();
    Vec2 n = shot->getRealNormal();
    if (isCollisionWithBorder(shot)) {
        n.x = -n.x;
        shot->setRealNormal(n);
    }
    const Vec2 p0 = shot->getPosition();
    for (int i = 1; i <= ShotRules::kSubSteps; ++i) {
        shot->setPosition(p0 + n * (ShotRules::kStep * float(i)));
        if (isCollisionWithBorder(shot)) return;  // the bounce comes at the next frame
        collisionList_.assign(board->activeBubbles.begin(), board->activeBubbles.end());
        const bool landed = isCollision(collisionList_, shot, slot);
        collisionList_.clear();
        if (landed) {
            landShot(shot, slot, p0, n);
            return;
        }
        if (!flyingSlots[std::size_t(slot)]) return;  // lost off the field
    }
}

bool PanelLayer::isCollision(const std::vector<BubbleRef>& list, PaoPao* shot, int slot) {
    const float R = radius();
    const Utility& grid = *board->utility;
    auto loseShot = [&] {
        BubbleRef keep = shot;
        shot->removeFromParent();
        setFlyPaoPaoNull(slot);
    };
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        PaoPao* b = it->get();
        if (shot->getPositionY() > visibleOrigin.y + visibleSize.height) {
            loseShot();
            return false;
        }
        const int row = b->getRowIndex(), col = b->getColIndex();
        // A bubble cleared earlier in this test (water, a fall) is no longer there to hit.
        if (!HexGrid::isValidCell(row, col) || board->cells[row][col].get() != b) continue;
        const Vec2 c = grid.getPosByRowAndCol(row, col, board->evenRowsShifted, board->rowsDropped);
        if (!ShotRules::nearCell(c, R, shot->getPosition())) continue;
        hitPos = b->getPosition();
        hitBubble = b;
        playSound(SOUND_BUBBLE_BALL);
        const int kind = b->getType();
        if (kind == water) {
            WaterClearBubble(b);
            FallBubble(checkFallBubble());
        } else if (kind == coinwater) {
            movetoGold(b->getPosition(), goldTarget());
            WaterClearBubble(b);
            FallBubble(checkFallBubble());
        } else if (shot->getType() == blackHoleProp) {
            WaterClearBubble(b);
            FallBubble(checkFallBubble());
        } else if (kind == heart) {
            WaterClearBubble(b);
        } else {
            return true;
        }
    }
    float T = 0;
    for (auto it = board->ceilingList.rbegin(); it != board->ceilingList.rend(); ++it) {
        PaoPao* k = it->get();
        T = k->getPositionY() + 4 * R;
        if (shot->getPositionY() < k->getPositionY() - 2 * R) break;
        if (ShotRules::touching(k->getPosition(), R, shot->getPosition(), R)) {
            hitPos = k->getPosition();
            hitBubble = k;
            return true;
        }
    }
    const float x = shot->getPositionX(), y = shot->getPositionY();
    if (y > T || x < visibleOrigin.x - 4 * R || x > visibleOrigin.x + visibleSize.width + 4 * R) {
        loseShot();
        return false;
    }
    return false;
}

void PanelLayer::landShot(PaoPao* shot, int slot, const Vec2& p0, const Vec2& n) {
    BubbleRef keep = shot;
    const float R = radius();
    const Vec2 toHit = hitPos - p0;
    const float d = std::sqrt(toHit.x * toHit.x + toHit.y * toHit.y) - 2 * R;
    shot->setPosition(p0 + n * d);
    if (!adjustBubblePosition(shot)) {
        shot->removeFromParent();
        setFlyPaoPaoNull(slot);
        return;
    }
    shot->setRealNormal(Vec2(0, 0));

    PaoPao* h = hitBubble.get();
    const int shotKind = shot->getType();
    const int hitKind = h ? h->getType() : int(empty);
    if (h && (hitKind == colorwater || hitKind == iceblue)) {
        if (shotKind == rainbowProp) {
            propRainBowBubble(h);
        } else if (shotKind == bombProp) {
            propClearBubble(h);
        } else if (shotKind == blackHoleProp) {
            WaterClearBubble(shot);
        } else if (hitKind == iceblue) {
            recolourBubble(h, shotKind, shot->getStatus());
            PaoPao* effect = PaoPao::creat(shotKind, shot->getStatus());
            effect->setPosition(h->getPosition());
            board->addChild(effect, h->getLocalZOrder());
            effect->paopaoDiscoloration();
            effect->runAction(Sequence::create({DelayTime::create(0.5f), RemoveSelf::create()}));
        } else {
            const RowCol rc =
                board->utility->GetRowColByPos(h->getPosition(), board->evenRowsShifted, board->rowsDropped);
            h->colorAssimilation();
            if (HexGrid::isValidCell(rc) && board->cells[rc.row][rc.col] && h->getParent() == board.get())
                board->reorderChild(h, board->cells[rc.row][rc.col]->getLocalZOrder());
            if (rc.row >= 0 && rc.row < PaoPaoLayer::kRows) {
                for (int c = 0; c < PaoPaoLayer::kCols; ++c) {
                    PaoPao* b = board->cells[rc.row][c].get();
                    if (!b) continue;
                    const int k = b->getType();
                    if (k == heart || k == coinwater || k == water) continue;
                    recolourBubble(b, shotKind, shot->getStatus());
                }
            }
        }
    } else if (shotKind == rainbowProp) {
        propRainBowBubble(h);
    } else if (shotKind == bombProp) {
        propClearBubble(h);
    } else {
        execClearBubble(shot);
        if (shotKind == blackHoleProp) WaterClearBubble(shot);
    }
    setFlyPaoPaoNull(slot);
    if (readyBubble) adjustPaoPaoType(readyBubble.get());
    if (newBubble) adjustPaoPaoType(newBubble.get());
    FallBubble(checkFallBubble());
    if (isScrollingMode() && (board->shotCount + 1) % 7 == 0) {
        board->shotCount = 0;
        board->dropAllPaoPaoRow(0.1f, false);
        dropAllPaoPaoRowDown(0.1f, false, 1);
    }
}

void PanelLayer::recolourBubble(PaoPao* b, int kind, int status) {
    board->decPaoPaoColorNum(b);
    b->setType(kind);
    b->setStatus(status);
    b->updateTexture();
    board->addPaoPaoColorNum(b);
}

bool PanelLayer::adjustBubblePosition(PaoPao* shot) {
    const Utility& grid = *board->utility;
    const RowCol at = grid.GetRowColByPos(shot->getPosition(), board->evenRowsShifted, board->rowsDropped);
    const RowCol cell = ShotRules::snapCell(
        at, [this](int r, int c) { return HexGrid::isValidCell(r, c) && !board->cells[r][c]; });
    if (cell.row < 0 || !HexGrid::isValidCell(cell)) return false;
    const Vec2 p = grid.getPosByRowAndCol(cell.row, cell.col, board->evenRowsShifted, board->rowsDropped);
    shot->setPosition(p);
    if (shot->getParent() == board.get()) board->reorderChild(shot, cell.row);
    shot->setRowColIndex(cell.row, cell.col);
    shot->setStatus(onBoard);
    board->cells[cell.row][cell.col] = shot;
    shot->stopAllActions();
    board->activeBubbles.emplace_back(shot);
    board->addPaoPaoColorNum(shot);
    runPaoPaoElasticity(p, shot, cell);
    return true;
}

void PanelLayer::runPaoPaoElasticity(const Vec2& p, PaoPao* shot, const RowCol& cell) {
    shot->runAction(Spawn::create({
        EaseElasticOut::create(MoveTo::create(0.15f, p)),
        JumpBy::create(0.07f, Vec2(0, 10), 10, 1),
        JumpBy::create(0.08f, Vec2(0, -10), 10, 1),
    }));
    RowCol centre = cell;
    if (hitBubble)
        centre = board->utility->GetRowColByPos(hitBubble->getPosition(), board->evenRowsShifted,
                                                board->rowsDropped);
    aroundPaopaoElasticity(centre.row, centre.col, board->evenRowsShifted);
    if (hitBubble) hitBubble->mildShook();
    shot->mildShook1();
}

void PanelLayer::aroundPaopaoElasticity(int row, int col, bool evenRowsShifted) {
    static thread_local std::vector<RowCol> around;
    auto each = [this](const std::vector<RowCol>& cells, void (PaoPao::*shake)()) {
        for (const RowCol& rc : cells)
            if (PaoPao* b = board->cells[rc.row][rc.col].get()) (b->*shake)();
    };
    const Utility& grid = *board->utility;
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
    PaoPao* lowest = nullptr;
    for (int r = PaoPaoLayer::kRows - 1; r >= 0 && !lowest; --r)
        for (int c = 0; c < PaoPaoLayer::kCols && !lowest; ++c) lowest = board->cells[r][c].get();
    int n = 0;
    if (lowest) {
        if (board->runningMoves > 0 || board->utility->getVisableRowNum(lowest->getPositionY()) > 2) return;
        if (gameMode == 4) {
            board->drop3RowSamePaoPao();
            n = 1;
        } else {
            board->drop3RowPaoPao();
            n = 2;
        }
    } else if (gameMode == 4) {
        board->addNewLineBubble();
        n = 1;
    } else {
        board->drop3RowPaoPao();
        n = 2;
    }
    dropAllPaoPaoRowDown(0.1f, false, n);
}

void PanelLayer::dropAllPaoPaoOneRow(float) {
    rowDropDue = true;
}

void PanelLayer::dropAllPaoPaoRowDown(float duration, bool, int n) {
    if (gameMode != 0 && gameMode != 1 && gameMode != 4) return;
    for (const RowCol& rc : lastClearedGroup) {
        if (!HexGrid::isValidCell(rc)) continue;
        if (PaoPao* b = board->removingCells[rc.row][rc.col].get()) singlePaoPaoDropAction(duration, b, n);
    }
}

void PanelLayer::singlePaoPaoDropAction(float duration, PaoPao* bubble, int n) {
    bubble->setDropNum(n);
    Vec2 target;
    if (gameMode == 4) {
        target = board->utility->getPosByRowAndCol(bubble->getRowIndex(), bubble->getColIndex(),
                                                   !board->evenRowsShifted, board->rowsDropped + n);
        bubble->isMoving = true;
        ++board->runningMoves;
    } else {
        // The board has already counted the drop: its state now gives the new place.
        target = board->utility->getPosByRowAndCol(bubble->getRowIndex(), bubble->getColIndex(),
                                                   board->evenRowsShifted, board->rowsDropped);
    }
    BubbleRef keep = bubble;
    bubble->runAction(Sequence::create(
        {MoveTo::create(duration, target), CallFunc::create([this, keep] { setActionOver(keep.get()); })}));
}

void PanelLayer::setActionOver(PaoPao* bubble) {
    const int row = bubble->getRowIndex(), col = bubble->getColIndex();
    if (gameMode == 4) {
        if (bubble->getParent() == board.get()) board->reorderChild(bubble, row);
        if (bubble->isMoving && board->runningMoves > 0) --board->runningMoves;
        bubble->isMoving = false;
        bubble->setPosition(board->utility->getPosByRowAndCol(row, col, !board->evenRowsShifted,
                                                              board->rowsDropped + bubble->getDropNum()));
    } else {
        bubble->setPosition(
            board->utility->getPosByRowAndCol(row, col, board->evenRowsShifted, board->rowsDropped));
    }
}
