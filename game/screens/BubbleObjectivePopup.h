// The objective popup that slides across the screen at the start of play: the popup
// picture with the level's objective sentence on it. The play controller places it
// (tag 104), animates it and removes it; the popup's origin is the picture's centre.
#pragma once
#include "app/BUBBLELayer.h"

namespace pond {
class Sprite;
class LabelTTF;
}  // namespace pond

class BubbleObjectivePopup : public BUBBLELayer {
public:
    // The level's gameMode; null when the layer cannot be initialised.
    static BubbleObjectivePopup* createPopup(int gameMode);
    bool initPopup(int gameMode);

    pond::Sprite* getPopupSprite() const { return sprite_; }
    pond::LabelTTF* getObjectiveLabel() const { return label_; }

private:
    pond::Sprite* sprite_ = nullptr;  // children, owned through the child list
    pond::LabelTTF* label_ = nullptr;
};
