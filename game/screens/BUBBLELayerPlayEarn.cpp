/*
 * Asks BUBBLEData once, while building, whether a video can be shown, and that answer picks the
 * panel image, the visibility of the watch button and whether a badge is made. A press on the
 * button asks again, starts the video through BUBBLEData and takes the badge away; the popup stays
 * open until it is closed.
 */
#include "screens/BUBBLELayerPlayEarn.h"

#include "persistence/BUBBLEData.h"
#include "screens/MenuSprite.h"
#include "screens/ScreenKit.h"

BUBBLELayerPlayEarn* BUBBLELayerPlayEarn::create() {
    return pond::createWithInit<BUBBLELayerPlayEarn>();
}

bool BUBBLELayerPlayEarn::init() {
    if (!ScreenKit::PopupLayer::init()) return false;
    setTouchEnabled(true);
    addPopupMenu();
    return true;
}

void BUBBLELayerPlayEarn::addPopupMenu() {
    const bool video = BUBBLEData::sharedInstance()->getVideoVisable();
    auto place = [this](BUBBLE_RES_IMG_ID id, pond::Vec2 at) {
        pond::Sprite* sprite = menuSprite(id);
        sprite->setPosition(at);
        addChild(sprite, 0);
        return sprite;
    };
    ScreenKit::fitBackground(place(IMG_COVER_IMG_START_BG, pond::Vec2(0, 0)));
    ScreenKit::fitBackground(place(IMG_COVER_BB_POWERBALL_BG01, pond::Vec2(0, 0)));
    place(IMG_SELECTPROP_SELECT_PROP_BG, pond::Vec2(0, 10));
    pond::Sprite* title = place(IMG_EARNCOINS_EARN_COINS, pond::Vec2(0, 240));
    // Hung 180 below the title, so it lands at (0, 60), and the watch button at (0, 61) sits
    // practically on its centre.
    pond::Sprite* panel = place(video ? IMG_EARNCOINS_VEDIO_BG : IMG_EARNCOINS_NO_WATCH,
                                title->getPosition() + pond::Vec2(0, -180));

    // ScreenKit's buttons click before the handler runs.
    pond::MenuItemImage* close =
        placed(ScreenKit::button(IMG_SELECTPROP_SELECTPROPCLOSE_UP, IMG_SELECTPROP_SELECTPROPCLOSE_DOWN,
                                 [this](pond::Ref* sender) { goBack(sender); }),
               pond::Vec2(185, 230));
    if (close && close->getSelectedImage()) close->getSelectedImage()->setScale(1.06f);
    watch_ = placed(ScreenKit::button(IMG_EARNCOINS_WATCH_UP, IMG_EARNCOINS_WATCH_DOWN,
                                      [this](pond::Ref* sender) { goWatch(sender); }),
                    pond::Vec2(0, 61));
    // Hidden rather than left out, so the menu is built from the same two items in both cases.
    if (watch_) watch_->setVisible(video);
    menu_ = pond::Menu::create({close, watch_});
    menu_->setPosition(pond::Vec2(0, 0));
    addChild(menu_, 0);

    if (video) {
        badge_ = pond::LabelBMFont::create("1", "font/free_coins.fnt", 0, pond::TextHAlignment::Left);
        if (badge_) {
            const pond::Size size = panel->getContentSize();
            // Half the panel's size leads from its centre to the top left corner, and the 20s step
            // back inside. A 300 by 200 panel gives an offset of (-130, 80).
            badge_->setPosition(panel->getPosition() + pond::Vec2(20 - size.width / 2, size.height / 2 - 20));
            addChild(badge_, 8);
        }
    }
}

void BUBBLELayerPlayEarn::goWatch(pond::Ref*) {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    // The answer taken while building may be out of date by the time of the press.
    if (!data->getVideoVisable()) return;
    data->watchVideo();
    if (badge_) {
        badge_->removeFromParentAndCleanup(true);
        // Cleared with the removal, so a second press skips this block and hasBadge() reports
        // false.
        badge_ = nullptr;
    }
}

void BUBBLELayerPlayEarn::goBack(pond::Ref*) {
    removeFromParentAndCleanup(true);
}
