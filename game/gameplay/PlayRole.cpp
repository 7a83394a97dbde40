/*
 * Shows the launcher's bear on a single sprite child and changes its picture on request.
 * createCell builds the node through initRole. After that swivel and GameOver set a texture
 * directly, while dumpDrop, blink and turned run frame animations. The sprite's current picture is
 * the state they share: a jump or blink returns to whatever was showing when it began, so a blink
 * after a turn goes back to the turned frame.
 */
#include "gameplay/PlayRole.h"

#include "persistence/BUBBLEResManage.h"
#include "pond/action.h"
#include "pond/sprite.h"
#include "pond/texture.h"
#include "screens/ScreenKit.h"

using namespace pond;

namespace {

// Plays once and then puts back the picture shown before it started.
Action* restoring(FiniteTimeAction* frames) {
    // An action that is not an Animate passes through unchanged.
    if (auto* animate = dynamic_cast<Animate*>(frames))
        animate->getAnimation()->setRestoreOriginalFrame(true);
    return frames;
}

// The five ranges join without gaps for whole degrees from -160 to -20; -90 falls in -116..-85 and
// gives ANGLE0. When found comes back false the returned id is only a filler and must not be used.
BUBBLE_RES_IMG_ID lookFor(int angle, bool& found) {
    found = true;
    if (angle >= -160 && angle <= -149) return IMG_BEER_LOOK_LOOK_ANGLE4;
    if (angle >= -148 && angle <= -117) return IMG_BEER_LOOK_LOOK_ANGLE3;
    if (angle >= -116 && angle <= -85) return IMG_BEER_LOOK_LOOK_ANGLE0;
    if (angle >= -84 && angle <= -53) return IMG_BEER_LOOK_LOOK_ANGLE1;
    if (angle >= -52 && angle <= -20) return IMG_BEER_LOOK_LOOK_ANGLE2;
    found = false;
    return IMG_BEER_LOOK_LOOK_ANGLE0;
}

}  // namespace

PlayRole* PlayRole::createCell(int type) {
    auto* role = new PlayRole();
    if (!role->initRole(type)) {
        delete role;
        return nullptr;
    }
    // The caller receives an autoreleased node and must add it to a parent or retain it to keep
    // it.
    role->autorelease();
    return role;
}

bool PlayRole::initRole(int type) {
    if (!Node::init()) return false;
    type_ = type;
    if (type != bear) return false;
    sprite_ = ScreenKit::sprite(IMG_BEER_LOOK_LOOK_ANGLE0);
    if (!sprite_) sprite_ = Sprite::create();  // a bear without its picture still works
    addChild(sprite_);
    return true;
}

int PlayRole::getType() {
    return type_;
}

void PlayRole::setType(int type) {
    type_ = type;
}

void PlayRole::swivel(int angle) {
    bool found = false;
    const BUBBLE_RES_IMG_ID id = lookFor(angle, found);
    if (!found || !sprite_) return;
    // If the texture cannot be had, the bear keeps its present look.
    if (Texture* t = BUBBLEResManage::sharedInstance()->getResTexture(id)) sprite_->setTexture(t);
}

void PlayRole::dumpDrop() {
    if (type_ != bear || !sprite_) return;
    sprite_->runAction(
        restoring(ScreenKit::frameAnimation("image_iphone/beer/jump/role_%d.png", 0, 2, 0.09f)));
}

void PlayRole::blink() {
    if (type_ != bear || !sprite_) return;
    sprite_->runAction(
        restoring(ScreenKit::frameAnimation("image_iphone/role/blink/wait_ation_%d.png", 0, 4, 0.1f)));
}

void PlayRole::turned() {
    if (type_ != bear || !sprite_) return;
    // Not wrapped in restoring, which is why the last frame stays.
    sprite_->runAction(ScreenKit::frameAnimation("image_iphone/role/turned/role_turned_%d.png", 0, 3, 0.8f));
}

void PlayRole::GameOver() {
    if (type_ != bear || !sprite_) return;
    if (Texture* t = BUBBLEResManage::sharedInstance()->getResTexture(IMG_BEER_LOOK_LOOK_ANGLE0))
        sprite_->setTexture(t);
}
