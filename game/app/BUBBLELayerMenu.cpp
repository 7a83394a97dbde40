#include "app/BUBBLELayerMenu.h"

#include "app/LifeCredit.h"
#include "persistence/BUBBLEData.h"
#include "persistence/BUBBLEResManage.h"
#include "persistence/BUBBLESaveManage.h"
#include "persistence/BubbleSoundManage.h"
#include "pond/input.h"
#include "pond/log.h"
#include "pond/sprite.h"
#include "screens/BUBBLELayerSelectMainMap.h"
#include "screens/ScreenKit.h"

constexpr int BUBBLELayerMenu::kPopupTags[4];

BUBBLELayerMenu* BUBBLELayerMenu::create() {
    return pond::createWithInit<BUBBLELayerMenu>();
}

const char* BUBBLELayerMenu::backgroundFor(int level) {
    BUBBLE_RES_IMG_ID id = (level >= 1 && level <= 80) ? IMG_COVER_IMG_START_BG : IMG_COVER_IMG_START_BG1;
    return BUBBLEResManage::sharedInstance()->getResImgPath(id);
}

bool BUBBLELayerMenu::overlayDimmedFor(int level) {
    return level > 80;
}

namespace {

// A missing decorative picture must not keep the player out of the game: it is
// logged and left out, and the screen still works.
pond::Sprite* pictureSprite(const char* path) {
    pond::Sprite* sprite = pond::Sprite::create(path);
    if (!sprite) pond::log("BUBBLELayerMenu: \"%s\" is missing; shown without it", path);
    return sprite;
}

}  // namespace

bool BUBBLELayerMenu::init() {
    if (!BUBBLELayer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);

    const int level = BUBBLEData::sharedInstance()->getLevel();
    const pond::Vec2 center = visibleCenter();

    pond::Sprite* background = pictureSprite(backgroundFor(level));
    if (background) {
        background->setPosition(center);
        addChild(background, 0);
    }
    pond::Sprite* overlay =
        pictureSprite(BUBBLEResManage::sharedInstance()->getResImgPath(IMG_COVER_BB_POWERBALL_BG01));
    if (overlay) {
        overlay->setPosition(center);
        if (overlayDimmedFor(level)) overlay->setOpacity(127);
        addChild(overlay, 0);
    }
    ScreenKit::fitBackground(background);
    ScreenKit::fitBackground(overlay);

    auto* map = new BUBBLELayerSelectMainMap();
    addChild(map, 2, kMapTag);
    map->autorelease();

    BubbleSoundManage::sharedInstance()->BubbleBgPlay();
    return true;
}

void BUBBLELayerMenu::onKeyReleased(pond::KeyCode key) {
    if (key != pond::KeyCode::Back) return;
    if (pond::Node* map = getChildByTag(kMapTag)) {
        for (int tag : kPopupTags)
            if (map->getChildByTag(tag)) return;  // the open popup stays open
        // Play has spent a life and the prop selection is on its way: leaving now would
        // lose that life, which the prop selection's Close gives back.
        if (auto* levelMap = dynamic_cast<BUBBLELayerSelectMainMap*>(map); levelMap && levelMap->isBusy())
            return;
    }
    BUBBLESaveManage* store = BUBBLESaveManage::sharedInstance();
    store->setStringSave(SAVE_RESUME_TIME, formatSavedSeconds(currentSeconds()).c_str());
    store->setIntSave(SAVE_REMAIN, BUBBLELayerSelectMainMap::getTimeNumber());
    BUBBLEData::sharedInstance()->ExitAD();
}
