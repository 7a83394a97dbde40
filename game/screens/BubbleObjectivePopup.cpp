/*
 * Builds a picture with the level's objective sentence on it, reading the target from the shared
 * level record.
 */
#include "screens/BubbleObjectivePopup.h"

#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "pond/label.h"
#include "pond/sprite.h"
#include "screens/ObjectiveText.h"
#include "screens/ScreenKit.h"

using namespace pond;

BubbleObjectivePopup* BubbleObjectivePopup::createPopup(int gameMode) {
    auto* popup = new BubbleObjectivePopup();
    if (!popup->initPopup(gameMode)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool BubbleObjectivePopup::initPopup(int gameMode) {
    if (!Layer::init()) return false;
    sprite_ = ScreenKit::spriteOrEmpty(IMG_SELECTPROP_OBJECTIVE_POPUP);
    sprite_->setPosition(0, 0);
    addChild(sprite_);

    // The same targets the prop selection panel shows: the current level's record.
    BUBBLEConfigration* record = BUBBLEConfigration::sharedInstance();
    // Select the level first: the totals read below belong to the record's current level.
    record->setLevel(BUBBLEData::sharedInstance()->getLevel());
    // Only mode 4 carries a score target and only mode 1 a hearts target; other modes pass 0 for
    // both.
    const int scoreTarget = gameMode == 4 ? record->totalScore : 0;
    const int heartsTarget = gameMode == 1 ? record->totalHearts : 0;
    label_ = ObjectiveText::createObjectiveLabel(gameMode, scoreTarget, heartsTarget);
    // Without a label the popup still succeeds, showing the picture alone, and getObjectiveLabel()
    // returns null.
    if (label_) {
        label_->setPosition(sprite_->getPosition() + Vec2(0, 30));
        addChild(label_);
    }
    return true;
}
