/*
 * Shows the lose screen and runs its small shop for the retry. initGameOver reads the level and
 * gold, builds the layout and then reports the failed level. Toggling a prop changes only gold_,
 * the working copy of the gold, and the look of that prop; goRestart is what carries the choice
 * over to the saved gold and the prop stocks. The other two exits drop the choice and go to the
 * menu. selected_ drives both the pictures and the purchase, and getProp redraws a prop from it.
 */
#include "screens/gameOver.h"

#include "gameplay/PropStock.h"

#include <string>

#include "app/BUBBLEScene.h"
#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "persistence/BUBBLEResManage.h"
#include "persistence/BubbleSoundManage.h"
#include "pond/action.h"
#include "pond/director.h"
#include "pond/label.h"
#include "pond/menu.h"
#include "pond/sprite.h"

using namespace pond;

int g_gameOverTime = 0;

namespace {

// Glyph sheets come through the image table like every other picture.
const char* atlasPath(BUBBLE_RES_IMG_ID id) {
    return BUBBLEResManage::sharedInstance()->getResImgPath(id);
}

constexpr ScreenKit::TopBarLayout kTopBar = {
    {130, 340},  {-80, -3}, 10,            // gold bar, coin, count
    {-145, 340}, {-65, -5}, {65, -3}, 20,  // lives bar, heart, "+", count
};

const BUBBLE_RES_IMG_ID kPropOff[3] = {IMG_SELECTPROP_SELECTPROPNO_BG1, IMG_SELECTPROP_SELECTPROPNO_BG2,
                                       IMG_SELECTPROP_SELECTPROPNO_BG3};
const BUBBLE_RES_IMG_ID kPropOn[3] = {IMG_SELECTPROP_SELECTPROP_BG1, IMG_SELECTPROP_SELECTPROP_BG2,
                                      IMG_SELECTPROP_SELECTPROP_BG3};

}  // namespace

gameOver::gameOver() {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    // Counts 0, 3, 6 and so on take the pause; 1, 2, 4 and 5 take the advertisement. The counter
    // moves on afterwards, so the first screen pauses.
    if (g_gameOverTime % 3 == 0)
        data->gamePause();
    else
        data->showPopAD();
    ++g_gameOverTime;
}

gameOver::~gameOver() {
    // The destructor tests the instance pointer itself and does nothing when the data object is
    // already gone.
    if (BUBBLEData::_currInstance) BUBBLEData::_currInstance->gameAgain();
}

// The caller gets an autoreleased screen and must add it to a parent to keep it. A screen that
// fails to initialise was never autoreleased, so it is deleted here.
gameOver* gameOver::createGameOver(int gameMode) {
    auto* screen = new gameOver();
    if (!screen->initGameOver(gameMode)) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool gameOver::initGameOver(int gameMode) {
    if (!PopupLayer::init()) return false;
    origin_ = Director::getInstance()->getVisibleOrigin();
    for (bool& s : selected_) s = false;
    gameMode_ = gameMode;
    BUBBLEData* data = BUBBLEData::sharedInstance();
    level_ = data->getLevel();
    BUBBLEConfigration::sharedInstance()->setLevel(level_);
    gold_ = data->getGoldNum();
    addPopupMenu();
    // Comes after the layout, so gold_ and the counts in the top row are the values read before
    // the failure is recorded.
    data->failLevel(level_);
    return true;
}

Sprite* gameOver::findPicture(const char* path) const {
    return ScreenKit::findChildSprite(this, path);
}

void gameOver::addPopupMenu() {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    // One-digit levels move the word 15 to the right, to x -45 instead of -60, and the number, set
    // from the word, goes with it to 25 instead of 10.
    const float s = level_ <= 9 ? 15.0f : 0.0f;
    const bool early = level_ >= 1 && level_ <= 80;

    Sprite* background = ScreenKit::spriteOrEmpty(early ? IMG_COVER_IMG_START_BG : IMG_COVER_IMG_START_BG1);
    ScreenKit::fitBackground(background);
    background->setPosition(0, 0);
    addChild(background);
    Sprite* overlay = ScreenKit::spriteOrEmpty(IMG_COVER_BB_POWERBALL_BG01);
    if (level_ > 80) overlay->setOpacity(127);
    ScreenKit::fitBackground(overlay);
    overlay->setPosition(0, 0);
    addChild(overlay);
    Sprite* panel = ScreenKit::spriteOrEmpty(IMG_SELECTPROP_SELECT_PROP_BG);
    panel->setPosition(0, 0);
    addChild(panel);
    Sprite* levelWord = ScreenKit::spriteOrEmpty(IMG_SELECTPROP_SELECT_PROP_LEVEL);
    levelWord->setPosition(s - 60, 235);
    addChild(levelWord);

    for (int i = 0; i < 3; ++i) {
        priceTags_[i] = ScreenKit::spriteOrEmpty(IMG_SELECTPROP_GOLD_MESSAGE);
        // Each tag takes its place from the one before: x is -120, 5 and 130. Label, mark and
        // button are then placed from the tag.
        priceTags_[i]->setPosition(i == 0 ? -120 : priceTags_[i - 1]->getPositionX() + 125, -75);
        addChild(priceTags_[i]);
        priceLabels_[i] = LabelBMFont::create(std::to_string(kPrices[i]), "font/selectGold_num.fnt");
        if (priceLabels_[i]) {
            priceLabels_[i]->setPosition(priceTags_[i]->getPosition() + Vec2(17, -5));
            addChild(priceLabels_[i]);
        }
    }

    if (LabelAtlas* levelNumber = LabelAtlas::create(
            std::to_string(level_), atlasPath(IMG_SELECTPROP_SELECTPROPLEVEL_NUM), 39, 42, '0')) {
        levelNumber->setPosition(levelWord->getPositionX() + 70, 213);
        addChild(levelNumber);
    }

    const ScreenKit::TopBar bar =
        ScreenKit::addTopBar(this, kTopBar, data->getGoldNum(), data->getLifeCount());
    goldCount_ = bar.goldCount;
    livesCount_ = bar.livesCount;

    // The marks and tags must exist before the buttons, because getProp, called for each button,
    // restyles the mark and shows or hides the price. Layer 2 keeps the marks above the menu added
    // later.
    for (int i = 0; i < 3; ++i) {
        marks_[i] = ScreenKit::spriteOrEmpty(IMG_SELECTPROP_SELECTEDNO);
        marks_[i]->setPosition(priceTags_[i]->getPosition() + Vec2(30, 52));
        addChild(marks_[i], 2);
    }

    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    void (gameOver::*toggles[3])(Ref*) = {&gameOver::processProp1, &gameOver::processProp2,
                                          &gameOver::processProp3};
    for (int i = 0; i < 3; ++i) {
        auto toggle = toggles[i];
        props_[i] =
            MenuItemImage::createWithSprites(getProp(i + 1), getProp(i + 1), [this, toggle](Ref* sender) {
                BubbleSoundManage::sharedInstance()->playSound(SOUND_BUTTOM);
                (this->*toggle)(sender);
            });
        props_[i]->setPosition(priceTags_[i]->getPosition() + Vec2(0, 75));
        menu->addItem(props_[i]);
    }
    close_ = ScreenKit::button(IMG_SELECTPROP_SELECTPROPCLOSE_UP, IMG_SELECTPROP_SELECTPROPCLOSE_DOWN,
                               [this](Ref* sender) { goBack(sender); });
    if (close_) {
        if (Sprite* pressed = close_->getSelectedImage()) pressed->setScale(1.06f);
        close_->setPosition(180, 230);
        menu->addItem(close_);
    }
    menu_ = ScreenKit::button(IMG_GAMEOVER_GAMEOVER_MENU_UP, IMG_GAMEOVER_GAMEOVER_MENU_DOWN,
                              [this](Ref* sender) { goMainMenu(sender); });
    const Vec2 menuAt(-90, -160);
    if (menu_) {
        menu_->setPosition(menuAt);
        menu->addItem(menu_);
    }
    retry_ = ScreenKit::button(IMG_GAMEOVER_GAMEOVER_RETRY_UP, IMG_GAMEOVER_GAMEOVER_RETRY_DOWN,
                               [this](Ref* sender) { goRestart(sender); });
    if (retry_) {
        // Retry is set off by the Menu button's width: 150 wide gives x -90 + 170 = 80; without
        // that button x is -70.
        retry_->setPosition(menuAt + Vec2((menu_ ? menu_->getContentSize().width : 0) + 20, 0));
        menu->addItem(retry_);
    }
    addChild(menu);

    Sprite* title = ScreenKit::spriteOrEmpty(IMG_GAMEOVER_GAMEOVER_FAILED);
    title->setPosition(0, 115);
    addChild(title);
    notice_ = ScreenKit::spriteOrEmpty(IMG_SELECTPROP_NOT_COINS);
    notice_->setPosition(0, 0);
    notice_->setVisible(false);
    addChild(notice_);
}

// Takes 1 to 3 unchecked. It only reads the selection, so calling it twice for the two button
// states gives the same look. When the mark's picture is missing, the mark keeps its old one.
Sprite* gameOver::getProp(int prop) {
    const int i = prop - 1;
    const bool on = selected_[i];
    if (marks_[i]) {
        if (Sprite* look = ScreenKit::sprite(on ? IMG_SELECTPROP_SELECTED : IMG_SELECTPROP_SELECTEDNO))
            marks_[i]->setTexture(look->getTexture());
    }
    if (priceTags_[i]) priceTags_[i]->setVisible(!on);
    if (priceLabels_[i]) priceLabels_[i]->setVisible(!on);
    return ScreenKit::spriteOrEmpty(on ? kPropOn[i] : kPropOff[i]);
}

Sprite* gameOver::getProp1() {
    return getProp(1);
}
Sprite* gameOver::getProp2() {
    return getProp(2);
}
Sprite* gameOver::getProp3() {
    return getProp(3);
}

void gameOver::processProp1(Ref* sender) {
    processProp(1, sender);
}
void gameOver::processProp2(Ref* sender) {
    processProp(2, sender);
}
void gameOver::processProp3(Ref* sender) {
    processProp(3, sender);
}

void gameOver::processProp(int prop, Ref* sender) {
    const int i = prop - 1;
    const int price = kPrices[i];
    // Only selecting can be refused; taking a prop back always works. With 900 gold, prop 1 leaves
    // 500, prop 2 at 600 is then refused, and deselecting prop 1 returns to 900.
    if (!selected_[i] && gold_ < price) {
        // A second refusal restarts the fade instead of running two at once.
        notice_->stopAllActions();
        notice_->setVisible(true);
        // An earlier fade may have left the notice partly or wholly transparent, so it starts
        // again from full.
        notice_->setOpacity(255);
        notice_->runAction(FadeOut::create(prop == 2 ? 1.0f : 2.0f));
        return;
    }
    selected_[i] = !selected_[i];
    gold_ += selected_[i] ? -price : price;
    if (goldCount_) goldCount_->setString(std::to_string(gold_));
    if (auto* item = dynamic_cast<MenuItemImage*>(sender)) {
        item->setNormalImage(getProp(prop));
        item->setSelectedImage(getProp(prop));
    }
    if (prop == 2) BubbleSoundManage::sharedInstance()->playSound(SOUND_BUTTOM);
}

void gameOver::removeSelf() {
    // Finds the screen by tag, so it has to be added under kTag. The removal can destroy this
    // object, so callers must not touch members afterwards.
    if (Node* parent = getParent()) parent->removeChildByTag(kTag, true);
}

void gameOver::goRestart(Ref*) {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    if (selected_[0]) data->useRain(1, kPrices[0]);
    if (selected_[1]) data->useHole(1, kPrices[1]);
    if (selected_[2]) data->useBomb(1, kPrices[2]);
    if (data->getLifeCount() <= 0) return;
    // The new scene starts at the next frame; a second press before then must not pay
    // or spend a life again.
    if (retried_) return;
    retried_ = true;
    // gold_ already has the prices of the selected props taken off: 1000 with props 1 and 3 chosen
    // is saved as 100.
    data->setGoldNum(gold_);
    // The props bought here go into the next attempt's stocks.
    if (selected_[0]) ++PropStock::propNum1;
    if (selected_[1]) ++PropStock::propNum2;
    if (selected_[2]) ++PropStock::propNum3;
    data->playUpdateLife(-1);
    BUBBLEScene::sharedInstance()->playScene();
}

void gameOver::goMainMenu(Ref*) {
    BUBBLEScene::sharedInstance()->gotoMenuScene();
    removeSelf();
}

void gameOver::goBack(Ref*) {
    removeSelf();
    BUBBLEScene::sharedInstance()->gotoMenuScene();
}
