/*
 * Builds a popup once in init and afterwards changes only its labels: a one-second timer rewrites
 * the countdown, and a purchase rewrites the lives and gold counts. Lives and gold are kept in the
 * shared BUBBLEData and read afresh at each tick and purchase, while livesSeen_ remembers the last
 * lives count met here. The countdown belongs to BUBBLELayerSelectMainMap and is merely read. Both
 * coin buttons, and a purchase the player can't afford, lead to the earn-coins popup stacked on
 * top.
 */
#include "screens/BUBBLELayerPlayBuy.h"

#include <string>

#include "persistence/BUBBLEData.h"
#include "screens/BUBBLELayerPlayEarn.h"
#include "screens/BUBBLELayerSelectMainMap.h"
#include "screens/MenuRules.h"
#include "screens/MenuSprite.h"
#include "screens/ScreenKit.h"

// The class body only declares this constant; before C++17 it also needs this definition once
// something binds it to a reference.
constexpr int BUBBLELayerPlayBuy::kEarnTag;

namespace {

constexpr ScreenKit::TopBarLayout kTopBar = {
    {135, 340},  {-75, -3}, 10,           // gold bar, coin, count
    {-130, 340}, {-70, -3}, {70, -3}, 0,  // lives bar, heart, "+", count
};

}  // namespace

BUBBLELayerPlayBuy* BUBBLELayerPlayBuy::create() {
    return pond::createWithInit<BUBBLELayerPlayBuy>();
}

bool BUBBLELayerPlayBuy::init() {
    if (!ScreenKit::PopupLayer::init()) return false;
    setTouchEnabled(true);
    addPopupMenu();
    return true;
}

void BUBBLELayerPlayBuy::addPopupMenu() {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    // Returns the sprite so that later pieces can hang from it: the title at y 230 puts the first
    // row at 128 and the second at 26. The buy and free buttons use fixed y values of 125 and 24,
    // so moving the title means moving them too.
    auto place = [this](BUBBLE_RES_IMG_ID id, pond::Vec2 at) {
        pond::Sprite* sprite = menuSprite(id);
        sprite->setPosition(at);
        addChild(sprite, 0);
        return sprite;
    };

    ScreenKit::fitBackground(place(IMG_COVER_IMG_START_BG, pond::Vec2(0, 0)));
    livesSeen_ = data->getLifeCount();
    ScreenKit::fitBackground(place(IMG_COVER_BB_POWERBALL_BG01, pond::Vec2(0, 0)));
    place(IMG_SELECTPROP_SELECT_PROP_BG, pond::Vec2(0, 0));
    pond::Sprite* title = place(IMG_SHOP_GET_LIFE, pond::Vec2(0, 230));
    pond::Sprite* row1 = place(IMG_SHOP_BUY_BG, title->getPosition() + pond::Vec2(0, -102));
    place(IMG_SHOP_LIFE_ADD, row1->getPosition() + pond::Vec2(-100, -3));
    pond::Sprite* row2 = place(IMG_SHOP_BUY_BG, row1->getPosition() + pond::Vec2(0, -102));
    place(IMG_SHOP_GOLD_ADD, row2->getPosition() + pond::Vec2(-100, -3));
    place(IMG_SHOP_LEFT_TIME_BG, pond::Vec2(-110, -100));
    place(IMG_SHOP_NEW_LIFE, pond::Vec2(60, -60));
    const std::string time =
        livesSeen_ < 5 ? menurules::countdownText(BUBBLELayerSelectMainMap::getTimeNumber()) : std::string();
    // One centred line: a 66-wide box would break "9:59" in two with this font.
    timeText_ = pond::LabelBMFont::create(time, "font/buyLife_time.fnt", 0, pond::TextHAlignment::Center);
    if (timeText_) {
        timeText_->setPosition(pond::Vec2(60, -130));
        addChild(timeText_, 0);
    }
    const ScreenKit::TopBar bar =
        ScreenKit::addTopBar(this, kTopBar, data->getGoldNum(), data->getLifeCount());
    goldCount_ = bar.goldCount;
    livesCount_ = bar.livesCount;

    // ScreenKit's buttons click before the handler runs.
    pond::MenuItemImage* close =
        placed(ScreenKit::button(IMG_SELECTPROP_SELECTPROPCLOSE_UP, IMG_SELECTPROP_SELECTPROPCLOSE_DOWN,
                                 [this](pond::Ref* sender) { goBack(sender); }),
               pond::Vec2(180, 230));
    if (close && close->getSelectedImage()) close->getSelectedImage()->setScale(1.06f);
    pond::MenuItemImage* buy = placed(ScreenKit::button(IMG_SHOP_BUY_UP, IMG_SHOP_BUY_DOWN,
                                                        [this](pond::Ref* sender) { goBuyLife(sender); }),
                                      pond::Vec2(80, 125));
    pond::MenuItemImage* free = placed(ScreenKit::button(IMG_SHOP_FREE_COINS_UP, IMG_SHOP_FREE_COINS_DOWN,
                                                         [this](pond::Ref* sender) { goFreeGold(sender); }),
                                       pond::Vec2(80, 24));
    pond::MenuItemImage* goldPlus =
        placed(ScreenKit::button(IMG_COVER_SMALLPLUS_DOWN, IMG_COVER_SMALLPLUS_UP,
                                 [this](pond::Ref* sender) { goFreeGold(sender); }),
               pond::Vec2(205, 337));
    menu_ = pond::Menu::create({close, buy, free, goldPlus});
    menu_->setPosition(pond::Vec2(0, 0));
    addChild(menu_, 0);

    schedule([this](float dt) { timerForSecond(dt); }, 1.0f, "timerForSecond");
}

// The shop is laid out around its own origin, so (0, 0) centres the popup over it, and z 14 lifts
// it above the pieces placed at 0.
void BUBBLELayerPlayBuy::openEarnCoins() {
    BUBBLELayerPlayEarn* earn = BUBBLELayerPlayEarn::create();
    if (!earn) return;
    earn->setPosition(pond::Vec2(0, 0));
    addChild(earn, 14, kEarnTag);
}

// Gold is checked before lives, so a player short of gold is sent to the earn-coins popup even
// when lives are full. With 250 gold and 19 lives a press leaves 150 gold and 20 lives; the next
// press meets the limit and returns without charging.
void BUBBLELayerPlayBuy::goBuyLife(pond::Ref*) {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    const int gold = data->getGoldNum();
    if (gold < menurules::kLifePrice) {
        openEarnCoins();
        return;
    }
    // The saved count, not the one seen up to a second ago: a life the timer has just
    // added must not be paid for again.
    livesSeen_ = data->getLifeCount();
    if (livesSeen_ >= menurules::kMaxLives) return;
    data->addCoinNumber(-menurules::kLifePrice);
    data->setLifeCount(livesSeen_ + 1);
    livesSeen_ = livesSeen_ + 1;
    if (livesCount_) livesCount_->setString(std::to_string(livesSeen_));
    // gold was read before the charge, so the price is subtracted here as well.
    if (goldCount_) goldCount_->setString(std::to_string(gold - menurules::kLifePrice));
}

void BUBBLELayerPlayBuy::goFreeGold(pond::Ref*) {
    openEarnCoins();
}

void BUBBLELayerPlayBuy::goBack(pond::Ref*) {
    removeFromParentAndCleanup(true);
}

void BUBBLELayerPlayBuy::timerForSecond(float) {
    const int lives = BUBBLEData::sharedInstance()->getLifeCount();
    // The count must be at the limit and unchanged since the last look to take this exit. From 5
    // lives up the general path below blanks the text too; only 0 to 4 lives show a countdown.
    if (lives == livesSeen_ && lives >= menurules::kMaxLives) {
        if (timeText_) timeText_->setString("");
        return;
    }
    if (timeText_)
        timeText_->setString(lives < 5 ? menurules::countdownText(BUBBLELayerSelectMainMap::getTimeNumber())
                                       : std::string());
    livesSeen_ = lives;
}
