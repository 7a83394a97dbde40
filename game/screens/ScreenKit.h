// Small pieces every screen uses, so that screens build them one way: the full-screen
// background fit, sprites and image buttons from the image table, "%d" frame
// animations, and a base for popups that keep touches from what lies beneath.
#pragma once
#include "persistence/BUBBLEResInCodeImg.h"
#include "pond/action.h"
#include "pond/menu.h"
#include "pond/scene.h"
#include "pond/sprite.h"

namespace ScreenKit {

// The full-screen background rule: x scale `BUBBLELayerSelectMainMap::scale` when the
// frame is relatively wider than 480:800 (`isScaleX`), otherwise y scale `scaleBg`.
// Null is ignored.
void fitBackground(pond::Sprite* s);

// A sprite of the image table's picture for `id` (the shared texture); null when the
// file is missing (the texture cache logs it). The resource catalogue is created if
// there is none.
pond::Sprite* sprite(BUBBLE_RES_IMG_ID id);

// An image button: the click sound (SOUND_BUTTOM) plays first, then `handler` runs.
// Pressed, it shows the normal picture scaled 1.06, or the `selected` picture of the
// second form (the normal one when that is missing). Null when the normal picture is
// missing.
pond::MenuItemImage* button(BUBBLE_RES_IMG_ID normal, const pond::MenuItem::Callback& handler);
pond::MenuItemImage* button(BUBBLE_RES_IMG_ID normal, BUBBLE_RES_IMG_ID selected,
                            const pond::MenuItem::Callback& handler);

// The frames format % first..last (an asset path with one "%d"), `delay` seconds each,
// played once (the last frame stays). Missing frames are left out; with none left it is
// a plain wait of the same length, so sequences keep their timing.
pond::FiniteTimeAction* frameAnimation(const char* format, int first, int last, float delay);

// A popup's base: a colour layer over the visible area (transparent unless given a
// colour) that takes every touch that reaches it, so nothing beneath reacts while it
// is open. Its own menus and children are drawn above it and are asked first. A
// subclass builds its content in its own init() after calling PopupLayer::init().
class PopupLayer : public pond::LayerColor {
public:
    static PopupLayer* create();                            // transparent
    static PopupLayer* create(const pond::Color4B& color);  // e.g. a dimming black
    bool init() override;
    bool init(const pond::Color4B& color);

    bool onTouchBegan(pond::Touch& touch) override;  // true: the touch stops here
};

}  // namespace ScreenKit
