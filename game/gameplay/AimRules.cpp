/*
 * Converts between touches and aim angles with plain functions that keep no state. A touch goes
 * through rawAngle; the raw result feeds releaseFires, while clampAngle limits it for display. The
 * flight direction comes from the touch itself, not from the clamped angle.
 */
#include "gameplay/AimRules.h"

#include <cmath>

namespace AimRules {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kTouchDistance = 100;
}  // namespace

pond::Vec2 launcherPoint(const pond::Vec2& origin, const pond::Size& size) {
    return pond::Vec2(origin.x + size.width * 0.5f + 10, origin.y + 103);
}

float rawAngle(const pond::Vec2& launcher, const pond::Vec2& touch) {
    const float dx = touch.x - launcher.x;
    const float dy = touch.y - launcher.y;
    // The minus makes upward angles negative: a touch 100 straight above gives atan2 = 90 and so
    // -90.
    return -(std::atan2(dy, dx) * kDegreesPerRadian);
}

float clampAngle(float a) {
    // Touches below the launcher give positive angles: 45 (down right) snaps to -20, while 135
    // (down left) snaps to -160.
    if (a > kRightLimit && a <= 90) return kRightLimit;
    if (a > 90 || a < kLeftLimit) return kLeftLimit;
    return a;
}

bool releaseFires(float a) {
    return a >= kLeftLimit && a <= kRightLimit;
}

pond::Vec2 shotDirection(const pond::Vec2& launcher, const pond::Vec2& touch) {
    const float dx = touch.x - launcher.x;
    const float dy = touch.y - launcher.y;
    float sq = dx * dx;
    sq = sq + dy * dy;
    const float len = std::sqrt(sq);
    // A touch exactly on the launcher has no direction; returning zero avoids dividing by zero.
    if (len == 0) return pond::Vec2(0, 0);
    return pond::Vec2(dx / len, dy / len);
}

pond::Vec2 touchPointForAngle(const pond::Vec2& launcher, float a) {
    const float rad = a / kDegreesPerRadian;
    // Subtracting the sine undoes the sign flip in rawAngle: for a = -90 the point is 100 above
    // the launcher.
    return pond::Vec2(launcher.x + kTouchDistance * std::cos(rad),
                      launcher.y - kTouchDistance * std::sin(rad));
}

}  // namespace AimRules
