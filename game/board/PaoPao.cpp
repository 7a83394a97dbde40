/*
 * Runs one bubble through its life: it slides into the next slot, moves to the launcher, flies,
 * and finally plays a clearing animation. Each slide or flight sets a status, runs a move on the
 * node, and ends in a call-back that sets the next status, so the status tells callers which stage
 * has been reached. Moves act on the node, while breathing, wobbles and pops act on the child
 * sprite, so the two can overlap. Clearing takes away only the sprite; the node stays with its
 * parent. The sprite is still referenced after that, so animations first check that it is
 * attached.
 */
#include "board/PaoPao.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/PaoPaoLayer.h"
#include "persistence/BUBBLEResManage.h"
#include "pond/director.h"
#include "pond/label.h"
#include "pond/log.h"
#include "pond/texture.h"
#include "screens/ScreenKit.h"

using namespace pond;

namespace {

constexpr int kJumpTag = 1;  // node tag set by jumpStart; action tag stopped by jumpEnd
constexpr int kFlightTag = 3;
constexpr float kRadToDeg = 57.29578f;

// Kinds 0..15 by their image-table ids.
const BUBBLE_RES_IMG_ID kTypeImage[] = {
    IMG_PAOPAO_GREEN,
    IMG_PAOPAO_YELLOW,
    IMG_PAOPAO_BLUE,
    IMG_PAOPAO_RED,
    IMG_PAOPAO_PURPLE,
    IMG_PAOPAO_DEEPBLUE,
    IMG_PAOPAO_DEEPYELLOW,
    IMG_PAOPAO_WATER,
    IMG_PAOPAO_ICEBLUE,
    IMG_PAOPAO_COINWATER,
    IMG_PAOPAO_COLORWATER,
    IMG_PAOPAO_STONE,
    IMG_PAOPAO_HEART,
    IMG_MAGICBALLTTON_RAIN_BOW_PAOPAO,
    IMG_MAGICBALLTTON_BMOB_PAOPAO,
    IMG_MAGICBALLTTON_BLACK_HOLE_PAOPAO,
};
// Taken from the table, so the range check in imagePathForType follows any added entry. Entries
// are indexed by kind, so their order must match the kind values.
constexpr int kTypeImageCount = int(sizeof(kTypeImage) / sizeof(kTypeImage[0]));

// Also the bounds check for indexing kTypeImage in initPaoPao and updateTexture. The three kinds
// after heart have a table entry, reached through imagePathForType, but get no child sprite.
bool isPlainPicture(int type) {
    return type >= green && type <= heart;
}
// Picks the splash frames instead of the ordinary pop frames in both BubbleDispel variants.
bool splashes(int type) {
    return type == water || type == coinwater;
}

// The breathing round of a water bubble: stretch up and down, then sideways, then rest.
ActionInterval* breathingRound() {
    // Ten steps of 0.3 s and a rest of 1.5 s make a round of 4.5 s. It starts and ends at scale 1,
    // so repeating it causes no jump. ScaleTo sets absolute values, which works because the field
    // scale is on the node and not on the sprite.
    return Sequence::create({
        ScaleTo::create(0.3f, 1.0f, 1.0f),
        ScaleTo::create(0.3f, 1.0f, 1.1f),
        ScaleTo::create(0.3f, 1.0f, 1.0f),
        ScaleTo::create(0.3f, 1.0f, 0.9f),
        ScaleTo::create(0.3f, 1.0f, 1.0f),
        ScaleTo::create(0.3f, 1.0f, 1.0f),
        ScaleTo::create(0.3f, 1.1f, 1.0f),
        ScaleTo::create(0.3f, 1.0f, 1.0f),
        ScaleTo::create(0.3f, 0.9f, 1.0f),
        ScaleTo::create(0.3f, 1.0f, 1.0f),
        DelayTime::create(1.5f),
    });
}

}  // namespace

PaoPao::PaoPao() = default;
PaoPao::~PaoPao() = default;

// A node that is cleaned up or leaves the running scene never finishes its board move:
// hand the count back, or the field would wait for it for ever.
void PaoPao::cleanup() {
    Sprite::cleanup();
    // Taking a node out with clean-up can reach both this and onExit, so one removal may lead to
    // two calls unless moveBoard is null by the second. The pointer is not owning: the board must
    // still exist here.
    if (moveBoard) moveBoard->endBoardMove(this);
}

void PaoPao::onExit() {
    Sprite::onExit();
    if (moveBoard) moveBoard->endBoardMove(this);
}

PaoPao* PaoPao::creat(int type, int status) {
    auto* bubble = new PaoPao();
    // The result needs no check, since initPaoPao returns true on every path. As the bubble is
    // autoreleased, a caller that keeps it must add it to a parent or hold a reference.
    bubble->initPaoPao(type, status);
    bubble->autorelease();
    return bubble;
}

const char* PaoPao::imagePathForType(int type) {
    if (type < 0 || type >= kTypeImageCount) return nullptr;
    return BUBBLEResManage::sharedInstance()->getResImgPath(kTypeImage[type]);
}

bool PaoPao::initPaoPao(int type, int status) {
    type_ = type;
    notStone = true;
    isMoving = false;
    Director* director = Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
    // The visible rectangle and this point are fixed at creation; later slides and reset use these
    // stored values and do not ask the director again.
    readyPos = launcherPoint(visibleOrigin_, visibleSize_);
    status_ = status;

    if (isPlainPicture(type)) {
        Texture* texture = BUBBLEResManage::sharedInstance()->getResTexture(kTypeImage[type]);
        // A missing picture (already logged by the cache) still gives a sprite to animate.
        Sprite* picture = texture ? Sprite::createWithTexture(texture) : Sprite::create();
        // This reference keeps the picture alive after a clearing animation has detached it. A
        // non-null sprite_ therefore does not mean a visible one, which is why shownSprite checks
        // the parent. For kinds without a picture it stays null.
        sprite_ = picture;
        addChild(picture);
        picture->setPosition(0, 0);
    }
    setScale(fieldScale());

    // Drawn for every bubble so that the random sequence does not depend on kinds.
    if (lrand48() % 4 == 1) {
        // One draw in four breathes at once and the others wait 3 s first, so water bubbles made
        // together are not all in step. For other kinds both calls return without doing anything.
        normalAction();
    } else {
        normalActionDown();
    }
    return true;
}

// --- accessors ---------------------------------------------------------------------

Sprite* PaoPao::getPaoPaoSprite() {
    return sprite_.get();
}
int PaoPao::getStatus() {
    return status_;
}
void PaoPao::setStatus(int status) {
    status_ = status;
}
bool PaoPao::getisNoStonePaoPao() {
    return notStone;
}
int PaoPao::getType() {
    return type_;
}
void PaoPao::setType(int type) {
    type_ = type;
}
int PaoPao::getDropNum() {
    return dropNum_;
}
void PaoPao::setDropNum(int n) {
    dropNum_ = n;
}
int PaoPao::getRowIndex() {
    return rowIndex_;
}
void PaoPao::setRowIndex(int row) {
    rowIndex_ = row;
}
int PaoPao::getColIndex() {
    return colIndex_;
}
void PaoPao::setColIndex(int col) {
    colIndex_ = col;
}
void PaoPao::setRowColIndex(int row, int col) {
    rowIndex_ = row;
    colIndex_ = col;
}
Vec2 PaoPao::getRealNormal() {
    return realNormal;
}
void PaoPao::setRealNormal(const Vec2& n) {
    realNormal = n;
}

// --- launcher area -------------------------------------------------------------------

Vec2 PaoPao::launcherPoint(const Vec2& origin, const Size& size) {
    // On a 480 x 800 area with origin (0, 0) the launcher is at (250, 103), the next slot at (60,
    // 103) and the entry point at (-10, 103), just outside the left edge.
    return Vec2(size.width * 0.5f + origin.x + 10, origin.y + 103);
}

Vec2 PaoPao::nextSlotPoint(const Vec2& origin, const Size& size) {
    return Vec2(size.width * 0.5f + origin.x - 180, origin.y + 103);
}

Vec2 PaoPao::entryPoint(const Vec2& origin, const Size& /*size*/) {
    return Vec2(origin.x - 10, origin.y + 103);
}

void PaoPao::jumpFrom(const Vec2& entry, const Vec2& slot) {
    status_ = jumpingIn;
    setPosition(entry);
    runAction(Sequence::create({MoveTo::create(0.25f, slot), CallFunc::create([this] { jumpEnd(); })}));
    setTag(kJumpTag);
}

void PaoPao::loadInto(const Vec2& launcher) {
    status_ = loading;
    runAction(
        Sequence::create({MoveTo::create(0.3f, launcher), CallFunc::create([this] { PostPaoPaoEnd(); })}));
}

void PaoPao::finishLoad(const Vec2& launcher) {
    // Stops every action on the node, including a slide still under way, so calling PostPaoPaoEnd
    // early completes the load at once. Actions on the child sprite, such as breathing, carry on.
    stopAllActions();
    setPosition(launcher);
    status_ = ready;
}

// Puts a resting bubble back in its place. Any status other than waiting or ready is left alone,
// so a reset does not disturb a bubble that is sliding or flying.
void PaoPao::placeForStatus(const Vec2& slot, const Vec2& launcher) {
    if (status_ == waiting) {
        setPosition(slot);
        setVisible(true);
    } else if (status_ == ready) {
        setPosition(launcher);
        setVisible(true);
    }
}

void PaoPao::jumpStart() {
    jumpFrom(entryPoint(visibleOrigin_, visibleSize_), nextSlotPoint(visibleOrigin_, visibleSize_));
}

void PaoPao::jumpEnd() {
    status_ = waiting;
    stopActionByTag(kJumpTag);
}

void PaoPao::PostPaoPaoStart() {
    loadInto(readyPos);
}

void PaoPao::PostPaoPaoEnd() {
    finishLoad(readyPos);
}

void PaoPao::reset() {
    placeForStatus(nextSlotPoint(visibleOrigin_, visibleSize_), readyPos);
}

void PaoPao::startFlight(const Vec2& target) {
    status_ = flying;
    const Vec2 p(280, 160);
    Node* parent = getParent();
    // The start point is in the parent's coordinates but target is in world coordinates. The angle
    // is worked out with both in world space, the move with both in the parent's space; mixing
    // them would bend the path whenever the parent is moved or scaled.
    const Vec2 world = parent ? parent->convertToWorldSpace(p) : p;
    const Vec2 local = parent ? parent->convertToNodeSpace(target) : target;
    // Signed angle from straight up (0, 1) to the direction of the target.
    const Vec2 dir = target - world;
    const float angle = std::atan2(0.0f * dir.y - 1.0f * dir.x, 0.0f * dir.x + 1.0f * dir.y);
    setRotation(angle * kRadToDeg);
    setPosition(p);
    setVisible(true);
    // Dividing by 3000 gives a constant speed: 600 units take 0.2 s and 1500 take 0.5 s.
    auto* flight = Sequence::create(
        {MoveTo::create(p.distance(local) / 3000.0f, local), CallFunc::create([this] { flyToEnd(); })});
    // The tag lets flyToEnd stop the flight without touching other actions, and the stored
    // reference lets changeSpeed reach it.
    flight->setTag(kFlightTag);
    flightAction_ = flight;
    runAction(flight);
}

void PaoPao::flyToStart(const Vec2& target) {
    startFlight(target);
}

// Runs when the flight arrives, or earlier if called directly. It does not move the bubble to the
// target, so an early call leaves it where it is at that moment.
void PaoPao::flyToEnd() {
    stopActionByTag(kFlightTag);
    setVisible(true);
    status_ = flown;
}

void PaoPao::changeSpeed() {
    // Each call halves the duration again: 0.4 s becomes 0.2 s, then 0.1 s. Before the first
    // flight there is no action and nothing happens.
    if (flightAction_) flightAction_->setDuration(flightAction_->getDuration() * 0.5f);
}

void PaoPao::PaoPaoMove(const Vec2& p) {
    // Sets neither isMoving nor moveBoard; a caller that wants this move counted by the board has
    // to do so itself.
    runAction(MoveTo::create(0.3f, p));
}

void PaoPao::shootPrps() {}

// --- pictures and animations --------------------------------------------------------------

void PaoPao::callbackRemoveBubble(Node* node) {
    // The parent check makes a second call for the same node harmless, for example when two
    // animations on one picture both end in a removal.
    if (node && node->getParent() == this) removeChild(node, true);
}

// The call-back runs on a child's action, which may outlive the bubble's last other
// owner: it keeps the bubble alive until it has run.
FiniteTimeAction* PaoPao::removeCallback() {
    RefPtr<PaoPao> self(this);
    return CallFuncN::create([self](Node* n) { self->callbackRemoveBubble(n); });
}

// A node already taken off this bubble is left alone: its actions would wait for ever
// and keep the bubble alive through the removal call-back.
bool PaoPao::isShown(const Node* node) const {
    return node && node->getParent() == this;
}

Sprite* PaoPao::shownSprite() const {
    return isShown(sprite_.get()) ? sprite_.get() : nullptr;
}

// The caller has already built anim by the time the check fails; it is then simply not run.
void PaoPao::playThenRemove(Node* node, FiniteTimeAction* anim) {
    if (!isShown(node)) return;
    node->runAction(Sequence::create({anim, removeCallback()}));
}

void PaoPao::removeAfter(Node* node, float delay) {
    if (!isShown(node)) return;
    node->runAction(Sequence::create({DelayTime::create(delay), removeCallback()}));
}

void PaoPao::updateTexture() {
    // Swaps the texture on the existing sprite only. A bubble created without a picture stays
    // without one even after setType gives it a plain kind, and an idle animation already running
    // goes on.
    if (!isPlainPicture(type_) || !sprite_) return;
    if (Texture* t = BUBBLEResManage::sharedInstance()->getResTexture(kTypeImage[type_]))
        sprite_->setTexture(t);
}

void PaoPao::normalAction() {
    Sprite* s = shownSprite();
    if (type_ != water || !s) return;
    s->runAction(RepeatForever::create(breathingRound()));
}

void PaoPao::normalActionDown() {
    Sprite* s = shownSprite();
    if (type_ != water || !s) return;
    // The wait is inside the repeated sequence, so each round lasts 3 + 4.5 = 7.5 s.
    s->runAction(RepeatForever::create(Sequence::create({DelayTime::create(3.0f), breathingRound()})));
}

void PaoPao::BubbleDispel() {
    Sprite* s = shownSprite();
    if (!s) return;
    if (splashes(type_)) {
        playThenRemove(s, ScreenKit::frameAnimation("image_iphone/paopaodispel/gameover_%d.png", 0, 3, 0.1f));
    } else {
        playThenRemove(s, ScreenKit::frameAnimation("image_iphone/paopaodispel/paopao/paopao_dispel_%d.png",
                                                    0, 4, 0.1f));
    }
}

void PaoPao::BubbleDispel1(float delay, int points) {
    if (Sprite* s = shownSprite()) {
        if (splashes(type_)) {
            playThenRemove(
                s, ScreenKit::frameAnimation("image_iphone/paopaodispel/gameover_%d.png", 0, 3, 0.1f));
        } else {
            playThenRemove(s, Sequence::create({DelayTime::create(delay + 0.02f),
                                                ScreenKit::frameAnimation(
                                                    "image_iphone/paopaodispel/paopao/paopao_dispel_%d.png",
                                                    0, 4, 0.07f)}));
        }
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%d", points);
    LabelBMFont* label = LabelBMFont::create(text, "font/clear_num.fnt");
    if (!label) return;  // the font is missing: the pop still plays
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    // A detached sprite still knows its position, so the label lands where the picture was.
    label->setPosition(sprite_ ? sprite_->getPosition() : Vec2());
    // Starting from 0 is what makes the ScaleTo below grow the label. It is full size at 0.5 s,
    // holds until 0.9 s, then rises and fades, and is removed at 1.6 s.
    label->setScale(0);
    addChild(label, 2);
    label->runAction(Sequence::create({
        Spawn::create({FadeIn::create(0.5f), ScaleTo::create(0.5f, 1.0f)}),
        DelayTime::create(0.4f),
        Spawn::create({MoveBy::create(0.7f, Vec2(0, 10)), FadeOut::create(0.7f)}),
        removeCallback(),
    }));
}

void PaoPao::colorEqual() {
    if (Texture* t = BUBBLEResManage::sharedInstance()->getResTexture(IMG_BUBBLECOLOR_RAINBOW_EFFECT0)) {
        Sprite* effect = Sprite::createWithTexture(t);
        addChild(effect);
        effect->runAction(FadeOut::create(0.6f));
    }
    // The picture starts to fade 0.3 s after the effect and is removed at 0.9 s. When it is
    // already detached, playThenRemove does nothing.
    playThenRemove(sprite_.get(), Sequence::create({DelayTime::create(0.3f), FadeOut::create(0.6f)}));
}

void PaoPao::colorAssimilation() {
    // Tests the current kind, so this has to be called before setType turns the bubble into
    // another one.
    if (type_ != colorwater) return;
    const Vec2 at = sprite_ ? sprite_->getPosition() : Vec2();
    BUBBLEResManage* res = BUBBLEResManage::sharedInstance();
    if (Texture* t = res->getResTexture(IMG_BUBBLECOLOR_COLOR_COLOR_APERTURE_0)) {
        Sprite* ring = Sprite::createWithTexture(t);
        ring->setPosition(at);
        // Must come before playThenRemove, which ignores a node that is not yet a child of this
        // bubble.
        addChild(ring);
        playThenRemove(ring, ScreenKit::frameAnimation("image_iphone/bubbleColor/color/color_aperture_%d.png",
                                                       0, 8, 0.1f));
    }
    if (Texture* t = res->getResTexture(IMG_BUBBLECOLOR_COLOR_COLOR_LINE_0)) {
        Sprite* beam = Sprite::createWithTexture(t);
        // Centred on the screen at the bubble's height (the beam is the bubble's child).
        beam->setPosition(visibleSize_.width * 0.5f - getPositionX(), at.y - 10);
        addChild(beam);
        playThenRemove(
            beam, ScreenKit::frameAnimation("image_iphone/bubbleColor/color/color_line_%d.png", 0, 8, 0.1f));
    }
}

void PaoPao::paopaoDiscoloration() {
    // Uses the splash frames whatever the kind is, unlike BubbleDispel, and leaves the node in
    // place without a picture.
    playThenRemove(sprite_.get(),
                   ScreenKit::frameAnimation("image_iphone/paopaodispel/gameover_%d.png", 0, 3, 0.1f));
}

void PaoPao::shake(const Vec2& first, float duration) {
    Sprite* s = shownSprite();
    if (type_ == stone || !s) return;
    // The second move is the exact opposite of the first, so the picture returns to its start
    // after twice the duration: 0.3 s for 0.15. Moving the sprite leaves the node's position, and
    // so any board move, unaffected.
    s->runAction(Sequence::create({MoveBy::create(duration, first), MoveBy::create(duration, -first)}));
}

void PaoPao::rightShook() {
    shake(Vec2(2, 3), 0.15f);
}
void PaoPao::leftShook() {
    shake(Vec2(-2, 3), 0.15f);
}
void PaoPao::mildShook() {
    shake(Vec2(0, 7), 0.15f);
}
void PaoPao::PaomildShook() {
    shake(Vec2(0, 2), 0.15f);
}
void PaoPao::mildShook1() {
    // Unlike the other wobbles this one goes down first, and it is slower: 0.4 s there and back.
    shake(Vec2(0, -3), 0.2f);
}
