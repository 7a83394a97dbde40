/*
 * Shows the top bar and pause button of the play screen and turns a press into a popup on the
 * layer's parent. The constructor builds both, so they exist before create() runs init() and hands
 * the layer to the autorelease pool. The popup goes into the parent rather than this layer, so a
 * press does nothing while the layer has no parent.
 */
#include "screens/BubbleLayerPlayMenu.h"

#include "persistence/BubbleSoundManage.h"
#include "pond/menu.h"
#include "pond/sprite.h"
#include "screens/BUBBLELayerSelectMainMap.h"
#include "screens/BubbleLayerPlayPopup.h"
#include "screens/ScreenKit.h"

using namespace pond;

// Runs before init(), so the base constructor must already have set m_visibleOrigin and
// m_visibleSize.
BubbleLayerPlayMenu::BubbleLayerPlayMenu() {
    addBackMenu();
}

BubbleLayerPlayMenu* BubbleLayerPlayMenu::create() {
    auto* layer = new BubbleLayerPlayMenu();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void BubbleLayerPlayMenu::addBackMenu() {
    const Vec2& o = m_visibleOrigin;
    const Size& v = m_visibleSize;
    topBar_ = ScreenKit::spriteOrEmpty(IMG_PLAY_SHOWGOLD);
    if (BUBBLELayerSelectMainMap::isScaleX) topBar_->setScaleX(BUBBLELayerSelectMainMap::scale);
    // With origin (0, 0) and a visible size of 640 x 960, the bar sits at (320, 930) and the
    // button at (610, 937).
    topBar_->setPosition(o.x + v.width / 2, o.y + v.height - 30);
    addChild(topBar_, 0);

    // The click is the handler's own first step.
    pauseButton_ = MenuItemImage::createWithSprites(ScreenKit::spriteOrEmpty(IMG_PAUSE_PAUSEBUTTOM_DOWN),
                                                    ScreenKit::sprite(IMG_PAUSE_PAUSEBUTTOM_UP),
                                                    [this](Ref* sender) { menuBackCallback(sender); });
    pauseButton_->setPosition(o.x + v.width - 30, o.y + v.height - 23);
    Menu* menu = Menu::create({pauseButton_});
    // At (0, 0) the item's position reads directly as layer coordinates.
    menu->setPosition(0, 0);
    addChild(menu);
}

void BubbleLayerPlayMenu::menuBackCallback(Ref*) {
    BubbleSoundManage::sharedInstance()->playSound(SOUND_BUTTOM);
    Node* controller = getParent();
    if (!controller) return;
    // A second press while the popup shows cannot happen (the popup takes every touch),
    // but a popup already there is never doubled.
    if (controller->getChildByTag(BubbleLayerPlayPopup::kTag)) return;
    // Constructing the popup already pauses the director and advances g_gamePauseTime, so the
    // duplicate check has to come first.
    BubbleLayerPlayPopup* popup = BubbleLayerPlayPopup::create();
    if (!popup) return;
    popup->setPosition(visibleCenter());
    controller->addChild(popup, 14, BubbleLayerPlayPopup::kTag);
}
