#include "gameplay/BUBBLEGameWorldGold.h"

#include <cstdio>

#include "persistence/BUBBLEResManage.h"
#include "pond/director.h"
#include "pond/label.h"
#include "pond/sprite.h"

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
    Texture* t = BUBBLEResManage::sharedInstance()->getResTexture(IMG_PLAY_PLAY_GOLD_TITLE);
    icon_ = t ? Sprite::createWithTexture(t) : nullptr;
    label_ = LabelBMFont::create("", "font/play_prompt.fnt");
    if (!icon_ || !label_) return false;
    icon_->setPosition(origin.x + visible.width - 160, origin.y + visible.height - 23);
    addChild(icon_);
    addChild(label_);
    setGold(gold);
    return true;
}

void BUBBLEGameWorldGold::setGold(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    label_->setString(text);
    label_->setPosition(
        icon_->getPosition() +
        Vec2(icon_->getContentSize().width * 0.5f + label_->getContentSize().width * 0.5f + 3, -6));
}
