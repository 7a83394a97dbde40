/*
 * Ties the director's pause to the lifetime of a popup and offers four ways out of it. The
 * constructor pauses; onExit and the destructor both resume, each testing isPaused() first, so
 * whichever comes second does nothing. Resume and Close only remove the popup, while Menu and
 * Retry first record the level as failed and ask BUBBLEScene for another scene.
 */
#include "screens/BubbleLayerPlayPopup.h"

#include "app/BUBBLEScene.h"
#include "persistence/BUBBLEData.h"
#include "persistence/BubbleSoundManage.h"
#include "pond/director.h"
#include "pond/menu.h"
#include "pond/sprite.h"
#include "screens/ScreenKit.h"

using namespace pond;

// Its parity picks the hook: the popup that finds 0 calls gamePause(), the one that finds 1 calls
// showPopAD(), the one that finds 2 calls gamePause() again.
int g_gamePauseTime = 0;

BubbleLayerPlayPopup::BubbleLayerPlayPopup() {
    Director* director = Director::getInstance();
    if (!director->isPaused()) director->pause();
    if (g_gamePauseTime % 2 == 1)
        BUBBLEData::sharedInstance()->showPopAD();
    else
        BUBBLEData::sharedInstance()->gamePause();
    ++g_gamePauseTime;
}

// Covers a popup that never reached the stage, for example after a failed init(), where onExit
// does not run. gameAgain() is called only from here, so it waits for the popup's real
// destruction, not its removal.
BubbleLayerPlayPopup::~BubbleLayerPlayPopup() {
    Director* director = Director::getInstance();
    if (director->isPaused()) director->resume();
    // Not when the game itself is being torn down: the hook must not bring it back.
    if (BUBBLEData::_currInstance) BUBBLEData::_currInstance->gameAgain();
}

// Leaving the stage resumes as well: the popup may outlive its removal for a while (held
// by the autorelease pool or a touch in progress), and the game must not stay frozen
// behind a popup that is gone.
void BubbleLayerPlayPopup::onExit() {
    PopupLayer::onExit();
    Director* director = Director::getInstance();
    if (director->isPaused()) director->resume();
}

BubbleLayerPlayPopup* BubbleLayerPlayPopup::create() {
    auto* popup = new BubbleLayerPlayPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool BubbleLayerPlayPopup::init() {
    if (!PopupLayer::init()) return false;
    addPopupMenu();
    return true;
}

void BubbleLayerPlayPopup::addPopupMenu() {
    Sprite* overlay = ScreenKit::spriteOrEmpty(IMG_COVER_BB_POWERBALL_BG01);
    // Above level 80 the overlay is about half transparent (127 of 255).
    if (BUBBLEData::sharedInstance()->getLevel() > 80) overlay->setOpacity(127);
    ScreenKit::fitBackground(overlay);
    overlay->setPosition(0, 0);
    addChild(overlay, 0);

    Sprite* panel = ScreenKit::spriteOrEmpty(IMG_SELECTPROP_SELECT_PROP_BG);
    panel->setPosition(0, 0);
    addChild(panel);
    Sprite* title = ScreenKit::spriteOrEmpty(IMG_PAUSE_PUS_TITLE);
    title->setPosition(0, 230);
    addChild(title);

    // The row order fixes the index in buttons_, which the getters rely on: 0 resume, 1 menu, 2
    // retry, 3 close. It is not the order on screen, where retry (y -20) lies between resume (85)
    // and menu (-125).
    const struct {
        BUBBLE_RES_IMG_ID normal, selected;
        Vec2 position;
        void (BubbleLayerPlayPopup::*handler)(Ref*);
    } buttons[] = {
        {IMG_PAUSE_PLAY_PAUSE_BTN_RESUME_UP, IMG_PAUSE_PLAY_PAUSE_BTN_RESUME_DOWN, Vec2(0, 85),
         &BubbleLayerPlayPopup::goResume},
        {IMG_PAUSE_PLAY_PAUSE_BTN_MENU_UP, IMG_PAUSE_PLAY_PAUSE_BTN_MENU_DOWN, Vec2(0, -125),
         &BubbleLayerPlayPopup::goMainMenu},
        {IMG_PAUSE_PLAY_PAUSE_BTN_RETRY_UP, IMG_PAUSE_PLAY_PAUSE_BTN_RETRY_DOWN, Vec2(0, -20),
         &BubbleLayerPlayPopup::goRestart},
        {IMG_SELECTPROP_SELECTPROPCLOSE_UP, IMG_SELECTPROP_SELECTPROPCLOSE_DOWN, Vec2(155, 230),
         &BubbleLayerPlayPopup::goBack},
    };
    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    int i = 0;
    for (const auto& b : buttons) {
        // Copied so the lambda holds its own member pointer; the table is gone once this method
        // returns.
        auto handler = b.handler;
        MenuItemImage* item =
            ScreenKit::button(b.normal, b.selected, [this, handler](Ref* s) { (this->*handler)(s); });
        // The index advances even for a null button, so the later ones keep their places.
        buttons_[i++] = item;
        if (!item) continue;
        if (Sprite* pressed = item->getSelectedImage()) pressed->setScale(1.06f);
        item->setPosition(b.position);
        menu->addItem(item);
    }
    addChild(menu);
}

// May release the last reference to this popup, so callers make it their final step.
void BubbleLayerPlayPopup::removeSelf() {
    // Resuming happens in the destructor, whoever removes the popup.
    if (Node* parent = getParent()) parent->removeChildByTag(kTag, true);
}

void BubbleLayerPlayPopup::goResume(Ref*) {
    removeSelf();
}

void BubbleLayerPlayPopup::goBack(Ref*) {
    removeSelf();
}

// Leaves the popup in place; replacing the scene takes it off the stage, and onExit then resumes.
void BubbleLayerPlayPopup::goMainMenu(Ref*) {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    data->failLevel(data->getLevel());
    BUBBLEScene::sharedInstance()->gotoMenuScene();
}

// A retry costs a life: with 1 left it goes to 0 and the level restarts, with 0 left nothing
// happens. The life and the failure are recorded before the new scene is requested.
void BubbleLayerPlayPopup::goRestart(Ref*) {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    const int level = data->getLevel();
    if (data->getLifeCount() <= 0) return;  // the popup stays and the game stays paused
    data->playUpdateLife(-1);
    data->failLevel(level);
    BUBBLEScene::sharedInstance()->playScene();
    removeSelf();
}
