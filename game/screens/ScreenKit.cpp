/*
 * Builds the parts that the menu screens share. Pictures start as an image id, become a shared
 * texture through the resource catalogue and then a sprite; the buttons and the top row are made
 * from such sprites, while frame animations load their files by name from the texture cache. A
 * missing picture becomes either null or an empty sprite, depending on the function, and callers
 * must know which. PopupLayer sets up its touch handling in init, so a subclass has to call that
 * before it adds content.
 */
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
    // The handler is copied into the closure, because the reference passed in may be gone by the
    // time of the press. An empty handler still gives the click sound.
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

Sprite* spriteOrEmpty(BUBBLE_RES_IMG_ID id) {
    Sprite* s = sprite(id);
    return s ? s : Sprite::create();
}

MenuItemImage* button(BUBBLE_RES_IMG_ID normal, const MenuItem::Callback& handler) {
    Sprite* up = sprite(normal);
    if (!up) return nullptr;
    // A second sprite on the same texture, so that enlarging the pressed look leaves the normal
    // one as it is.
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
    // The wait counts the missing frames too: 0 to 13 at 0.1 s gives 1.4 s. If only some are
    // missing, the animation is shorter by one delay for each.
    if (frames.empty()) return DelayTime::create(delay * float(last - first + 1));
    return Animate::create(Animation::create(frames, delay));
}

TopBar addTopBar(Node* parent, const TopBarLayout& layout, int gold, int lives) {
    auto place = [parent](BUBBLE_RES_IMG_ID id, Vec2 at) {
        Sprite* s = spriteOrEmpty(id);
        s->setPosition(at);
        parent->addChild(s);
        return s;
    };
    const Vec2 goldBar = place(IMG_COVER_SHOW_BOTTOM_GOLD, layout.goldBar)->getPosition();
    place(IMG_COVER_GOLD_TITLE, goldBar + layout.coin);
    const Vec2 livesBar = place(IMG_COVER_SHOW_BOTTOM_GOLD, layout.livesBar)->getPosition();
    place(IMG_COVER_LIFE, livesBar + layout.heart);
    place(IMG_SHOP_LIFE_BUTTOM, livesBar + layout.plus);

    const char* digits = BUBBLEResManage::sharedInstance()->getResImgPath(IMG_COVER_GOLD_NUM);
    auto count = [parent, digits](int n, Vec2 bar, float centreX) {
        LabelAtlas* label = LabelAtlas::create(std::to_string(n), digits, 17, 21, '0');
        if (label) {
            // The label hangs from its left edge, so half its width is taken off: bar x 130,
            // centre 10 and a width of 51 give 114.5.
            label->setPosition(bar + Vec2(centreX - label->getContentSize().width / 2, -10));
            parent->addChild(label);
        }
        return label;
    };
    TopBar bar{nullptr, nullptr};
    bar.goldCount = count(gold, goldBar, layout.goldCountX);
    bar.livesCount = count(lives, livesBar, layout.livesCountX);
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

pond::Sprite* findChildSprite(const pond::Node* parent, const char* path) {
    for (pond::Node* child : parent->getChildren()) {
        auto* s = dynamic_cast<pond::Sprite*>(child);
        // The texture is tested before its path is read, so a sprite without one is passed over.
        if (s && s->getTexture() && s->getTexture()->path() == path) return s;
    }
    return nullptr;
}

}  // namespace ScreenKit
