// The power-up buttons and the three power-ups: loading one into the launcher, the
// rainbow and the bomb around the bubble they hit (the black hole is handled in flight).
#include <algorithm>
#include <string>

#include "board/Prop.h"
#include "gameplay/MatchRules.h"
#include "gameplay/PanelLayer.h"
#include "gameplay/PlayUiLinks.h"
#include "gameplay/PropStock.h"
#include "persistence/BUBBLEResManage.h"
#include "persistence/BUBBLESoundMapping.h"
#include "pond/action.h"

using namespace pond;

namespace {
// loadProp asks this about both launcher slots, so one loaded power-up blocks loading another.
bool isPropKind(int kind) {
    return kind == rainbowProp || kind == bombProp || kind == blackHoleProp;
}
// Any kind other than rainbow or black hole falls through to the bomb picture, so pass only a kind
// that isPropKind accepts.
BUBBLE_RES_IMG_ID litImage(int kind) {
    return kind == rainbowProp     ? IMG_PLAY_RAIN_BOW
           : kind == blackHoleProp ? IMG_PLAY_BLACK_HOLE
                                   : IMG_PLAY_BOMB;
}
BUBBLE_RES_IMG_ID darkImage(int kind) {
    return kind == rainbowProp     ? IMG_PLAY_RAIN_BOW_DARK
           : kind == blackHoleProp ? IMG_PLAY_BLACK_HOLE_DARK
                                   : IMG_PLAY_BOMB_DARK;
}
// Ties each kind to its counter: propNum1 is rainbow, propNum2 black hole and propNum3, the
// fallback, bomb. A new power-up needs its own branch here and in both picture functions.
int& stockOf(int kind) {
    return kind == rainbowProp     ? PropStock::propNum1
           : kind == blackHoleProp ? PropStock::propNum2
                                   : PropStock::propNum3;
}
}  // namespace

void PanelLayer::addPropButtons() {
    // Stocks are sampled once, while the layer is being built. A kind with no stock then gets no
    // button at all, whereas one that runs out during play keeps its button with a dark picture.
    const bool r = PropStock::propNum1 > 0, h = PropStock::propNum2 > 0, b = PropStock::propNum3 > 0;
    // Which slot each bought power-up takes depends on the combination bought.
    if (r && h && b) {
        addHoleball(0);
        addBombball(1);
        addRainBowball(2);
    } else if (r && h) {
        addHoleball(0);
        addRainBowball(1);
    } else if (r && b) {
        addBombball(0);
        addRainBowball(1);
    } else if (h && b) {
        // With these two alone the bomb takes the lower slot, the reverse of their order when all
        // three are bought.
        addBombball(0);
        addHoleball(1);
    } else if (r) {
        addRainBowball(0);
    } else if (h) {
        addHoleball(0);
    } else if (b) {
        addBombball(0);
    }
}

// Accepts a null item, because a kind that was not bought has no button to repaint.
void PanelLayer::setPropImages(MenuItemImage* item, int kind, bool lit) {
    if (!item) return;
    const char* path =
        BUBBLEResManage::sharedInstance()->getResImgPath(lit ? litImage(kind) : darkImage(kind));
    // Normal and selected states share one picture, so both must change together or a pressed
    // button would show the old one.
    item->setNormalImage(std::string(path));
    item->setSelectedImage(std::string(path));
}

// Hands back two things: the item as the return value and the count label through the reference.
// The two are created independently, so a failure of one still leaves the other on screen.
MenuItemImage* PanelLayer::addPropButton(int kind, int slot, RefPtr<LabelAtlas>& label) {
    BUBBLEResManage* res = BUBBLEResManage::sharedInstance();
    const int stock = stockOf(kind);
    const char* path = res->getResImgPath(stock > 0 ? litImage(kind) : darkImage(kind));
    // The callback runs long after this method returns, so it captures the kind by value and reads
    // stock again through loadProp instead of keeping the number read above.
    MenuItemImage* item = MenuItemImage::create(path, path, [this, kind](Ref* sender) {
        if (kind == rainbowProp)
            switchToRainBowPaoPao(sender);
        else if (kind == blackHoleProp)
            switchToHolePaoPao(sender);
        else
            switchToBombPaoPao(sender);
    });
    if (item) {
        // Slots rise 65 units each: slot 0 sits 100 above the visible bottom and slot 2 at 100 +
        // 130 = 230. The label uses the same step from 75, which keeps it 25 below its button.
        item->setPosition(visibleOrigin.x + visibleSize.width - 60, visibleOrigin.y + 100 + 65 * float(slot));
        Menu* menu = Menu::create({item});
        // With the menu at the origin, the item's position can be given in the layer's own
        // coordinates.
        menu->setPosition(0, 0);
        addChild(menu, 3);
    }
    label = LabelAtlas::create(std::to_string(stock), res->getResImgPath(IMG_PLAY_PROPS_NUM), 20, 22, '0');
    if (label) {
        label->setPosition(visibleOrigin.x + visibleSize.width - 55, visibleOrigin.y + 75 + 65 * float(slot));
        addChild(label.get(), 3);
    }
    return item;
}

void PanelLayer::addRainBowball(int slot) {
    rainbowItem = addPropButton(rainbowProp, slot, rainbowLabel);
}
void PanelLayer::addHoleball(int slot) {
    holeItem = addPropButton(blackHoleProp, slot, holeLabel);
}
void PanelLayer::addBombball(int slot) {
    bombItem = addPropButton(bombProp, slot, bombLabel);
}

void PanelLayer::switchToRainBowPaoPao(Ref*) {
    // The stock goes in by reference, so loadProp's decrement lands in PropStock itself and
    // outlives this layer.
    loadProp(rainbowProp, PropStock::propNum1, rainbowItem.get(), rainbowLabel.get());
}
void PanelLayer::switchToHolePaoPao(Ref*) {
    loadProp(blackHoleProp, PropStock::propNum2, holeItem.get(), holeLabel.get());
}
void PanelLayer::switchToBombPaoPao(Ref*) {
    loadProp(bombProp, PropStock::propNum3, bombItem.get(), bombLabel.get());
}

// Swaps the launcher's ready bubble for a power-up and takes one from stock. The refusals come
// before anything is spent: a power-up already waiting refuses silently, while the later two
// refuse after the button sound.
void PanelLayer::loadProp(int kind, int& stock, MenuItemImage* item, LabelAtlas* label) {
    if ((readyBubble && isPropKind(readyBubble->getType())) ||
        (nextBubble && isPropKind(nextBubble->getType())))
        return;
    playSound(SOUND_BUTTOM);
    // In a scrolling mode a tap before removeGoBack has set playActive is heard but costs nothing.
    if (isScrollingMode() && !board->playActive) return;
    if (stock <= 0) return;
    --stock;
    if (label) label->setString(std::to_string(stock));
    // The replaced bubble is discarded, not moved to the waiting slot. nextBubble stays as it was.
    if (readyBubble) readyBubble->removeFromParent();
    readyBubble = Prop::creat(kind, ready);
    if (readyBubble) {
        readyBubble->setPosition(cx() + 10, visibleOrigin.y + 103);
        board->addChild(readyBubble.get(), 1);
    }
    if (stock == 0) setPropImages(item, kind, false);
    // Buttons of the other kinds still in stock go dark while this one is loaded. With 2 rainbows
    // and 1 bomb, loading a rainbow leaves its button lit with 1 and darkens the bomb. Kinds
    // without stock are skipped, being dark already or having no button.
    for (int other : {rainbowProp, blackHoleProp, bombProp}) {
        if (other == kind || stockOf(other) <= 0) continue;
        MenuItemImage* o = other == rainbowProp     ? rainbowItem.get()
                           : other == blackHoleProp ? holeItem.get()
                                                    : bombItem.get();
        setPropImages(o, other, false);
    }
}

// Undoes the darkening done by loadProp. A kind whose last piece was spent fails its stock test
// and stays dark.
void PanelLayer::lightPropButtons() {
    if (PropStock::propNum1 > 0) setPropImages(rainbowItem.get(), rainbowProp, true);
    if (PropStock::propNum2 > 0) setPropImages(holeItem.get(), blackHoleProp, true);
    if (PropStock::propNum3 > 0) setPropImages(bombItem.get(), bombProp, true);
}

// Lists the cells a rainbow or bomb affects around the bubble it hit; a null hit gives an empty
// list.
PanelLayer::Cells PanelLayer::findPropClearBubble(PaoPao* hit) {
    if (!hit) return {};
    RowCol cell(hit->getRowIndex(), hit->getColIndex());
    for (const BubbleRef& k : board->ceilingList)
        if (k.get() == hit) cell.row = 0;  // a ceiling bubble counts as row 0
    MatchRules::CellList& list = scratch_->match.answer;
    MatchRules::findPropClearBubble(cell, board->evenRowsShifted, list);
    // Copied out because the scratch answer is a shared buffer that a later rule call may
    // overwrite while the caller still walks the cells.
    return Cells(list.cells, list.cells + list.count);
}

void PanelLayer::propRainBowBubble(PaoPao* hit) {
    lastClearedGroup = findPropClearBubble(hit);
    colorRainBowBubble(lastClearedGroup);
}

void PanelLayer::propClearBubble(PaoPao* hit) {
    lastClearedGroup = findPropClearBubble(hit);
    colorClearBubble(lastClearedGroup);
}

void PanelLayer::colorRainBowBubble(const Cells& cells) {
    // The batch lives until the method ends, so it spans every takeOffField call of the loop.
    PaoPaoLayer::TakeOffBatch batch(board.get());
    int k = 0;
    Vec2 first;
    for (const RowCol& rc : cells) {
        BubbleRef b = board->cellAt(rc.row, rc.col);
        // Cells without a bubble are skipped before k grows, so points follow the number of
        // bubbles cleared so far and not the position in the list.
        if (!b) continue;
        ++k;
        const int p = MatchRules::pointsFor(k);
        board->scoreProgress += p;
        if (gameMode == 4) PlayUi::setObjectProgress(objectiveHud.get(), board->scoreProgress);
        attemptScore += p;
        if (gameMode == 1 && b->getType() == heart) movetoLife(b->getPosition(), lifeTarget());
        if (k == 1) first = b->getPosition();
        // The effect is started before the bubble leaves the field, and b keeps a reference across
        // both calls.
        colorRainBowAction(b.get(), p);
        board->takeOffField(b.get(), true);
    }
    // k is now the total cleared; the position is that of the first bubble found.
    if (k > 0) removeIsGood(k, first);
}

void PanelLayer::colorRainBowAction(PaoPao* bubble, int) {
    playSound(SOUND_RAINBOW);
    bubble->colorEqual();
    // The captured reference keeps the bubble alive until the callback, 2.5 seconds later, by
    // which time the field no longer holds it.
    BubbleRef keep = bubble;
    bubble->runAction(
        Sequence::create({DelayTime::create(2.5f), FadeOut::create(0),
                          CallFunc::create([this, keep] { callbackRemoveBubbleByData(keep.get()); })}));
}

void PanelLayer::colorClearBubble(const Cells& cells) {
    clearWithWaterAction(cells, 0.05f, false);
}
