/*
 * Lays out a title, a number and a second picture relative to each other. initLevel creates and
 * places the parts, then hands over to setLevel, which writes the number and adjusts the positions
 * for its digit count. The number is placed from the second picture, so that picture has to be
 * moved first.
 */
#include "gameplay/BUBBLEGameWorldLevel.h"

#include <cstdio>

#include "pond/director.h"
#include "pond/label.h"
#include "pond/sprite.h"
#include "screens/ScreenKit.h"

using namespace pond;

BUBBLEGameWorldLevel* BUBBLEGameWorldLevel::createLevel(int level) {
    auto* widget = new BUBBLEGameWorldLevel();
    if (!widget->initLevel(level)) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

bool BUBBLEGameWorldLevel::initLevel(int level) {
    if (!Node::init()) return false;
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    title_ = ScreenKit::sprite(IMG_PLAY_PLAY_LEVEL_TITLE);
    second_ = ScreenKit::sprite(IMG_PLAY_SHOW_PLAY_LEVEL);
    label_ = LabelBMFont::create("", "font/play_level.fnt");
    if (!title_ || !second_ || !label_) return false;
    title_->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height - 27);
    // With centred anchors, subtracting half the width difference lines up the two left edges; the
    // 20 then puts the second picture's left edge 20 to the right of the title's.
    const float halfGap = title_->getContentSize().width * 0.5f - second_->getContentSize().width * 0.5f;
    second_->setPosition(title_->getPosition() + Vec2(20 - halfGap, 7));
    // The second picture goes last: it is drawn over the number where they meet.
    addChild(title_);
    addChild(label_);
    addChild(second_);
    setLevel(level);
    return true;
}

void BUBBLEGameWorldLevel::setLevel(int level) {
    // An int needs at most 11 characters and the terminator, so 16 bytes are enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", level);
    const float halfGap = title_->getContentSize().width * 0.5f - second_->getContentSize().width * 0.5f;
    float gap = 0;
    // Levels of 100 and up match neither branch: gap stays 0 and second_ stays where it last
    // stood, which on creation is the place initLevel gave it.
    if (level >= 10 && level <= 99) {
        second_->setPosition(title_->getPosition() + Vec2(25 - halfGap, 7));
        gap = -8;
    } else if (level <= 9) {
        second_->setPosition(title_->getPosition() + Vec2(27 - halfGap, 6));
        gap = -8;
    }
    label_->setString(text);
    label_->setPosition(second_->getPosition() + Vec2(second_->getContentSize().width + 10 + gap, -6));
}
