/*
 * Geometry helpers for points, rectangles and affine transforms, used to place nodes and to map
 * points back.
 */
#include "pond/types.h"

#include <cmath>

namespace pond {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

float Vec2::distance(Vec2 o) const {
    return (*this - o).length();
}

Vec2 Vec2::normalized() const {
    float l = length();
    if (l == 0) return {0, 0};
    return {x / l, y / l};
}

bool Rect::containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect::intersectsRect(const Rect& r) const {
    // Touching edges count as an intersection: a rectangle ending at x 10 meets one starting at x
    // 10.
    return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
}

AffineTransform AffineTransform::concat(const AffineTransform& p) const {
    // Apply this first, then the parent: result = parent * this.
    AffineTransform r;
    r.a = a * p.a + b * p.c;
    r.b = a * p.b + b * p.d;
    r.c = c * p.a + d * p.c;
    r.d = c * p.b + d * p.d;
    // The parent also acts on the child's offset: tx 5 under a parent with scale 2 and tx 10 gives
    // 5 * 2 + 10 = 20.
    r.tx = tx * p.a + ty * p.c + p.tx;
    r.ty = tx * p.b + ty * p.d + p.ty;
    return r;
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    if (det == 0) return identity();  // a collapsed node (scale 0) maps nothing back
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the offset in the unscaled space: scale 2 with tx 10 gives -20 * 0.25 = -5, so 20
    // maps back to 20 * 0.5 - 5 = 5.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

}  // namespace pond
