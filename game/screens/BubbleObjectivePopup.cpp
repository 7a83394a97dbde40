#include "screens/BubbleObjectivePopup.h"

#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "persistence/BUBBLEResManage.h"
#include "pond/label.h"
#include "pond/sprite.h"
#include "screens/ObjectiveText.h"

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
    Texture* picture = BUBBLEResManage::sharedInstance()->getResTexture(IMG_SELECTPROP_OBJECTIVE_POPUP);
    sprite_ = picture ? Sprite::createWithTexture(picture) : Sprite::create();
    sprite_->setPosition(0, 0);
    addChild(sprite_);

    // The same targets the prop selection panel shows: the current level's record.
    BUBBLEConfigration* record = BUBBLEConfigration::sharedInstance();
    record->setLevel(BUBBLEData::sharedInstance()->getLevel());
    const int scoreTarget = gameMode == 4 ? record->totalScore : 0;
    const int heartsTarget = gameMode == 1 ? record->totalHearts : 0;
    label_ = ObjectiveText::createObjectiveLabel(gameMode, scoreTarget, heartsTarget);
    if (label_) {
        label_->setPosition(sprite_->getPosition() + Vec2(0, 30));
        addChild(label_);
    }
    return true;
}
