// The gold widget at the top of the play screen: the coin title and the gold count to
// its right. The controller counts the display up with setGold.
#pragma once
#include "pond/node.h"

namespace pond {
class Sprite;
class LabelBMFont;
}  // namespace pond

class BUBBLEGameWorldGold : public pond::Node {
public:
    // Null when the icon or the label's font is missing.
    static BUBBLEGameWorldGold* createGold(int gold);
    bool initGold(int gold);
    // Shows n ("%d") just right of the icon; a count too wide for the room before the
    // pause button is narrowed to fit.
    void setGold(int n);

    pond::Sprite* getIcon() const { return icon_; }
    pond::LabelBMFont* getLabel() const { return label_; }

private:
    pond::Sprite* icon_ = nullptr;  // children, owned through the child list
    pond::LabelBMFont* label_ = nullptr;
    float roomRight_ = 0;  // where the count must end
};
