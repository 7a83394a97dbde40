/*
 * Makes the three power-up bubbles and plays their effects. A power-up is two sprites of the same
 * picture, a still one and an animated glow above it. Its way from entry point to next slot,
 * launcher and flight runs through the shared bubble code, with the points worked out from the
 * current visible area at each call. When it is used up, BubbleDispel or colorEqual takes the
 * sprites apart.
 */
#include "board/Prop.h"

#include "persistence/BUBBLEResManage.h"
#include "pond/director.h"
#include "screens/ScreenKit.h"

using namespace pond;

namespace {

bool isPowerUp(int type) {
    return type == rainbowProp || type == bombProp || type == blackHoleProp;
}

BUBBLE_RES_IMG_ID pictureOf(int type) {
    switch (type) {
        case rainbowProp:
            return IMG_MAGICBALLTTON_RAIN_BOW_PAOPAO;
        case bombProp:
            return IMG_MAGICBALLTTON_BMOB_PAOPAO;
        // Only the black hole gets here, because initCell turns away other types before it asks
        // for a picture.
        default:
            return IMG_MAGICBALLTTON_BLACK_HOLE_PAOPAO;
    }
}

Vec2 currentOrigin() {
    return Director::getInstance()->getVisibleOrigin();
}
Size currentSize() {
    return Director::getInstance()->getVisibleSize();
}

}  // namespace

Prop::Prop() = default;
Prop::~Prop() = default;

Prop* Prop::creat(int type, int status) {
    auto* prop = new Prop();
    if (!prop->initCell(type, status)) {
        delete prop;
        return nullptr;
    }
    prop->autorelease();
    return prop;
}

// Returns false for a type that is no power-up before any sprite is made, and creat then deletes
// the object and returns null.
bool Prop::initCell(int type, int status) {
    type_ = type;
    status_ = status;
    if (!isPowerUp(type)) return false;
    // A missing picture (logged by the cache) still gives a sprite, so the power-up works.
    propImage = ScreenKit::spriteOrEmpty(pictureOf(type));
    sprite_ = ScreenKit::spriteOrEmpty(pictureOf(type));
    addChild(propImage.get());
    // Added after the still picture, so the glow is drawn over it.
    addChild(sprite_.get());
    sprite_->setPosition(-1.5f, 6.0f);
    setScale(fieldScale());
    sprite_->runAction(RepeatForever::create(Sequence::create(
        {ScreenKit::frameAnimation("image_iphone/magicballtton/rainbow/props_light_%d.png", 0, 7, 0.1f),
         DelayTime::create(0)})));
    return true;
}

void Prop::jumpStart() {
    jumpFrom(entryPoint(currentOrigin(), currentSize()), nextSlotPoint(currentOrigin(), currentSize()));
}

void Prop::jumpEnd() {
    PaoPao::jumpEnd();
}

void Prop::reset() {
    placeForStatus(nextSlotPoint(currentOrigin(), currentSize()),
                   launcherPoint(currentOrigin(), currentSize()));
}

void Prop::PostPaoPaoStart() {
    loadInto(launcherPoint(currentOrigin(), currentSize()));
}

void Prop::PostPaoPaoEnd() {
    finishLoad(launcherPoint(currentOrigin(), currentSize()));
}

void Prop::flyToStart(const Vec2& target) {
    startFlight(target);
}
void Prop::flyToEnd() {
    PaoPao::flyToEnd();
}
void Prop::changeSpeed() {
    PaoPao::changeSpeed();
}
void Prop::PaoPaoMove(const Vec2& p) {
    PaoPao::PaoPaoMove(p);
}
void Prop::shootPrps() {}

// Bomb and rainbow drop the still picture and turn the glow into the burst, which removes itself
// when it ends. The black hole does the opposite and loses only its glow.
void Prop::BubbleDispel() {
    Sprite* glow = sprite_.get();
    Sprite* picture = propImage.get();
    if (!glow || !picture) return;
    switch (type_) {
        case bombProp:
            removeAfter(picture, 0);
            glow->stopAllActions();  // the burst replaces the glow's own frames
            playThenRemove(
                glow, ScreenKit::frameAnimation("image_iphone/bubbleColor/bomb/bomb_%d.png", 0, 8, 0.1f));
            break;
        case rainbowProp:
            glow->setScale(3.5f);
            removeAfter(picture, 0);
            // The glow's light frames repeat forever and would go on changing the picture during
            // the burst.
            glow->stopAllActions();
            playThenRemove(glow, ScreenKit::frameAnimation(
                                     "image_iphone/bubbleColor/rainbow/rainbow_prop_%d.png", 0, 6, 0.1f));
            break;
        case blackHoleProp:
            removeAfter(glow, 0);  // the hole's picture stays until the controller removes it
            break;
        default:
            break;
    }
}

void Prop::colorEqual() {
    if (Texture* t = BUBBLEResManage::sharedInstance()->getResTexture(IMG_BUBBLECOLOR_RAINBOW_EFFECT0)) {
        Sprite* effect = Sprite::createWithTexture(t);
        addChild(effect);
        effect->runAction(FadeOut::create(0.6f));
    }
    // The picture waits 0.3 s and then fades for 0.6 s, so it is gone after 0.9 s, later than the
    // effect, which fades from the start.
    if (propImage)
        playThenRemove(propImage.get(), Sequence::create({DelayTime::create(0.3f), FadeOut::create(0.6f)}));
    if (sprite_) removeAfter(sprite_.get(), 0);
}
