/*
 * Shows the win screen, whose values are handed to a factory and stored before the layout is
 * built. The saved level already points at the next level, so the level shown and reported as
 * finished is one less. The four-argument form builds the full screen with buttons; the
 * three-argument form does so up to saved level 180, and beyond that shows one picture and goes to
 * the menu by timer. buildLayout also has effects outside the screen: it may post the score first,
 * and it records the finished level last.
 */
#include "screens/gameWin.h"

#include <string>

#include "app/BUBBLEScene.h"
#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "persistence/BUBBLEResManage.h"
#include "pond/action.h"
#include "pond/label.h"
#include "pond/menu.h"
#include "pond/sprite.h"
#include "screens/ScreenKit.h"

using namespace pond;

namespace {

MenuItemImage* button(BUBBLE_RES_IMG_ID normal, BUBBLE_RES_IMG_ID selected, float selectedScale,
                      const MenuItem::Callback& handler) {
    MenuItemImage* item = ScreenKit::button(normal, selected, handler);
    // The scale is applied to the pressed picture alone: 1.06 makes the close button grow, 1.0
    // leaves Menu and Next at their size.
    if (item && item->getSelectedImage()) item->getSelectedImage()->setScale(selectedScale);
    return item;
}

// Glyph sheets come through the image table like every other picture.
const char* atlasPath(BUBBLE_RES_IMG_ID id) {
    return BUBBLEResManage::sharedInstance()->getResImgPath(id);
}

constexpr ScreenKit::TopBarLayout kTopBar = {
    {140, 325},  {-75, -3}, 15,            // gold bar, coin, count
    {-140, 325}, {-70, -3}, {70, -3}, 10,  // lives bar, heart, "+", count
};

}  // namespace

// The screen is deleted if it cannot be initialised; otherwise it is autoreleased and lives on
// only if the caller adds it to a parent.
gameWin* gameWin::createGameWin(int goldWon, int score, int livesWon, int nextGameMode) {
    auto* screen = new gameWin();
    if (!screen->initWin(goldWon, score, livesWon, nextGameMode)) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

gameWin* gameWin::createGameWin(int goldWon, int score, int livesWon) {
    auto* screen = new gameWin();
    if (!screen->initWin(goldWon, score, livesWon)) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool gameWin::initWin(int gold, int points, int lives, int mode) {
    if (!PopupLayer::init()) return false;
    goldWon = gold;
    score = points;
    livesWon = lives;
    nextGameMode = mode;
    savedLevel_ = BUBBLEData::sharedInstance()->getLevel();
    BUBBLEConfigration::sharedInstance()->setLevel(savedLevel_);
    buildLayout();
    return true;
}

bool gameWin::initWin(int gold, int points, int lives) {
    if (!PopupLayer::init()) return false;
    goldWon = gold;
    score = points;
    livesWon = lives;
    savedLevel_ = BUBBLEData::sharedInstance()->getLevel();
    // After level 180 is won the saved level is 181, the first value that skips this branch.
    if (savedLevel_ <= 180) {
        // Only the last level leads here; should another, the normal screen (with its
        // buttons) is shown rather than one the player cannot leave.
        BUBBLEConfigration::sharedInstance()->setLevel(savedLevel_);
        buildLayout();
        return true;
    }
    Sprite* through = ScreenKit::spriteOrEmpty(IMG_GAMEOVER_GAMEWIN_THROUGH);
    ScreenKit::fitBackground(through);
    through->setPosition(0, 0);
    addChild(through);
    // This picture has no buttons; the timer leaves for the menu after 2.2 s.
    scheduleOnce([this](float dt) { goMainMenu(dt); }, 2.2f, "goMainMenu");
    // Brings the saved level back from 181 to 180, the last one.
    BUBBLEData::sharedInstance()->setLevel(180);
    return true;
}

Sprite* gameWin::findPicture(const char* path) const {
    return ScreenKit::findChildSprite(this, path);
}

void gameWin::buildLayout() {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    if (data->getFacebookLoginStatus()) data->postScore();
    const int won = savedLevel_ - 1;  // the level just won
    const float s = won <= 9 ? 15.0f : 0.0f;

    Sprite* overlay = ScreenKit::spriteOrEmpty(IMG_COVER_BB_POWERBALL_BG01);
    if (savedLevel_ > 80) overlay->setOpacity(127);
    ScreenKit::fitBackground(overlay);
    overlay->setPosition(0, 0);
    addChild(overlay);

    Sprite* panel = ScreenKit::spriteOrEmpty(IMG_SELECTPROP_SELECT_PROP_BG);
    panel->setPosition(0, 0);
    addChild(panel);

    Sprite* levelWord = ScreenKit::spriteOrEmpty(IMG_SELECTPROP_SELECT_PROP_LEVEL);
    levelWord->setPosition(s - 60, 235);
    addChild(levelWord);

    levelNumber_ =
        LabelAtlas::create(std::to_string(won), atlasPath(IMG_SELECTPROP_SELECTPROPLEVEL_NUM), 39, 42, '0');
    if (levelNumber_) {
        // For one-digit levels s counts twice, once in the word's x and once here. With a word 120
        // wide, level 9 gets x 40 and level 10 gets x 10. The panel is centred on 0, so y is 64
        // below its top edge.
        levelNumber_->setPosition(levelWord->getPositionX() + levelWord->getContentSize().width - 50 + s,
                                  panel->getContentSize().height / 2 - 64);
        addChild(levelNumber_);
    }

    close_ = button(IMG_SELECTPROP_SELECTPROPCLOSE_UP, IMG_SELECTPROP_SELECTPROPCLOSE_DOWN, 1.06f,
                    [this](Ref* sender) { goBack(sender); });
    if (close_) close_->setPosition(180, 230);
    menu_ = button(IMG_GAMEOVER_GAMEOVER_MENU_UP, IMG_GAMEOVER_GAMEOVER_MENU_DOWN, 1.0f,
                   [this](Ref* sender) { goMainMenu(sender); });
    const Vec2 menuAt(-90, -175);
    if (menu_) menu_->setPosition(menuAt);
    next_ = button(IMG_GAMEOVER_GAMEWIN_NEXT_UP, IMG_GAMEOVER_GAMEWIN_NEXT_DOWN, 1.0f,
                   [this](Ref* sender) { goNext(sender); });
    if (next_) next_->setPosition(menuAt + Vec2((menu_ ? menu_->getContentSize().width : 0) + 20, 0));
    Menu* buttons = Menu::create({close_, menu_, next_});
    buttons->setPosition(0, 0);
    addChild(buttons);

    Sprite* title = ScreenKit::spriteOrEmpty(IMG_GAMEOVER_GAMEWIN_YOU_WIN);
    title->setPosition(0, 115);
    addChild(title);

    Sprite* goldPanel = ScreenKit::spriteOrEmpty(IMG_GAMEOVER_GAMEWIN_WIN_GOLD);
    goldPanel->setPosition(0, 30);
    addChild(goldPanel);
    goldWon_ = LabelBMFont::create(std::to_string(goldWon), "font/selectGold_num.fnt");
    if (goldWon_) {
        goldWon_->setPosition(goldPanel->getPosition() + Vec2(0, -5));
        addChild(goldWon_);
    }

    Sprite* scoreCaption = ScreenKit::spriteOrEmpty(IMG_GAMEOVER_GAMEWIN_GAMEWIN_SCOR);
    // Lines up the left edges of caption and gold panel: widths 100 and 300 give x -100, and both
    // start at -150.
    scoreCaption->setPosition(
        scoreCaption->getContentSize().width / 2 - goldPanel->getContentSize().width / 2, -20);
    addChild(scoreCaption);
    score_ = LabelBMFont::create(std::to_string(score), "font/win_src.fnt");
    if (score_) {
        // Keeps the score's left edge at -25 however many digits it has.
        score_->setPosition(score_->getContentSize().width / 2 - 25, -30);
        addChild(score_);
    }

    Sprite* livesCaption = ScreenKit::spriteOrEmpty(IMG_GAMEOVER_GAMEWIN_WIN_LIFE_ADD);
    livesCaption->setPosition(-livesCaption->getContentSize().width / 2, -77);
    addChild(livesCaption);
    livesWon_ = LabelBMFont::create(std::to_string(livesWon), "font/gameWin_src.fnt");
    if (livesWon_) {
        // The caption ends at x 0, so a width of 120 puts the number's centre at 40.
        livesWon_->setPosition(livesCaption->getPosition() +
                               Vec2(livesCaption->getContentSize().width - 20, 0));
        addChild(livesWon_);
    }

    const ScreenKit::TopBar bar =
        ScreenKit::addTopBar(this, kTopBar, data->getGoldNum(), data->getLifeCount());
    goldCount_ = bar.goldCount;
    livesCount_ = bar.livesCount;

    stars_ = ScreenKit::spriteOrEmpty(IMG_GAMEOVER_GAMEWIN_WIN_STARS_0);
    stars_->setPosition(0, 120);
    addChild(stars_);
    // RepeatForever needs an interval action, hence the cast. One round of 13 frames lasts 1.3 s.
    if (auto* round = dynamic_cast<ActionInterval*>(
            ScreenKit::frameAnimation("image_iphone/gameover/gamewin/win_stars_%d.png", 0, 12, 0.1f)))
        stars_->runAction(RepeatForever::create(round));

    fireworks_ = ScreenKit::spriteOrEmpty(IMG_GAMEOVER_GAMEWIN_FIREWORKS_0);
    fireworks_->setPosition(0, 120);
    addChild(fireworks_);
    // The fireworks play once, 14 frames in 1.4 s, and the callback then takes them away. With
    // every frame missing the wait is as long, so the callback still comes.
    fireworks_->runAction(Sequence::create(
        {ScreenKit::frameAnimation("image_iphone/gameover/gamewin/fireworks_%d.png", 0, 13, 0.1f),
         CallFuncN::create([this](Node* n) { callbackRemoveBubble(n); })}));

    // Comes last, so the gold and lives above are those read before the win is recorded.
    data->finishLevel(won);
}

void gameWin::callbackRemoveBubble(Node* fireworks) {
    // Cleared before the removal, so that no pointer to a destroyed sprite stays behind.
    if (fireworks == fireworks_) fireworks_ = nullptr;
    if (fireworks) fireworks->removeFromParentAndCleanup(true);
    // The saved level is one ahead: saved levels 3, 6 and 9 stand for wins of 2, 5 and 8.
    if (savedLevel_ > 1 && savedLevel_ % 3 == 0) BUBBLEData::sharedInstance()->showPopAD();
}

void gameWin::removeSelf() {
    if (Node* parent = getParent()) parent->removeChildByTag(kTag, true);
}

void gameWin::goNext(Ref*) {
    BUBBLEData::sharedInstance()->playUpdateLife(-1);
    BUBBLEScene::sharedInstance()->playScene();
    removeSelf();
}

void gameWin::goMainMenu(Ref*) {
    BUBBLEScene::sharedInstance()->gotoMenuScene();
    removeSelf();
}

void gameWin::goMainMenu(float) {
    BUBBLEScene::sharedInstance()->gotoMenuScene();
}

void gameWin::goBack(Ref*) {
    // The screen may be destroyed by this call; the next line uses only the scene singleton and no
    // member.
    removeSelf();
    BUBBLEScene::sharedInstance()->gotoMenuScene();
}
