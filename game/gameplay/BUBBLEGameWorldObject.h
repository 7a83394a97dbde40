// The objective widget at the top left of the play screen: the clear-all picture (mode 0),
// a heart with "count / target" (mode 1), or a progress bar with the target score
// (mode 4). Placed in screen coordinates from the visible rectangle at creation; the
// controller adds it at z-order 3 and feeds it progress.
#pragma once
#include "pond/node.h"
#include "pond/types.h"

namespace pond {
class Sprite;
class LabelBMFont;
class ProgressTimer;
}  // namespace pond

class BUBBLEGameWorldObject : public pond::Node {
public:
    // Null when the bar picture or the label's font is missing.
    static BUBBLEGameWorldObject* createObject(int mode, int target);
    bool initObject(int mode, int target);
    ~BUBBLEGameWorldObject() override;

    // Targets above 2147483600 are used as 2147483600. Sets the text and places it.
    void setObject(int target);
    // Mode 4: the bar shows value / target; mode 1: the text shows "value / target";
    // any other mode: nothing.
    void setProgress(int value);

    int getObjectiveTarget() const { return objectiveTarget; }
    int getObjectiveMode() const { return objectiveMode; }
    pond::Sprite* getBarSprite() const { return barSprite; }
    pond::LabelBMFont* getLabel() const { return label_; }
    pond::ProgressTimer* getProgressBar() const { return progressBar; }
    pond::Sprite* getClearAllSprite() const { return clearAll_; }
    pond::Sprite* getLifeSprite() const { return life_; }

    static constexpr int kMaxTarget = 2147483600;

private:
    pond::Sprite* barSprite = nullptr;  // retained: the text's anchor even when not shown
    pond::LabelBMFont* label_ = nullptr;
    pond::ProgressTimer* progressBar = nullptr;
    pond::Sprite* clearAll_ = nullptr;
    pond::Sprite* life_ = nullptr;
    int objectiveTarget = 0;
    int currentCount_ = 0;
    int objectiveMode = 0;
    pond::Vec2 origin_;
    pond::Size visible_;
};
