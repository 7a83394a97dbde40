#include "screens/ScreenKit.h"

#include <cstdio>
#include <string>
#include <vector>

#include "persistence/BUBBLEResManage.h"
#include "persistence/BubbleSoundManage.h"
#include "pond/director.h"
#include "pond/texture.h"
#include "screens/BUBBLELayerSelectMainMap.h"

using namespace pond;

namespace ScreenKit {

namespace {

constexpr float kPressedScale = 1.06f;

MenuItem::Callback withClick(const MenuItem::Callback& handler) {
    return [handler](Ref* sender) {
        BubbleSoundManage::sharedInstance()->playSound(SOUND_BUTTOM);
        if (handler) handler(sender);
    };
}

Sprite* pictureOrEmpty(BUBBLE_RES_IMG_ID id) {
    Sprite* s = sprite(id);
    return s ? s : Sprite::create();
}

}  // namespace

void fitBackground(Sprite* s) {
    if (!s) return;
    if (BUBBLELayerSelectMainMap::isScaleX)
        s->setScaleX(BUBBLELayerSelectMainMap::scale);
    else
        s->setScaleY(BUBBLELayerSelectMainMap::scaleBg);
}

Sprite* sprite(BUBBLE_RES_IMG_ID id) {
    Texture* t = BUBBLEResManage::sharedInstance()->getResTexture(id);
    return t ? Sprite::createWithTexture(t) : nullptr;
}

MenuItemImage* button(BUBBLE_RES_IMG_ID normal, const MenuItem::Callback& handler) {
    Sprite* up = sprite(normal);
    if (!up) return nullptr;
    Sprite* down = Sprite::createWithTexture(up->getTexture());
    down->setScale(kPressedScale);
    return MenuItemImage::createWithSprites(up, down, withClick(handler));
}

MenuItemImage* button(BUBBLE_RES_IMG_ID normal, BUBBLE_RES_IMG_ID selected,
                      const MenuItem::Callback& handler) {
    Sprite* up = sprite(normal);
    if (!up) return nullptr;
    return MenuItemImage::createWithSprites(up, sprite(selected), withClick(handler));
}

FiniteTimeAction* frameAnimation(const char* format, int first, int last, float delay) {
    std::vector<Texture*> frames;
    char name[256];
    for (int i = first; i <= last; ++i) {
        std::snprintf(name, sizeof(name), format, i);
        if (Texture* t = TextureCache::shared().addImage(name)) frames.push_back(t);
    }
    if (frames.empty()) return DelayTime::create(delay * float(last - first + 1));
    return Animate::create(Animation::create(frames, delay));
}

TopBar addTopBar(Node* parent, const TopBarLayout& layout, int gold, int lives) {
    Sprite* goldBar = pictureOrEmpty(IMG_COVER_SHOW_BOTTOM_GOLD);
    goldBar->setPosition(layout.goldBar);
    parent->addChild(goldBar);
    Sprite* coin = pictureOrEmpty(IMG_COVER_GOLD_TITLE);
    coin->setPosition(goldBar->getPosition() + layout.coin);
    parent->addChild(coin);
    Sprite* livesBar = pictureOrEmpty(IMG_COVER_SHOW_BOTTOM_GOLD);
    livesBar->setPosition(layout.livesBar);
    parent->addChild(livesBar);
    Sprite* heart = pictureOrEmpty(IMG_COVER_LIFE);
    heart->setPosition(livesBar->getPosition() + layout.heart);
    parent->addChild(heart);
    Sprite* plus = pictureOrEmpty(IMG_SHOP_LIFE_BUTTOM);
    plus->setPosition(livesBar->getPosition() + layout.plus);
    parent->addChild(plus);

    const char* digits = BUBBLEResManage::sharedInstance()->getResImgPath(IMG_COVER_GOLD_NUM);
    TopBar bar{nullptr, nullptr};
    bar.goldCount = LabelAtlas::create(std::to_string(gold), digits, 17, 21, '0');
    if (bar.goldCount) {
        bar.goldCount->setPosition(goldBar->getPosition() +
                                   Vec2(layout.goldCountX - bar.goldCount->getContentSize().width / 2, -10));
        parent->addChild(bar.goldCount);
    }
    bar.livesCount = LabelAtlas::create(std::to_string(lives), digits, 17, 21, '0');
    if (bar.livesCount) {
        bar.livesCount->setPosition(
            livesBar->getPosition() +
            Vec2(layout.livesCountX - bar.livesCount->getContentSize().width / 2, -10));
        parent->addChild(bar.livesCount);
    }
    return bar;
}

PopupLayer* PopupLayer::create() {
    return createWithInit<PopupLayer>();
}

PopupLayer* PopupLayer::create(const Color4B& color) {
    return createWithInit<PopupLayer>(color);
}

bool PopupLayer::init() {
    return init(Color4B(0, 0, 0, 0));
}

bool PopupLayer::init(const Color4B& color) {
    const Size s = Director::getInstance()->getVisibleSize();
    if (!LayerColor::initWithColor(color, s.width, s.height)) return false;
    setTouchEnabled(true);
    setSwallowTouches(true);
    return true;
}

bool PopupLayer::onTouchBegan(Touch&) {
    return true;
}

}  // namespace ScreenKit
