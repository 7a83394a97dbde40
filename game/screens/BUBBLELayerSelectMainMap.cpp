/*
 * Shows the saved lives, gold and level, and turns a press on Play into a spent life followed by
 * the prop selection. The constructor builds the whole screen; after that two one-second timers
 * keep it current, one comparing the saved lives with _life, the other waiting for flags raised
 * elsewhere. Play saves the reduced count first, then runs a flying heart, and the end of that
 * animation opens the next popup. busy_ covers the time in between and makes the button handlers
 * ignore presses. The countdown and _life are static, so they outlive a single map.
 */
#include "screens/BUBBLELayerSelectMainMap.h"

#include <algorithm>
#include <string>

#include "app/BUBBLEGlobalSchedule.h"
#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "persistence/BUBBLEResManage.h"
#include "persistence/BubbleSoundManage.h"
#include "pond/action.h"
#include "pond/director.h"
#include "pond/texture.h"
#include "screens/BUBBLELayerPlayBuy.h"
#include "screens/BUBBLESetting.h"
#include "screens/BubbleSelectProp.h"
#include "screens/MenuDump.h"
#include "screens/MenuRules.h"
#include "screens/MenuSprite.h"
#include "screens/ScreenKit.h"

bool BUBBLELayerSelectMainMap::isScaleX = false;
float BUBBLELayerSelectMainMap::scale = 1.0f;
float BUBBLELayerSelectMainMap::scaleBg = 0.0f;
int BUBBLELayerSelectMainMap::_start = 0;
int BUBBLELayerSelectMainMap::_life = 5;
int BUBBLELayerSelectMainMap::remainTime = 0;
bool BUBBLELayerSelectMainMap::updateLifeNum = false;

// Definitions for the constants initialised in the class body; before C++17 they are required
// wherever one is bound to a reference.
constexpr int BUBBLELayerSelectMainMap::kHeartTag;
constexpr int BUBBLELayerSelectMainMap::kPropTag;
constexpr int BUBBLELayerSelectMainMap::kSettingTag;
constexpr int BUBBLELayerSelectMainMap::kShopTag;
constexpr int BUBBLELayerSelectMainMap::kEarnTag;
constexpr int BUBBLELayerSelectMainMap::kPopupZ;

namespace {

// Set at the end of the constructor, so a map under construction is not yet visible through
// current().
BUBBLELayerSelectMainMap* g_current = nullptr;

const char* imagePath(BUBBLE_RES_IMG_ID id) {
    return BUBBLEResManage::sharedInstance()->getResImgPath(id);
}

// Scale-to 0.8 and back twice, then a 3 s rest, for ever.
pond::Action* pulse() {
    // One round lasts 4.2 s: four steps of 0.3 s and the rest. The level word, its number and the
    // Play button each get an action of their own from here, and the equal timing keeps them
    // beating together.
    return pond::RepeatForever::create(pond::Sequence::create({
        pond::ScaleTo::create(0.3f, 0.8f),
        pond::ScaleTo::create(0.3f, 1.0f),
        pond::ScaleTo::create(0.3f, 0.8f),
        pond::ScaleTo::create(0.3f, 1.0f),
        pond::DelayTime::create(3.0f),
    }));
}

pond::Action* breath() {
    // A slower swing of 2.4 s a round without a rest, used to draw the eye to the lives "+"
    // button.
    return pond::RepeatForever::create(
        pond::Sequence::create({pond::ScaleTo::create(1.2f, 0.75f), pond::ScaleTo::create(1.2f, 1.0f)}));
}

}  // namespace

BUBBLELayerSelectMainMap* BUBBLELayerSelectMainMap::current() {
    return g_current;
}

// The order matters: the centre is needed by the add methods, level_ selects the record, and
// gameMode_ is read only after that record has been created. addTile must come before addButton,
// which reads the _life that addTile loads.
BUBBLELayerSelectMainMap::BUBBLELayerSelectMainMap() {
    pond::Layer::init();
    pond::Director* director = pond::Director::getInstance();
    origin_ = director->getVisibleOrigin();
    size_ = director->getVisibleSize();
    center_ = pond::Vec2(origin_.x + size_.width * 0.5f, origin_.y + size_.height * 0.5f);
    level_ = BUBBLEData::sharedInstance()->getLevel();
    record_ = BUBBLEConfigration::createInstance(level_);
    gameMode_ = BUBBLEConfigration::sharedInstance()->gameMode;
    busy_ = false;
    addFrame();
    addTile();
    addButton();
    initMenu();
    g_current = this;
    registerMenuDumpSection();
}

BUBBLELayerSelectMainMap::~BUBBLELayerSelectMainMap() {
    // When a newer map has already been built, g_current points to that one, and the older map
    // must leave both the pointer and the dump section alone.
    if (g_current == this) {
        g_current = nullptr;
        removeMenuDumpSection();
    }
    // The record belongs to whoever made it last: a play scene built before this map
    // goes has replaced it with its own, which must outlive this map.
    if (BUBBLEConfigration::_currInstance == record_.get()) BUBBLEConfigration::deleteInstance();
}

// Static, so the lives shop reads the same countdown as the map without holding a pointer to it.
int BUBBLELayerSelectMainMap::getTimeNumber() {
    return remainTime;
}

// Stores the value as given, with no range check.
int BUBBLELayerSelectMainMap::setTimeNumber(int seconds) {
    remainTime = seconds;
    return remainTime;
}

void BUBBLELayerSelectMainMap::addFrame() {
    pond::Sprite* frame = menuSprite(IMG_COVER_FRAME);
    frame->setPosition(center_ + pond::Vec2(0, 40));
    addChild(frame, 0);
}

void BUBBLELayerSelectMainMap::addTile() {
    const pond::Vec2 c = center_;
    pond::Texture* full = BUBBLEResManage::sharedInstance()->getResTexture(IMG_COVER_LIFE);
    // Distance between neighbouring hearts, 5 less than the image width. A 45-wide image gives 40,
    // so the five hearts stand at x -120, -80, -40, 0 and 40. gotoPlay uses the same step to find
    // the slot its flying heart starts from.
    heartStep_ = int((full ? full->contentSize().width : 0.0f) - 5.0f);

    // Reloads the static count, which may still hold what an earlier map showed.
    _life = BUBBLEData::sharedInstance()->getLifeCount();
    // There are five slots whatever the count: 2 lives give two full and three empty hearts, and 7
    // lives give five full ones. The tags let refreshHearts find them again.
    for (int i = 0; i < 5; ++i) {
        pond::Sprite* heart = menuSprite(i < _life ? IMG_COVER_LIFE : IMG_COVER_LIFE_EMPTY);
        heart->setPosition(c + pond::Vec2(float(i * heartStep_ - 120), 250));
        addChild(heart, 3, kHeartTag + i);
    }
    // One centred line: a 66-wide box would break "10:00" in two with this font.
    livesText_ = pond::LabelBMFont::create(menurules::livesText(_life, getTimeNumber()), "font/time_num.fnt",
                                           0, pond::TextHAlignment::Center);
    if (livesText_) {
        livesText_->setPosition(c + pond::Vec2(70, 250));
        addChild(livesText_, 4);
    }

    pond::Sprite* goldBar = menuSprite(IMG_COVER_SHOW_BOTTOM_GOLD);
    goldBar->setPosition(c + pond::Vec2(-145, 355));
    addChild(goldBar, 1);
    pond::Sprite* goldCaption = menuSprite(IMG_COVER_GOLD_TITLE);
    goldCaption->setPosition(goldBar->getPosition() + pond::Vec2(-65, -5));
    addChild(goldCaption, 3);
    goldCount_ = pond::LabelAtlas::create(std::to_string(BUBBLEData::sharedInstance()->getGoldNum()),
                                          imagePath(IMG_COVER_GOLD_NUM), 17, 21, '0');
    if (goldCount_) {
        // Shifts the number left by half its width: a width of 68 gives an x offset of 70 - 34 =
        // 36. This is worked out once; updateLabelatlas changes the text without placing the label
        // again.
        const float w = goldCount_->getContentSize().width;
        goldCount_->setPosition(goldCaption->getPosition() + pond::Vec2(70 - w / 2, -5));
        addChild(goldCount_, 4);
    }

    pond::Sprite* levelBar = menuSprite(IMG_COVER_SHOW_BOTTOM_GOLD);
    levelBar->setPosition(c + pond::Vec2(130, 355));
    addChild(levelBar, 1);
    pond::Sprite* levelCaption = menuSprite(IMG_COVER_LEVELNUM_TITLE);
    levelCaption->setPosition(levelBar->getPosition() + pond::Vec2(-43, -3));
    addChild(levelCaption, 3);
    const std::string progress = std::to_string(level_) + "/" + std::to_string(menurules::kLevelCount);
    if (pond::LabelBMFont* label = pond::LabelBMFont::create(progress, "font/Level_num.fnt")) {
        label->setPosition(levelCaption->getPosition() +
                           pond::Vec2(levelCaption->getContentSize().width / 2 + 40, -5));
        fitLevelProgress(label, levelCaption, levelBar);
        addChild(label, 4);
    }

    // The shift depends on the level. dx moves the word and, since the number hangs from it, the
    // number too, while ex moves the number alone. With both at 0 the word is at x -25 and the
    // number at 20.
    const menurules::LevelWordShift shift = menurules::levelWordShift(level_);
    pond::Sprite* word = menuSprite(IMG_COVER_LEVEL_STR);
    word->setPosition(c + pond::Vec2(float(shift.dx - 25), -295));
    addChild(word, 8);
    word->runAction(pulse());
    if (pond::LabelAtlas* number = pond::LabelAtlas::create(
            std::to_string(level_), imagePath(IMG_COVER_PLAY_LEVEL_NUM), 28, 31, '0')) {
        number->setPosition(word->getPosition() + pond::Vec2(float(shift.ex + 45), -15));
        addChild(number, 8);
        number->runAction(pulse());
    }

    // The first timer polls the saved lives; the second acts only when a flag is raised, so gold
    // credited elsewhere appears with its next tick.
    schedule([this](float dt) { timerForSecond(dt); }, 1.0f, "timerForSecond");
    schedule([this](float dt) { updateLabelatlas(dt); }, 1.0f, "updateLabelatlas");
}

void BUBBLELayerSelectMainMap::addButton() {
    const pond::Vec2 c = center_;
    // ScreenKit's buttons click before the handler runs.
    const pond::Vec2 settingsAt = c + pond::Vec2(-181, 248);
    pond::MenuItemImage* settings = placed(
        ScreenKit::button(IMG_COVER_SETTING_BUTTOM_DOWN, [this](pond::Ref* sender) { goSetting(sender); }),
        settingsAt);

    pond::MenuItemImage* play = placed(ScreenKit::button(IMG_COVER_LEVEL_START_UP, IMG_COVER_LEVEL_START_DOWN,
                                                         [this](pond::Ref* sender) { Play(sender); }),
                                       c + pond::Vec2(0, -300));
    if (play) play->runAction(pulse());

    // Chained from the settings button: (-181, 248) gives (119, 251) here and (-76, 351) for the
    // gold "+". Moving the settings button moves all three.
    const pond::Vec2 livesPlusAt = settingsAt + pond::Vec2(300, 3);
    pond::MenuItemImage* livesPlus =
        placed(ScreenKit::button(IMG_COVER_SMALLPLUS_DOWN, IMG_COVER_SMALLPLUS_UP,
                                 [this](pond::Ref* sender) { gotoPlus(sender); }),
               livesPlusAt);
    // Decided once, while building, from the count addTile loaded; later changes in lives neither
    // start nor stop the swing.
    if (livesPlus && _life <= 4) livesPlus->runAction(breath());

    pond::MenuItemImage* goldPlus =
        placed(ScreenKit::button(IMG_COVER_SMALLPLUS_DOWN, IMG_COVER_SMALLPLUS_UP,
                                 [this](pond::Ref* sender) { gotoGoldPlus(sender); }),
               livesPlusAt + pond::Vec2(-195, 100));

    pond::Menu* menu = pond::Menu::create({settings, play, goldPlus, livesPlus});
    menu->setPosition(pond::Vec2(0, 0));
    // At z 2 the menu lies below the level word and number at z 8, which are thus drawn over the
    // Play button.
    addChild(menu, 2);
}

void BUBBLELayerSelectMainMap::initMenu() {
    BUBBLEData::sharedInstance()->getFacebookLoginStatus();  // no signed-in look yet
}

void BUBBLELayerSelectMainMap::setLivesText(const std::string& text) {
    if (livesText_) livesText_->setString(text);
}

// Swaps textures on the existing sprites, so their places and tags stay as addTile set them. A
// slot without a sprite, or an image without a texture, is skipped.
void BUBBLELayerSelectMainMap::refreshHearts(int lives) {
    BUBBLEResManage* res = BUBBLEResManage::sharedInstance();
    for (int i = 0; i < 5; ++i) {
        auto* heart = dynamic_cast<pond::Sprite*>(getChildByTag(kHeartTag + i));
        if (!heart) continue;
        pond::Texture* texture = res->getResTexture(i < lives ? IMG_COVER_LIFE : IMG_COVER_LIFE_EMPTY);
        if (texture) heart->setTexture(texture);
    }
}

// Here _life is still the count from the previous look and is brought up to date only at the end.
// The "+" text is built from it, so it follows one tick behind: going from 7 to 8 lives gives "+2"
// on this tick and "+3" on the next, and "MAX" appears once the full count has been seen twice.
void BUBBLELayerSelectMainMap::timerForSecond(float) {
    const int lives = BUBBLEData::sharedInstance()->getLifeCount();
    if (lives == _life && _life >= menurules::kMaxLives) {
        setLivesText("MAX");
        return;
    }
    if (lives < 5) {
        setLivesText(menurules::countdownText(getTimeNumber()));
    } else if (_life >= 5 && _life < menurules::kMaxLives) {
        setLivesText("+" + std::to_string(_life - 5));
    }
    _life = lives;
    refreshHearts(lives);
}

// Each flag is lowered after its label is rewritten, so one signal causes one refresh. The values
// come from BUBBLEData; the flags say only that something changed.
void BUBBLELayerSelectMainMap::updateLabelatlas(float) {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    if (BUBBLEData::isGetGold) {
        if (goldCount_) goldCount_->setString(std::to_string(data->getGoldNum()));
        BUBBLEData::isGetGold = false;
    }
    if (updateLifeNum) {
        setLivesText(menurules::livesText(data->getLifeCount(), getTimeNumber()));
        updateLifeNum = false;
    }
}

// Gives the result of a spent life at once instead of at the next tick. gotoPlay has already
// lowered _life and saved it, so both counts agree here and "MAX" depends on the limit alone.
void BUBBLELayerSelectMainMap::updateLife() {
    const int lives = BUBBLEData::sharedInstance()->getLifeCount();
    if (lives == _life && lives >= menurules::kMaxLives)
        setLivesText("MAX");
    else
        setLivesText(menurules::livesText(lives, getTimeNumber()));
    _life = lives;
    refreshHearts(lives);
}

// Shared by both "+" buttons and by gotoPlay when no life is left. The shop lays itself out around
// its origin, hence the centre; kPopupZ puts it above the map's own pieces, which go no higher
// than 8.
void BUBBLELayerSelectMainMap::openShop() {
    BUBBLELayerPlayBuy* shop = BUBBLELayerPlayBuy::create();
    if (!shop) return;
    shop->setPosition(center_);
    addChild(shop, kPopupZ, kShopTag);
}

void BUBBLELayerSelectMainMap::goSetting(pond::Ref*) {
    if (busy_) return;  // the button clicked; nothing more while a life is spent
    BUBBLESetting* setting = BUBBLESetting::createSetting();
    if (!setting) return;
    setting->setPosition(center_);
    addChild(setting, kPopupZ, kSettingTag);
}

void BUBBLELayerSelectMainMap::Play(pond::Ref*) {
    if (busy_) return;  // the button clicked; nothing more while a life is spent
    gotoPlay();
}

void BUBBLELayerSelectMainMap::gotoPlus(pond::Ref*) {
    if (busy_) return;  // the button clicked; nothing more while a life is spent
    openShop();
}

void BUBBLELayerSelectMainMap::gotoGoldPlus(pond::Ref*) {
    if (busy_) return;  // the button clicked; nothing more while a life is spent
    openShop();
}

// Does not look at busy_ itself; Play does that before calling. With 3 lives saved it stores 2,
// redraws the hearts and starts the animation; with none it opens the shop and spends nothing.
void BUBBLELayerSelectMainMap::gotoPlay() {
    // Spend from the saved count, not the one shown: a life bought in the shop or
    // regenerated less than a second ago is not on screen yet and must not be lost.
    _life = BUBBLEData::sharedInstance()->getLifeCount();
    if (_life < 1) {
        busy_ = false;
        openShop();
        return;
    }
    busy_ = true;
    _life = _life - 1;
    // Saved before the animation starts, so the life counts as spent even if the map goes away
    // during the flight.
    BUBBLEData::sharedInstance()->setLifeCount(_life);
    updateLife();
    // Only a countdown that has practically run out is started afresh; one with 250 s left carries
    // on, so playing doesn't push the next life back.
    if (getTimeNumber() <= 1) setTimeNumber(menurules::kCountdown);
    BUBBLEGlobalSchedule::resume();  // a countdown paused at full lives starts again

    pond::FiniteTimeAction* burst =
        ScreenKit::frameAnimation("image_iphone/selectprop/life/select_life_%d.png", 0, 5, 0.1f);
    pond::Sprite* heart = menuSprite(IMG_COVER_LIFE);
    // _life is already lowered, so it is the index of the heart that just went empty: 3 lives
    // become 2 and the third slot is used. Above five lives the index is held at 4, so going from
    // 8 to 7 starts from the last slot.
    heart->setPosition(center_ + pond::Vec2(float(std::min(_life, 4) * heartStep_ - 120), 250));
    addChild(heart, 8);
    // The steps run one after another: the heart flies to where the Play button stands, bursts,
    // and only then is the callback called. busy_ stays set until that moment.
    heart->runAction(pond::Sequence::create({
        pond::EaseSineIn::create(pond::MoveTo::create(0.5f, center_ + pond::Vec2(0, -300))),
        burst,
        pond::CallFuncN::create([this](pond::Node* node) { callbackRemoveBubble(node); }),
    }));
}

void BUBBLELayerSelectMainMap::callbackRemoveBubble(pond::Node* heart) {
    if (heart) heart->removeFromParentAndCleanup(true);
    BubbleSelectProp* prop = BubbleSelectProp::createProp(gameMode_);
    if (prop) {
        // Placed at the visible origin, unlike the shop and the settings, which are placed at the
        // centre.
        prop->setPosition(origin_);
        addChild(prop, kPopupZ, kPropTag);
    }
    // Cleared even when the popup could not be created; otherwise the map's buttons would stay
    // dead.
    busy_ = false;
}
