#include "gameplay/ShotRules.h"

namespace ShotRules {

bool hitsWall(float x, float originX, float width, float radius) {
    return x < originX + radius || x > originX + width - radius;
}

bool nearCell(const pond::Vec2& p1, float r1, const pond::Vec2& p2) {
    const float dx = p1.x - p2.x, dy = p1.y - p2.y;
    const double limit = double(r1 + 5);
    return double(dx) * double(dx) + double(dy) * double(dy) < limit * limit;
}

bool touching(const pond::Vec2& p1, float r1, const pond::Vec2& p2, float r2) {
    const float dx = p1.x - p2.x, dy = p1.y - p2.y;
    const double limit = double(r1 + r2);
    return double(dx) * double(dx) + double(dy) * double(dy) < limit * limit;
}

}  // namespace ShotRules
