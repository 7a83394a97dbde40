// The level widget at the top centre of the play screen: the "level" title, the level
// number, and a second picture drawn over the number's left edge. Its layout depends on
// how many digits the number has.
#pragma once
#include "pond/node.h"

namespace pond {
class Sprite;
class LabelBMFont;
}  // namespace pond

class BUBBLEGameWorldLevel : public pond::Node {
public:
    // Null when a picture or the label's font is missing.
    static BUBBLEGameWorldLevel* createLevel(int level);
    bool initLevel(int level);
    void setLevel(int level);

    pond::Sprite* getTitle() const { return title_; }
    pond::Sprite* getSecondSprite() const { return second_; }
    pond::LabelBMFont* getLabel() const { return label_; }

private:
    pond::Sprite* title_ = nullptr;  // children, owned through the child list
    pond::Sprite* second_ = nullptr;
    pond::LabelBMFont* label_ = nullptr;
};
