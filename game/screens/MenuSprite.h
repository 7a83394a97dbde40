// Pictures for the menu screens: a missing picture (the texture cache has logged it) is
// replaced by a blank sprite, so a screen still lays out, answers its buttons and can
// be closed.
#pragma once
#include "pond/menu.h"
#include "pond/sprite.h"
#include "screens/ScreenKit.h"

inline pond::Sprite* menuSprite(BUBBLE_RES_IMG_ID id) {
    if (pond::Sprite* sprite = ScreenKit::sprite(id)) return sprite;
    return pond::Sprite::create();
}

// Places a button that may be missing (no picture): null stays null.
inline pond::MenuItemImage* placed(pond::MenuItemImage* item, const pond::Vec2& at) {
    if (item) item->setPosition(at);
    return item;
}
