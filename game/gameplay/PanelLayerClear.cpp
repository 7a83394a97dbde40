// Matching, clearing and falling: the group a landed shot joins, its clearing with
// points, pop sounds and praise, single special bubbles cleared by touch, and every
// bubble that no longer hangs from the top falling off.
#include <cstdio>

#include "board/Prop.h"
#include "gameplay/BoardView.h"
#include "gameplay/MatchRules.h"
#include "gameplay/PanelLayer.h"
#include "gameplay/PlayUiLinks.h"
#include "persistence/BUBBLEResManage.h"
#include "persistence/BUBBLESoundMapping.h"
#include "pond/action.h"
#include "pond/label.h"

using namespace pond;

namespace {

// Copies the first count cells into a vector of its own, because the source is scratch storage
// that the next search writes to again.
PanelLayer::Cells listOf(const MatchRules::CellList& l) {
    return PanelLayer::Cells(l.cells, l.cells + l.count);
}

RowCol cellOf(PaoPao* b) {
    return RowCol(b->getRowIndex(), b->getColIndex());
}

constexpr BUBBLE_RES_SOUND_ID kPopSound[6] = {SOUND_CLEARUP1, SOUND_CLEARUP2, SOUND_CLEARUP3,
                                              SOUND_CLEARUP4, SOUND_CLEARUP5, SOUND_GOOD};

}  // namespace

// The group is stored before it is cleared because dropAllPaoPaoRowDown reads lastClearedGroup
// later, to move bubbles that are still popping when the field drops.
void PanelLayer::execClearBubble(PaoPao* shot) {
    lastClearedGroup = findClearBubble(shot);
    clearBubble(lastClearedGroup);
}

PanelLayer::Cells PanelLayer::findSameBubble(PaoPao* bubble) {
    if (!bubble) return {};
    // The search reads view_ and not the board, so the view is filled again first; otherwise it
    // would judge the field as it stood at the last fill.
    Gameplay::fillFieldView(*board, *view_);
    MatchRules::findSameBubble(*view_, cellOf(bubble), scratch_->match, scratch_->match.answer);
    return listOf(scratch_->match.answer);
}

PanelLayer::Cells PanelLayer::findClearBubble(PaoPao* bubble) {
    // A null bubble gives an empty list, which clearBubble accepts: k stays 0 and no praise is
    // shown.
    if (!bubble) return {};
    Gameplay::fillFieldView(*board, *view_);
    MatchRules::findClearBubble(*view_, cellOf(bubble), scratch_->match, scratch_->match.answer);
    return listOf(scratch_->match.answer);
}

// k is the bubble's place in its group, counted from 1, and pointsFor turns that place into
// points. They are added to board->scoreProgress here; adding the returned value to attemptScore
// is left to the caller.
int PanelLayer::creditCleared(PaoPao* bubble, int k) {
    const int p = MatchRules::pointsFor(k);
    board->scoreProgress += p;
    if (gameMode == 4) PlayUi::setObjectProgress(objectiveHud.get(), board->scoreProgress);
    // In mode 1 a heart goes through movetoLife, which counts it, updates the objective display
    // and may set won.
    if (gameMode == 1 && bubble->getType() == heart) movetoLife(bubble->getPosition(), lifeTarget());
    return p;
}

void PanelLayer::clearBubble(const Cells& cells) {
    PaoPaoLayer::TakeOffBatch batch(board.get());
    // The first three steps are 0.15 s and later ones 0.05 s, so a group of five gets the delays
    // 0.2, 0.35, 0.5, 0.65 and 0.7.
    float delay = 0.2f;
    int k = 0;
    Vec2 first;
    for (const RowCol& rc : cells) {
        BubbleRef b = board->cellAt(rc.row, rc.col);
        // An empty cell is skipped before k rises, so points, delays and praise follow the bubbles
        // really found, not the length of the list.
        if (!b) continue;
        ++k;
        const int p = creditCleared(b.get(), k);
        if (b->getType() == coinwater) movetoGold(b->getPosition(), goldTarget());
        if (k == 1) first = b->getPosition();
        // The tag has to be set before PlayClearBubble, which reads it to pick the pop sound.
        b->setTag(k);
        PlayClearBubble(b.get());
        attemptScore += p;
        removeBubbleAction(b.get(), p, delay);
        board->takeOffField(b.get(), true);
        delay += k <= 3 ? 0.15f : 0.05f;
    }
    if (k > 0) removeIsGood(k, first);
}

void PanelLayer::PlayClearBubble(PaoPao* bubble) {
    const int tag = bubble->getTag();
    // Tags 1 to 6 pick entries 0 to 5 of kPopSound; from the seventh bubble of a group on, no
    // sound is scheduled. The sound waits as an action on the bubble itself, which works because
    // removeBubbleAction keeps the bubble for at least 1 s, longer than the 0.18 s wait.
    if (tag < 1 || tag > 6) return;
    const BUBBLE_RES_SOUND_ID sound = kPopSound[tag - 1];
    bubble->runAction(
        Sequence::create({DelayTime::create(0.18f), CallFunc::create([this, sound] { playSound(sound); })}));
}

// The wait before removal is delay + 1 cut to whole seconds: a delay of 0.7 gives int(1.7) = 1 s,
// and 1.2 gives 2 s. The lambda holds a reference, so the bubble still exists when the callback
// runs although it has left its cell.
void PanelLayer::removeBubbleAction(PaoPao* bubble, int points, float delay) {
    bubble->BubbleDispel1(delay, points);
    BubbleRef keep = bubble;
    bubble->runAction(
        Sequence::create({DelayTime::create(float(int(delay + 1))),
                          CallFunc::create([this, keep] { callbackRemoveBubbleByData(keep.get()); })}));
}

void PanelLayer::callbackRemoveBubbleByData(PaoPao* bubble) {
    // The slot in removingCells may hold one of the last references, so this one keeps the bubble
    // valid until removeFromParent has returned.
    BubbleRef keep = bubble;
    const int r = bubble->getRowIndex(), c = bubble->getColIndex();
    // The range check must come first because it guards the array index. The slot is emptied if it
    // still holds this very bubble; another bubble taken off the same cell since then keeps its
    // entry.
    if (HexGrid::isValidCell(r, c) && board->removingCells[r][c].get() == bubble)
        board->removingCells[r][c].reset();
    bubble->removeFromParent();
}

// Lists the cells without changing the board; the bubbles stay in place until FallBubble takes
// them off.
PanelLayer::Cells PanelLayer::checkFallBubble() {
    Gameplay::fillFieldView(*board, *view_);
    MatchRules::checkFallBubble(*view_, scratch_->match, scratch_->match.answer);
    return listOf(scratch_->match.answer);
}

void PanelLayer::FallBubble(const Cells& cells) {
    PaoPaoLayer::TakeOffBatch batch(board.get());
    // Falling bubbles form a group of their own: k starts again at 1 and the delays run 0, 0.05,
    // 0.10 and so on. Tags, pop sounds and praise belong to clearBubble and are not used here.
    float delay = 0;
    int k = 0;
    for (const RowCol& rc : cells) {
        BubbleRef b = board->cellAt(rc.row, rc.col);
        if (!b) continue;
        ++k;
        const int p = creditCleared(b.get(), k);
        attemptScore += p;
        if (b->getType() == coinwater) movetoGold(b->getPosition(), goldTarget());
        fallenThisStep_.push_back(b);
        // Also a bubble of the hidden rows (the whole field falls) leaves its cell: its
        // node goes, so it must not keep the field from being clear.
        board->takeOffField(b.get(), false);
        // The bubble has already left its cell, so the local reference b keeps it usable while its
        // type and position are read for the falling copy.
        downBubbleAction(b.get(), p, delay);
        delay += 0.05f;
    }
}

// What falls is a copy, while the bubble itself is removed at once. The copy waits for its delay,
// then sinks in 0.6 s to 20 below the lose line while fading, and removes itself.
void PanelLayer::downBubbleAction(PaoPao* bubble, int points, float delay) {
    const float y = loseLineY_ - 20;
    PaoPao* copy = PaoPao::creat(bubble->getType(), bubble->getStatus());
    copy->setPosition(bubble->getPosition());
    board->addChild(copy, bubble->getLocalZOrder());
    showDownPaoPaoScore(bubble->getPositionX(), bubble->getPositionY(), points);
    copy->runAction(Sequence::create({
        DelayTime::create(delay),
        Spawn::create({MoveTo::create(0.6f, Vec2(copy->getPositionX(), y)), FadeOut::create(0.6f)}),
        RemoveSelf::create(),
    }));
    // This has to stay last, since the lines above still read the bubble's type, status, position
    // and drawing order.
    callbackRemoveBubbleByData(bubble);
}

void PanelLayer::showDownPaoPaoScore(float x, float y, int points) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", points);
    LabelBMFont* label = LabelBMFont::create(text, "font/clear_num.fnt");
    // Without a label the points are just not shown; FallBubble has already counted them.
    if (!label) return;
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(visibleOrigin.x + x, visibleOrigin.y + y - 10);
    label->setScale(0);
    addChild(label, 2);
    // The label grows from scale 0 in 0.5 s, stays for 0.4 s, then rises by 10 and fades in 0.7 s,
    // so it is gone after 1.6 s.
    label->runAction(Sequence::create({
        Spawn::create({FadeIn::create(0.5f), ScaleTo::create(0.5f, 1)}),
        DelayTime::create(0.4f),
        Spawn::create({MoveBy::create(0.7f, Vec2(0, 10)), FadeOut::create(0.7f)}),
        RemoveSelf::create(),
    }));
}

void PanelLayer::showPaoPaoScore(float, float, int) {}

// Differs in name from waterClearBubble by the capital W alone. This one takes a bubble and
// records its cell as the last cleared group; the other takes cells and leaves lastClearedGroup to
// its caller.
void PanelLayer::WaterClearBubble(PaoPao* bubble) {
    if (!bubble) return;
    lastClearedGroup = Cells{cellOf(bubble)};
    waterClearBubble(lastClearedGroup);
}

void PanelLayer::waterClearBubble(const Cells& cells) {
    clearWithWaterAction(cells, 0.17f, true);
}

// Works like clearBubble with an even step between bubbles and an animation chosen by kind. It
// pays no coin for a coinwater bubble; for a shot's hit the coinTouched event does that. With
// intoAttempt false the points would reach scoreProgress but not attemptScore.
void PanelLayer::clearWithWaterAction(const Cells& cells, float step, bool intoAttempt) {
    PaoPaoLayer::TakeOffBatch batch(board.get());
    float delay = 0;
    int k = 0;
    Vec2 first;
    for (const RowCol& rc : cells) {
        BubbleRef b = board->cellAt(rc.row, rc.col);
        if (!b) continue;
        ++k;
        const int p = creditCleared(b.get(), k);
        if (k == 1) first = b->getPosition();
        colorRemoveWaterAction(b.get(), p, delay);
        board->takeOffField(b.get(), true);
        if (intoAttempt) attemptScore += p;
        delay += step;
    }
    if (k > 0) removeIsGood(k, first);
}

void PanelLayer::colorRemoveWaterAction(PaoPao* bubble, int points, float delay) {
    const int kind = bubble->getType();
    // Seconds until the bubble's node is removed. The water kinds and ordinary bubbles keep 1 s
    // for their own animation; the black hole, rainbow and bomb kinds set it to 0.
    float removeAfter = 1.0f;
    if (kind == water || kind == coinwater) {
        bubble->BubbleDispel();
    } else if (kind == blackHoleProp) {
        bubble->BubbleDispel();
        removeAfter = 0;
    } else if (kind == rainbowProp || kind == bombProp) {
        // The burst is played by a separate Prop node because the bubble goes without a wait and
        // could not show it. If no Prop is created, the sound and the removal still follow.
        if (Prop* burst = Prop::creat(kind, bubble->getStatus())) {
            burst->setPosition(bubble->getPosition());
            board->addChild(burst, bubble->getLocalZOrder());
            burst->BubbleDispel();
            burst->runAction(
                Sequence::create({DelayTime::create(1.0f), FadeOut::create(0), RemoveSelf::create()}));
        }
        playSound(kind == bombProp ? SOUND_BOMB : SOUND_RAINBOW);
        removeAfter = 0;
    } else {
        bubble->BubbleDispel1(delay, points);
    }
    BubbleRef keep = bubble;
    bubble->runAction(Sequence::create({DelayTime::create(removeAfter), CallFunc::create([this, keep] {
                                            callbackRemoveBubbleByData(keep.get());
                                        })}));
}

// Groups of up to three get no praise, and seven or more share the highest one. The picture
// appears at mid-screen, whatever position is passed.
void PanelLayer::removeIsGood(int count, const Vec2&) {
    BUBBLE_RES_IMG_ID id;
    if (count < 4)
        return;
    else if (count == 4)
        id = IMG_PLAY_GOOD;
    else if (count == 5)
        id = IMG_PLAY_GREAT;
    else if (count == 6)
        id = IMG_PLAY_INCREOIBLE;
    else
        id = IMG_PLAY_PERFECT;
    Texture* t = BUBBLEResManage::sharedInstance()->getResTexture(id);
    // A missing texture gives an empty sprite, so the lines below have a node to work on.
    Sprite* praise = t ? Sprite::createWithTexture(t) : Sprite::create();
    praise->setPosition(cx(), visibleOrigin.y + visibleSize.height * 0.5f);
    addChild(praise, 2);
    praise->runAction(Sequence::create({
        Spawn::create({FadeIn::create(0.5f), ScaleTo::create(0.5f, 1.8f)}),
        ScaleTo::create(0.5f, 1.0f),
        FadeOut::create(0.6f),
        RemoveSelf::create(),
    }));
}
