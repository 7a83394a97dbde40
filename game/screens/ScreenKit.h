// Small helpers the screens share: pictures from the image table, buttons that click,
// frame animations, full-screen backgrounds fitted to the screen.
#pragma once
#include <functional>
#include <string>

#include "persistence/BUBBLEResInCodeImg.h"
#include "pond/action.h"
#include "pond/menu.h"
#include "pond/scene.h"
#include "pond/sprite.h"

namespace ScreenKit {

using Handler = std::function<void(pond::Ref* sender)>;

// x scale `scale` when isScaleX, otherwise y scale `scaleBg`.
void fitBackground(pond::Sprite* sprite);
// A sprite of the image; a missing picture gives an empty sprite (logged by the texture
// cache), so a screen still lays out and works.
pond::Sprite* sprite(BUBBLE_RES_IMG_ID id);
// A button whose selected image is the normal one scaled 1.06; the click sound plays
// before the handler.
pond::MenuItemImage* button(BUBBLE_RES_IMG_ID normal, const Handler& handler);
pond::MenuItemImage* button(BUBBLE_RES_IMG_ID normal, BUBBLE_RES_IMG_ID selected, const Handler& handler);
// Frames from a "%d" file name format, first..last, `delay` seconds each.
pond::Animate* frameAnimation(const std::string& format, int first, int last, float delay);

// A layer that takes every touch, so nothing beneath a popup answers.
class PopupLayer : public pond::LayerColor {
public:
    bool onTouchBegan(pond::Touch&) override { return true; }
};

}  // namespace ScreenKit
