// The aim guide: six dots on the node's own x axis, so rotating the node points them
// along the aim. While the guide is drawn the dots stream outward a pixel a frame,
// shrinking, and wrap around; they take the colour of the bubble in the launcher.
#pragma once
#include <array>

#include "pond/node.h"
#include "pond/sprite.h"
#include "pond/texture.h"

class ArrowLine : public pond::Node {
public:
    static constexpr int kDots = 6;
    static ArrowLine* createLine();
    bool initLine();

    void setPaoPaoType(int kind);  // plain colours only; other kinds leave the dots
    void setTexture(pond::Texture* texture);
    void fadeinAction();   // dots fully opaque, their fades stopped
    void fadeoutAction();  // dots fade out over 1 s
    void singleDraw(pond::Sprite* dot);
    void draw(pond::Renderer& renderer, const pond::AffineTransform& toWorld, uint8_t opacity) override;

    pond::Sprite* dot(int i) const { return dots_[std::size_t(i)].get(); }

private:
    std::array<pond::RefPtr<pond::Texture>, 7> textures_;
    std::array<pond::RefPtr<pond::Sprite>, kDots> dots_;
};
