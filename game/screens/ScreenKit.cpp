#include "screens/ScreenKit.h"

#include <cstdio>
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
