// The bar progress timer: shows the part of a sprite given by a percentage. The bar
// grows out of its midpoint (fractions of the sprite, (0, 0) bottom-left) along the axes
// whose change rate is 1; an axis with rate 0 always shows the whole sprite. So midpoint
// (0, y) with rate (1, 0) fills from left to right, midpoint (0.5, y) from the centre out.
#pragma once
#include <vector>

#include "pond/node.h"
#include "pond/render.h"
#include "pond/sprite.h"

namespace pond {

class ProgressTimer : public Node {
public:
    enum class Type { Bar };

    // A timer showing `sprite` (kept, not added as a child); 0 % at first. Null when
    // sprite is null. Content size = the sprite's; anchor (0.5, 0.5).
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setMidpoint(const Vec2& midpoint);  // each coordinate clamped to [0, 1]
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);  // each coordinate clamped to [0, 1]
    const Vec2& getBarChangeRate() const { return rate_; }
    void setPercentage(float percentage);  // clamped to [0, 100]
    float getPercentage() const { return percentage_; }
    void setSprite(Sprite* sprite);  // content size follows; null ignored
    Sprite* getSprite() const { return sprite_.get(); }

    // The shown part of the sprite in fractions of its content size (y up); empty at 0 %.
    Rect visibleFraction() const;

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
    std::vector<Vertex> scratch_;  // per-draw vertices, reused between frames
};

}  // namespace pond
