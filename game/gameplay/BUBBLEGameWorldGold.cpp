#include "gameplay/BUBBLEGameWorldGold.h"

#include <algorithm>
#include <cstdio>

#include "pond/director.h"
#include "pond/label.h"
#include "pond/sprite.h"
#include "screens/ScreenKit.h"

using namespace pond;

BUBBLEGameWorldGold* BUBBLEGameWorldGold::createGold(int gold) {
    auto* widget = new BUBBLEGameWorldGold();
    if (!widget->initGold(gold)) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

bool BUBBLEGameWorldGold::initGold(int gold) {
    if (!Node::init()) return false;
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    icon_ = ScreenKit::sprite(IMG_PLAY_PLAY_GOLD_TITLE);
    label_ = LabelBMFont::create("", "font/play_prompt.fnt");
    if (!icon_ || !label_) return false;
    icon_->setPosition(origin.x + visible.width - 160, origin.y + visible.height - 23);
    // The pause button's left edge (it is centred 30 from the right edge), less a margin.
    Sprite* pause = ScreenKit::sprite(IMG_PAUSE_PAUSEBUTTOM_DOWN);
    roomRight_ = origin.x + visible.width - 30 - (pause ? pause->getContentSize().width * 0.5f : 0) - 2;
    addChild(icon_);
    addChild(label_);
    setGold(gold);
    return true;
}

void BUBBLEGameWorldGold::setGold(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    label_->setString(text);
    const float width = label_->getContentSize().width;
    const float left = icon_->getPositionX() + icon_->getContentSize().width * 0.5f + 3;
    // Seven digits and more would run under the pause button: such a count is narrowed
    // to the room left of it, its left edge kept.
    float scale = 1;
    if (width > 0 && left + width > roomRight_) scale = std::max(0.1f, (roomRight_ - left) / width);
    label_->setScaleX(scale);
    label_->setPosition(left + width * scale * 0.5f, icon_->getPositionY() - 6);
}
