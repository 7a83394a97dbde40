// Small pieces every screen uses, so that screens build them one way: the full-screen
// background fit, sprites and image buttons from the image table, "%d" frame
// animations, the gold and lives bar row of the result screens and the lives shop, and
// a base for popups that keep touches from what lies beneath.
#pragma once
#include "persistence/BUBBLEResInCodeImg.h"
#include "pond/action.h"
#include "pond/label.h"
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

// The same, but an empty sprite when the file is missing, so a screen still lays out
// and works without it.
pond::Sprite* spriteOrEmpty(BUBBLE_RES_IMG_ID id);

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

// Where the pieces of the top row go: the gold bar with the coin and the gold count, the
// lives bar with the heart, the "+" picture and the lives count. The bars are placed in
// the parent's space; the rest is measured from its bar's centre, a count by the x of its
// centre (it is anchored at its lower-left corner, 10 below the bar's centre).
struct TopBarLayout {
    pond::Vec2 goldBar;
    pond::Vec2 coin;
    float goldCountX;
    pond::Vec2 livesBar;
    pond::Vec2 heart;
    pond::Vec2 plus;
    float livesCountX;
};

struct TopBar {
    pond::LabelAtlas* goldCount;   // null when the digit sheet is missing
    pond::LabelAtlas* livesCount;  // likewise
};

// Adds the top row to `parent` (z 0, in the order bars and pictures, then the counts),
// showing `gold` and `lives`. A missing picture leaves an empty sprite (spriteOrEmpty).
TopBar addTopBar(pond::Node* parent, const TopBarLayout& layout, int gold, int lives);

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

// The first child of `parent` that is a sprite showing the image `path`, or null (the
// result screens use it to let tests find their pictures).
pond::Sprite* findChildSprite(const pond::Node* parent, const char* path);

}  // namespace ScreenKit
