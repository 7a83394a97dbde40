// Plain value types: points, sizes, rectangles, colours and 2-D affine transforms.
// Design space has its origin bottom-left, y up; angles are degrees, clockwise.
#pragma once
#include <cstdint>

namespace pond {

// Plain values with public fields, used both for points and for offsets. Except for += and -=, the
// operators shown return a new value and leave their operands alone, so results can be chained or
// discarded freely.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Divides with no check for zero, so the caller must rule out s == 0.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison with no tolerance: values reached by different rounding can differ, and a
    // NaN coordinate makes a vector unequal even to itself.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
    float length() const;
    float distance(Vec2 o) const;
    Vec2 normalized() const;  // (0, 0) stays (0, 0)
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

// Stored as corner plus size, so moving origin shifts all the edges. Sizes are not normalised: a
// negative width puts maxX() left of minX().
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    bool containsPoint(Vec2 p) const;  // edges included
    bool intersectsRect(const Rect& r) const;
};

// Defaults to white, which leaves a texel unchanged when multiplied with it.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    // Only declared here, because Color3B is still incomplete inside its own body.
    static const Color3B WHITE, BLACK;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    // The defaults form the identity, so identity() can return {}.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static AffineTransform identity() { return {}; }
    // With a=0, b=-1, c=1, d=0, tx=10, ty=20, the point (1, 0) turns 90 degrees clockwise to (0,
    // -1), then moves to (10, 19).
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Order matters: doubling then moving by 10 takes x=3 to 16, the reverse gives 26.
    AffineTransform concat(const AffineTransform& parent) const;  // this, then parent
    // An inverse exists only while a*d - b*c is nonzero; a zero scale on either axis breaks that.
    AffineTransform inverted() const;
};

}  // namespace pond
