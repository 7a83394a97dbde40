// The base layer of the game's screens: captures, once at construction, the sizes that
// screens lay themselves out by.
#pragma once
#include "pond/scene.h"
#include "pond/types.h"

class BUBBLELayer : public pond::Layer {
public:
    BUBBLELayer();

    // visible origin + visible size / 2
    pond::Vec2 visibleCenter() const;

protected:
    pond::Size m_designSize;     // the view's design resolution (480 x 800)
    pond::Size m_visibleSize;    // the director's visible size
    pond::Vec2 m_visibleOrigin;  // the director's visible origin
    pond::Size m_winSize;        // the director's window size
};
