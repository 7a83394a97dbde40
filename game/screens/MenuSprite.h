// Pictures for the menu screens: a missing picture (the texture cache has logged it) is
// replaced by a blank sprite, so a screen still lays out, answers its buttons and can
// be closed.
#pragma once
#include "pond/menu.h"
#include "pond/sprite.h"
#include "screens/ScreenKit.h"

inline pond::Sprite* menuSprite(BUBBLE_RES_IMG_ID id) {
    return ScreenKit::spriteOrEmpty(id);
}

// Places a button that may be missing (no picture): null stays null.
inline pond::MenuItemImage* placed(pond::MenuItemImage* item, const pond::Vec2& at) {
    if (item) item->setPosition(at);
    return item;
}

// The level progress ("L/180") beside its star caption on a bar: where the layout puts
// it, unless the text is too wide for the room between the caption and the bar's end
// (three-digit levels with the shipped font); then it starts just after the caption
// and is narrowed to fit, rather than covering the star.
inline void fitLevelProgress(pond::Node* label, const pond::Node* caption, const pond::Node* bar) {
    if (!label || !caption || !bar) return;
    constexpr float kGap = 5.0f;
    const float left = caption->getPosition().x + caption->getContentSize().width / 2 + kGap;
    const float right = bar->getPosition().x + bar->getContentSize().width / 2 - 2 * kGap;
    const float width = label->getContentSize().width;
    if (label->getPosition().x - width / 2 >= left || width <= 0 || right <= left) return;
    const float scale = width > right - left ? (right - left) / width : 1.0f;
    label->setScale(scale);
    label->setPosition(pond::Vec2(left + width * scale / 2, label->getPosition().y));
}
