/*
 * Shows a level's objective in a form picked by the mode at creation. initObject creates the parts
 * for all modes but adds only those its mode shows, then setObject stores the target and places
 * the text. Later setProgress calls change only the bar or the text. The bar picture serves as the
 * text's anchor in every mode, so it must exist even when it is not shown.
 */
#include "gameplay/BUBBLEGameWorldObject.h"

#include <cstdio>

#include "pond/director.h"
#include "pond/label.h"
#include "pond/progress.h"
#include "pond/sprite.h"
#include "screens/ScreenKit.h"

using namespace pond;

BUBBLEGameWorldObject* BUBBLEGameWorldObject::createObject(int mode, int target) {
    auto* widget = new BUBBLEGameWorldObject();
    if (!widget->initObject(mode, target)) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

// Balances the retains in initObject, including when createObject deletes a half-built widget.
// label_ and progressBar were not retained there, so they must not be released here.
BUBBLEGameWorldObject::~BUBBLEGameWorldObject() {
    if (barSprite) barSprite->release();
    if (clearAll_) clearAll_->release();
    if (life_) life_->release();
}

bool BUBBLEGameWorldObject::initObject(int mode, int target) {
    if (!Node::init()) return false;
    objectiveMode = mode;
    currentCount_ = 0;
    Director* director = Director::getInstance();
    origin_ = director->getVisibleOrigin();
    visible_ = director->getVisibleSize();
    const float top = origin_.y + visible_.height - 23;

    label_ = LabelBMFont::create("", "font/play_prompt.fnt");
    barSprite = ScreenKit::sprite(IMG_PLAY_PLAY_TARGET_BAR_1);
    Sprite* fill = ScreenKit::sprite(IMG_PLAY_PLAY_TARGET_BAR_2);
    clearAll_ = ScreenKit::sprite(IMG_PLAY_CLEAR_ALL);
    life_ = ScreenKit::sprite(IMG_COVER_LIFE);
    // Kept whether or not this mode shows them; released by the destructor.
    for (Sprite* s : {barSprite, clearAll_, life_})
        if (s) s->retain();
    if (clearAll_) clearAll_->setPosition(origin_.x + 90, top);
    if (life_) life_->setPosition(origin_.x + 55, top);

    progressBar = ProgressTimer::create(fill);
    if (progressBar) {
        progressBar->setType(ProgressTimer::Type::Bar);
        // Midpoint x = 0 with a change rate of (1, 0) makes the bar grow in width only, from its
        // left edge.
        progressBar->setMidpoint(Vec2(0, 1));
        progressBar->setBarChangeRate(Vec2(1, 0));
        progressBar->setPercentage(0);
        progressBar->setPosition(origin_.x + 45, top);
    }
    if (barSprite) barSprite->setPosition(origin_.x + 45, top);
    // Both are needed in every mode, because setObject below uses them without a check.
    if (!barSprite || !label_) return false;

    if (mode == 4) {
        addChild(barSprite);
        if (progressBar) addChild(progressBar);
    } else if (mode == 0) {
        if (clearAll_) addChild(clearAll_);
    } else {
        if (life_) addChild(life_);
    }
    addChild(label_);
    setObject(target);
    return true;
}

void BUBBLEGameWorldObject::setObject(int target) {
    if (target > kMaxTarget) target = kMaxTarget;
    objectiveTarget = target;
    // Modes other than 1 and 4 keep this empty text, so the label is there but shows nothing.
    char text[32] = "";
    if (objectiveMode == 1)
        std::snprintf(text, sizeof text, "%d / %d", currentCount_, objectiveTarget);
    else if (objectiveMode == 4)
        std::snprintf(text, sizeof text, "%d", objectiveTarget);
    label_->setString(text);
    // Half of each width plus 3 leaves a gap of 3 between the bar's right edge and the text's left
    // edge: a bar 80 wide and a text 40 wide put the centres 40 + 20 + 3 = 63 apart.
    label_->setPosition(
        barSprite->getPosition() +
        Vec2(barSprite->getContentSize().width * 0.5f + label_->getContentSize().width * 0.5f + 3, -6));
}

void BUBBLEGameWorldObject::setProgress(int value) {
    if (objectiveMode == 4) {
        if (!progressBar) return;
        // A level without a target is met from the start: a full bar, not a division by zero.
        const float percent = objectiveTarget > 0 ? float(value) / float(objectiveTarget) * 100.0f : 100.0f;
        // A value of 2500 against a target of 10000 gives 25. A value above the target gives more
        // than 100, which is passed on as it is.
        progressBar->setPercentage(percent);
    } else if (objectiveMode == 1) {
        char text[32];
        std::snprintf(text, sizeof text, "%d / %d", value, objectiveTarget);
        // The label is not placed again here; it keeps the position setObject gave it.
        label_->setString(text);
    }
}
