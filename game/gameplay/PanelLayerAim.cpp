// Aiming, the release of a shot, the choice of the bubbles that replace it, keeping
// loaded colours valid, and the swap of the ready and next bubbles.
#include <cmath>
#include <cstdlib>

#include "board/BoardRules.h"
#include "board/Prop.h"
#include "gameplay/AimRules.h"
#include "gameplay/FieldRules.h"
#include "gameplay/PanelLayer.h"
#include "gameplay/PlayUiLinks.h"
#include "persistence/BUBBLEResManage.h"
#include "persistence/BUBBLESoundMapping.h"
#include "pond/action.h"
#include "pond/menu.h"

using namespace pond;

namespace {
bool isPropKind(int kind) {
    return kind == rainbowProp || kind == bombProp || kind == blackHoleProp;
}
}  // namespace

float PanelLayer::setArrowLineAngle(const Vec2& pos) {
    const float a = AimRules::clampAngle(AimRules::rawAngle(launcherPos, pos));
    if (guide) {
        guide->setVisible(true);
        guide->setRotation(a);
    }
    return a;
}

bool PanelLayer::touchBegan(const Vec2& pos) {
    unschedule("sleepRole");
    // Aiming ends with the level: the score mode keeps playActive through its win.
    if (lost || won || !board->playActive) return false;
    if (readyBubble && guide) {
        guide->setVisible(true);
        guide->fadeinAction();
        guide->setPaoPaoType(readyBubble->getType());
    }
    const float a = setArrowLineAngle(pos);
    PlayUi::roleSwivel(role.get(), int(a));
    return true;
}

void PanelLayer::touchMoved(const Vec2& pos) {
    if (guide) guide->fadeinAction();
    const float a = setArrowLineAngle(pos);
    PlayUi::roleSwivel(role.get(), int(a));
}

void PanelLayer::touchUpEnd(const Vec2& pos) {
    if (guide) guide->fadeoutAction();
    playSound(SOUND_BUBBLE_SHOOT);
    const float a = AimRules::rawAngle(launcherPos, pos);
    // A finger still down when the level ended fires nothing: no shot would ever move.
    if (lost || won || !AimRules::releaseFires(a)) return;
    PlayUi::roleSwivel(role.get(), int(a));
    int slot = -1;
    for (int i = 0; i < kFlyingSlots; ++i) {
        if (!flyingSlots[std::size_t(i)]) {
            slot = i;
            break;
        }
    }
    if (slot < 0 || !readyBubble) return;

    PaoPao* shot = readyBubble.get();
    flyingSlots[std::size_t(slot)] = shot;
    shot->setPosition(launcherPos);
    shot->setRealNormal(AimRules::shotDirection(launcherPos, pos));
    if (shot->getType() == blackHoleProp) playSound(SOUND_HOLE);
    playSound(SOUND_BUBBLE_SHOOT);

    schedule([this](float dt) { sleepRole(dt); }, 2.0f, "sleepRole");
    PlayUi::roleDumpDrop(role.get());

    readyBubble = nextBubble;
    nextBubble.reset();
    if (readyBubble) {
        readyBubble->setPosition(cx() - 245, visibleOrigin.y + 103);
        readyBubble->PostPaoPaoStart();
    }
    lightPropButtons();

    if (magicLeft > 0) {
        newBubble = isCreatePropPaoPao();
    } else {
        lastNewKind = getNewPaoPaoType();
        newBubble = PaoPao::creat(lastNewKind, created);
    }
    newBubble->jumpStart();
    board->addChild(newBubble.get(), 1);
    nextBubble = newBubble;
    ++board->shotCount;
}

int PanelLayer::getNewPaoPaoType() {
    return FieldRules::chooseNewColour(board->colourCount.count);
}

int PanelLayer::isGetRandomMagicPaoPao() {
    return FieldRules::randomPowerUpKind();
}

PaoPao* PanelLayer::isCreatePropPaoPao() {
    const FieldRules::PowerUpChoice choice = FieldRules::choosePowerUp(
        board->scoreProgress, milestoneFlags, magicLeft, danger, board->colourCount.count);
    lastNewKind = choice.kind;
    PaoPao* b = choice.powerUp ? Prop::creat(choice.kind, created) : nullptr;
    return b ? b : PaoPao::creat(choice.kind, created);
}

void PanelLayer::adjustPaoPaoType(PaoPao* bubble) {
    if (!bubble) return;
    const int kind = bubble->getType();
    if (kind < 0 || kind > 6 || board->colourCount.of(kind) > 0) return;
    bubble->setType(getNewPaoPaoType());
    bubble->updateTexture();
}

void PanelLayer::addSwapPaopao() {
    BUBBLEResManage* res = BUBBLEResManage::sharedInstance();
    swapItem = MenuItemImage::create(res->getResImgPath(IMG_PLAY_SWAP_UP),
                                     res->getResImgPath(IMG_PLAY_SWAP_DOWN), [this](Ref*) { swapPaoPao(); });
    if (!swapItem) return;
    swapItem->setPosition(cx() - 140, visibleOrigin.y + 120);
    Menu* menu = Menu::create({swapItem.get()});
    menu->setPosition(0, 0);
    addChild(menu, 3);
}

void PanelLayer::swapPaoPao() {
    if (!readyBubble || !nextBubble || isPropKind(readyBubble->getType())) return;
    playSound(SOUND_BUTTOM);
    if (swapping) return;
    swapping = true;
    // The swap also ends on the controller's own clock: a bubble fired, replaced by a
    // power-up or settling in the launcher stops its move, and with both moves stopped
    // the swap would never end and the button would stay dead for the rest of the level.
    unschedule("swapEnd");
    scheduleOnce([this](float) { moveEnd(); }, 0.17f, "swapEnd");
    // Each goes to the other's place, the launcher or the next slot. A bubble still sliding
    // into its place leaves that slide behind: moves add up, so the slide would carry it
    // past the launcher, and the other would stop where the slide had got to.
    const Vec2 readyAt = launcherPos;
    const Vec2 nextAt = PaoPao::nextSlotPoint(visibleOrigin, visibleSize);
    for (PaoPao* b : {readyBubble.get(), nextBubble.get()}) {
        b->stopAllActions();
        // The status the slide would have ended with.
        if (b->getStatus() == jumpingIn) b->setStatus(waiting);
        if (b->getStatus() == loading) b->setStatus(ready);
    }
    PaoPaoMove(nextBubble.get(), readyAt);
    PaoPaoMove(readyBubble.get(), nextAt);
    std::swap(readyBubble, nextBubble);
}

void PanelLayer::PaoPaoMove(PaoPao* bubble, const Vec2& p) {
    bubble->runAction(Sequence::create({MoveTo::create(0.17f, p), CallFunc::create([this] { moveEnd(); })}));
}

void PanelLayer::moveEnd() {
    swapping = false;
}
