/*
 * Sells three props against a working copy of the player's gold and settles the account only on
 * leaving. initProp() takes a snapshot of gold and prop counts, then builds the controls; each
 * press on a prop goes through processProp(), which changes the working gold, the shared prop
 * counter and the selection together. Play subtracts the gold spent from the stored amount, while
 * Close restores the counters and returns a life. Either one sets leaving_, after which the
 * handlers change nothing more.
 */
#include "screens/BubbleSelectPropLayer.h"

#include <string>

#include "app/BUBBLEScene.h"
#include "gameplay/PropStock.h"
#include "level/BUBBLEConfigration.h"
#include "level/GameMode.h"
#include "persistence/BUBBLEData.h"
#include "persistence/BUBBLEResManage.h"
#include "persistence/BubbleSoundManage.h"
#include "pond/action.h"
#include "pond/director.h"
#include "screens/BUBBLELayerSelectMainMap.h"
#include "screens/MenuRules.h"
#include "screens/MenuSprite.h"
#include "screens/ObjectiveText.h"
#include "screens/ScreenKit.h"

// References, not copies: a toggle here is at once visible to whatever reads PropStock.
int& BubbleSelectPropLayer::propNum1 = PropStock::propNum1;
int& BubbleSelectPropLayer::propNum2 = PropStock::propNum2;
int& BubbleSelectPropLayer::propNum3 = PropStock::propNum3;

namespace {

// Not an owning pointer; set at the end of a successful initProp() and cleared by that panel's
// destructor.
BubbleSelectPropLayer* g_current = nullptr;

const BUBBLE_RES_IMG_ID kPropOff[3] = {IMG_SELECTPROP_SELECTPROPNO_BG1, IMG_SELECTPROP_SELECTPROPNO_BG2,
                                       IMG_SELECTPROP_SELECTPROPNO_BG3};
const BUBBLE_RES_IMG_ID kPropOn[3] = {IMG_SELECTPROP_SELECTPROP_BG1, IMG_SELECTPROP_SELECTPROP_BG2,
                                      IMG_SELECTPROP_SELECTPROP_BG3};

}  // namespace

BubbleSelectPropLayer* BubbleSelectPropLayer::current() {
    return g_current;
}

BubbleSelectPropLayer* BubbleSelectPropLayer::createProp(int gameMode) {
    auto* layer = new BubbleSelectPropLayer();
    if (layer->initProp(gameMode)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The test matters when an older panel dies after a newer one has opened: the newer one must stay
// current.
BubbleSelectPropLayer::~BubbleSelectPropLayer() {
    if (g_current == this) g_current = nullptr;
}

// Props are numbered from 1, the arrays from 0. Any number other than 1 or 2 lands on the third
// counter, so callers must keep to 1..3.
int& BubbleSelectPropLayer::propCount(int prop) {
    return prop == 1 ? propNum1 : prop == 2 ? propNum2 : propNum3;
}

bool BubbleSelectPropLayer::initProp(int gameMode) {
    if (!ScreenKit::PopupLayer::init()) return false;
    setTouchEnabled(true);
    pond::Director* director = pond::Director::getInstance();
    origin_ = director->getVisibleOrigin();
    size_ = director->getVisibleSize();
    center_ = pond::Vec2(origin_.x + size_.width * 0.5f, origin_.y + size_.height * 0.5f);
    BUBBLEData* data = BUBBLEData::sharedInstance();
    BUBBLEConfigration* record = BUBBLEConfigration::sharedInstance();
    // The record must point at the player's level before its totals are read; the target that does
    // not fit the mode stays 0.
    record->setLevel(data->getLevel());
    gameMode_ = gameMode;
    if (gameMode_ == kGameModeScore) scoreTarget_ = record->totalScore;
    if (gameMode_ == kGameModeHearts) heartsTarget_ = record->totalHearts;
    for (int i = 0; i < 3; ++i) {
        selected_[i] = false;
        // goBack() writes these values back, so they have to be taken before any toggle is
        // possible.
        countsAtOpening_[i] = propCount(i + 1);
    }
    livesAtOpening_ = data->getLifeCount();
    gold_ = data->getGoldNum();
    goldAtOpening_ = gold_;
    addPopupMenu();
    // Last, so a panel whose init failed is never published through current().
    g_current = this;
    return true;
}

// Grows from a fifth of its size past full size to 1.15 and settles at 1.0, in 0.45 seconds
// altogether.
void BubbleSelectPropLayer::onEnter() {
    ScreenKit::PopupLayer::onEnter();
    setScale(0.2f);
    runAction(
        pond::Sequence::create({pond::ScaleTo::create(0.25f, 1.15f), pond::ScaleTo::create(0.2f, 1.0f)}));
}

// The order of construction matters: marks and prop buttons take their positions from the price
// tags, and getProp() restyles marks, tags and labels, so all of these must exist before the
// buttons are made.
void BubbleSelectPropLayer::addPopupMenu() {
    const pond::Vec2 c = center_;
    BUBBLEResManage* res = BUBBLEResManage::sharedInstance();
    const int level = BUBBLEData::sharedInstance()->getLevel();

    pond::Sprite* panel = menuSprite(IMG_SELECTPROP_SELECT_PROP_BG);
    panel->setPosition(c);
    addChild(panel);

    pond::Sprite* goldBar = menuSprite(IMG_COVER_SHOW_BOTTOM_GOLD);
    goldBar->setPosition(c + pond::Vec2(-145, 355));
    addChild(goldBar);
    pond::Sprite* goldCaption = menuSprite(IMG_COVER_GOLD_TITLE);
    goldCaption->setPosition(goldBar->getPosition() + pond::Vec2(-65, -5));
    addChild(goldCaption);
    goldCount_ =
        pond::LabelAtlas::create(std::to_string(gold_), res->getResImgPath(IMG_COVER_GOLD_NUM), 17, 21, '0');
    if (goldCount_) {
        const float w = goldCount_->getContentSize().width;
        // Shifted left by half its own width, so a longer number starts further left.
        goldCount_->setPosition(goldCaption->getPosition() + pond::Vec2(70 - w / 2, -5));
        addChild(goldCount_, 2);
    }

    pond::Sprite* levelBar = menuSprite(IMG_COVER_SHOW_BOTTOM_GOLD);
    levelBar->setPosition(c + pond::Vec2(130, 355));
    addChild(levelBar);
    pond::Sprite* levelCaption = menuSprite(IMG_COVER_LEVELNUM_TITLE);
    levelCaption->setPosition(levelBar->getPosition() + pond::Vec2(-43, -3));
    addChild(levelCaption);
    // Out of all the game's levels, as the map shows it.
    const std::string progress = std::to_string(level) + "/" + std::to_string(menurules::kLevelCount);
    if (pond::LabelBMFont* label =
            pond::LabelBMFont::create(progress, "font/Level_num.fnt", 0, pond::TextHAlignment::Left)) {
        label->setPosition(levelCaption->getPosition() +
                           pond::Vec2(levelCaption->getContentSize().width / 2 + 40, -5));
        fitLevelProgress(label, levelCaption, levelBar);
        addChild(label);
    }

    pond::Sprite* word = menuSprite(IMG_SELECTPROP_SELECT_PROP_LEVEL);
    // Up to level 9 the word moves 15 to the right, from -60 to -45. The level number below is
    // placed 70 from the word and follows it.
    word->setPosition(c + pond::Vec2(float(-60 + menurules::propLevelWordShift(level)), 235));
    addChild(word, 2);

    // The three tags stand at x offsets -120, 5 and 130 from the centre.
    pond::Vec2 tagAt = c + pond::Vec2(-120, -105);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) tagAt = tagAt + pond::Vec2(125, 0);
        priceTags_[i] = menuSprite(IMG_SELECTPROP_GOLD_MESSAGE);
        priceTags_[i]->setPosition(tagAt);
        addChild(priceTags_[i]);
        priceLabels_[i] =
            pond::LabelBMFont::create(std::to_string(menurules::propPrice(i + 1)), "font/selectGold_num.fnt");
        if (priceLabels_[i]) {
            priceLabels_[i]->setPosition(tagAt + pond::Vec2(17, -5));
            addChild(priceLabels_[i]);
        }
    }

    if (pond::LabelAtlas* number = pond::LabelAtlas::create(
            std::to_string(level), res->getResImgPath(IMG_SELECTPROP_SELECTPROPLEVEL_NUM), 39, 42, '0')) {
        number->setPosition(pond::Vec2(word->getPosition().x + 70, c.y + 213));
        addChild(number);
    }

    pond::Sprite* objectivePanel = menuSprite(IMG_SELECTPROP_MESSAGE_PROP);
    objectivePanel->setPosition(c + pond::Vec2(0, 105));
    addChild(objectivePanel);

    for (int i = 0; i < 3; ++i) {
        marks_[i] = pond::Sprite::create();
        marks_[i]->setPosition(priceTags_[i]->getPosition() + pond::Vec2(30, 32));
        addChild(marks_[i], 2);
    }

    std::vector<pond::MenuItem*> items;
    for (int i = 0; i < 3; ++i) {
        const int prop = i + 1;
        // Each button needs two separate sprites, one per state, hence the two getProp() calls;
        // the pressed one is slightly larger.
        pond::Sprite* selectedImage = getProp(prop);
        selectedImage->setScale(1.06f);
        pond::MenuItemImage* item = pond::MenuItemImage::createWithSprites(
            getProp(prop), selectedImage, [this, prop](pond::Ref* sender) { processProp(prop, sender); });
        item->setPosition(priceTags_[i]->getPosition() + pond::Vec2(0, 75));
        items.push_back(item);
    }
    // Close and Play click through ScreenKit before their handlers run.
    pond::MenuItemImage* close =
        placed(ScreenKit::button(IMG_SELECTPROP_SELECTPROPCLOSE_UP, IMG_SELECTPROP_SELECTPROPCLOSE_DOWN,
                                 [this](pond::Ref* sender) { goBack(sender); }),
               c + pond::Vec2(180, 230));
    if (close && close->getSelectedImage()) close->getSelectedImage()->setScale(1.06f);
    items.push_back(close);
    items.push_back(
        placed(ScreenKit::button(IMG_SELECTPROP_READY_BTN_PLAY_UP, IMG_SELECTPROP_READY_BTN_PLAY_DOWN,
                                 [this](pond::Ref* sender) { goPlay(sender); }),
               c + pond::Vec2(0, -175)));
    // The gold plus here makes no sound and does nothing.
    pond::MenuItemImage* goldPlus = pond::MenuItemImage::createWithSprites(
        menuSprite(IMG_COVER_SMALLPLUS_DOWN), menuSprite(IMG_COVER_SMALLPLUS_UP),
        [this](pond::Ref* sender) { gotoGoldPlus(sender); });
    goldPlus->setPosition(c + pond::Vec2(-78, 351));
    items.push_back(goldPlus);
    menu_ = pond::Menu::createWithArray(items);
    // With the menu at the origin, item positions are in the same coordinates as the panel's
    // sprites.
    menu_->setPosition(pond::Vec2(0, 0));
    addChild(menu_);

    if (pond::LabelTTF* text = ObjectiveText::createObjectiveLabel(gameMode_, scoreTarget_, heartsTarget_)) {
        text->setPosition(objectivePanel->getPosition());
        addChild(text);
    }

    notice_ = menuSprite(IMG_SELECTPROP_NOT_COINS);
    notice_->setPosition(c);
    // Stays hidden until processProp() refuses a purchase.
    notice_->setVisible(false);
    addChild(notice_);
}

// Does more than return a sprite: it brings the mark, price tag and price label into line with
// selected_, so that flag has to be changed before the call. A selected prop hides its price. If
// the mark's texture is missing, the mark keeps the one it had.
pond::Sprite* BubbleSelectPropLayer::getProp(int prop) {
    const int i = prop - 1;
    const bool on = selected_[i];
    if (marks_[i]) {
        if (pond::Texture* texture = BUBBLEResManage::sharedInstance()->getResTexture(
                on ? IMG_SELECTPROP_SELECTED : IMG_SELECTPROP_SELECTEDNO))
            marks_[i]->setTexture(texture);
    }
    if (priceTags_[i]) priceTags_[i]->setVisible(!on);
    if (priceLabels_[i]) priceLabels_[i]->setVisible(!on);
    return menuSprite(on ? kPropOn[i] : kPropOff[i]);
}

pond::Sprite* BubbleSelectPropLayer::getProp1() {
    return getProp(1);
}
pond::Sprite* BubbleSelectPropLayer::getProp2() {
    return getProp(2);
}
pond::Sprite* BubbleSelectPropLayer::getProp3() {
    return getProp(3);
}

void BubbleSelectPropLayer::processProp1(pond::Ref* sender) {
    processProp(1, sender);
}
void BubbleSelectPropLayer::processProp2(pond::Ref* sender) {
    processProp(2, sender);
}
void BubbleSelectPropLayer::processProp3(pond::Ref* sender) {
    processProp(3, sender);
}

// Toggles one prop. With 900 gold, prop 1 (400) leaves 500, prop 2 (600) is then refused, and prop
// 3 (500) still goes through and leaves 0, since exactly the price is enough. Pressing prop 1
// again gives its 400 back; that direction needs no gold check.
void BubbleSelectPropLayer::processProp(int prop, pond::Ref* sender) {
    BubbleSoundManage::sharedInstance()->playSound(SOUND_BUTTOM);
    if (leaving_) return;
    const int i = prop - 1;
    const int price = menurules::propPrice(prop);
    if (!selected_[i] && gold_ < price) {
        // A fade still running from an earlier refusal would go on lowering the opacity, so it is
        // stopped before the notice is shown again at full strength.
        notice_->stopAllActions();
        notice_->setVisible(true);
        notice_->setOpacity(255);
        notice_->runAction(pond::FadeOut::create(2.0f));
        return;
    }
    // Gold, counter and flag change together; a second press can then undo exactly what the first
    // one did, leaving earlier stock of the prop untouched.
    if (!selected_[i]) {
        gold_ -= price;
        propCount(prop) += 1;
        selected_[i] = true;
    } else {
        gold_ += price;
        propCount(prop) -= 1;
        selected_[i] = false;
    }
    if (goldCount_) goldCount_->setString(std::to_string(gold_));
    if (auto* item = dynamic_cast<pond::MenuItemImage*>(sender)) {
        // Both images are rebuilt after the flag has changed, so the button shows the new state
        // whether pressed or not.
        item->setNormalImage(getProp(prop));
        pond::Sprite* selectedImage = getProp(prop);
        selectedImage->setScale(1.06f);
        item->setSelectedImage(selectedImage);
    }
}

// leaving_ keeps a second press from paying twice. The purchases are reported and the gold is
// settled before the play scene is requested.
void BubbleSelectPropLayer::goPlay(pond::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    BUBBLEData* data = BUBBLEData::sharedInstance();
    if (selected_[0]) data->useRain(1, menurules::propPrice(1));
    if (selected_[1]) data->useHole(1, menurules::propPrice(2));
    if (selected_[2]) data->useBomb(1, menurules::propPrice(3));
    // Pay what was spent here, so gold credited meanwhile (a video reward arriving
    // late) is not overwritten by the working copy.
    data->setGoldNum(data->getGoldNum() - (goldAtOpening_ - gold_));
    BUBBLEScene::sharedInstance()->playScene();
}

void BubbleSelectPropLayer::goBack(pond::Ref*) {
    if (leaving_) return;  // one life back, once
    leaving_ = true;
    // The gold was never paid, so the props toggled here go back too.
    for (int i = 0; i < 3; ++i) propCount(i + 1) = countsAtOpening_[i];
    // Returns the life spent on opening this screen; the leaving_ check above keeps a second press
    // during the shrinking from returning another.
    BUBBLEData::sharedInstance()->playUpdateLife(1);
    // A countdown that has reached 1 or less starts over from kCountdown; one at 2 or more keeps
    // its value.
    if (BUBBLELayerSelectMainMap::getTimeNumber() < 2)
        BUBBLELayerSelectMainMap::setTimeNumber(menurules::kCountdown);
    BUBBLELayerSelectMainMap::updateLifeNum = true;
    // The panel is removed only after the 0.4 second shrink, by the last action of the sequence.
    runAction(pond::Sequence::create({
        pond::ScaleTo::create(0.4f, 0.0f),
        pond::CallFuncN::create([this](pond::Node* node) { removeSelectProp(node); }),
    }));
}

void BubbleSelectPropLayer::gotoGoldPlus(pond::Ref*) {}

// The container is what has to go, not just the panel, or its background would stay over the map.
// It is looked up as the parent and removed from the map by tag; a container without a parent is
// asked to remove itself, and a panel without a container is left alone.
void BubbleSelectPropLayer::removeSelectProp(pond::Node*) {
    pond::Node* container = getParent();
    pond::Node* map = container ? container->getParent() : nullptr;
    if (map)
        map->removeChildByTag(BUBBLELayerSelectMainMap::kPropTag, true);
    else if (container)
        container->removeFromParentAndCleanup(true);
}
