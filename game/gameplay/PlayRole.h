// The bear beside the launcher: looks towards the aim, jumps at a shot, blinks or turns
// round while the player idles, and shows a fixed face when the level is lost. One
// sprite child; the play controller places it and calls these operations.
#pragma once
#include "pond/node.h"

namespace pond {
class Sprite;
}

enum ROLE_TYPE : int {
    bear = 1,  // the only type with pictures
};

class PlayRole : public pond::Node {
public:
    // Null for any type but `bear`.
    static PlayRole* createCell(int type);
    bool initRole(int type);

    virtual int getType();
    virtual void setType(int type);

    // The look picture for an aim angle in whole degrees (-90 straight up); angles outside
    // -160..-20 leave the picture as it is.
    void swivel(int angle);
    void dumpDrop();  // a jump (0.27 s), then the picture it had before
    void blink();     // a blink (0.5 s), then the picture it had before
    void turned();    // turns round (3.2 s) and keeps the last frame
    void GameOver();  // the straight-ahead look

    pond::Sprite* getSprite() const { return sprite_; }

private:
    int type_ = 0;
    pond::Sprite* sprite_ = nullptr;  // child, owned through the child list
};
