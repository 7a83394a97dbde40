#include "gameplay/AimRules.h"

#include <cmath>

namespace AimRules {

float aimAngle(const pond::Vec2& launcher, const pond::Vec2& finger) {
    const float dx = finger.x - launcher.x;
    const float dy = finger.y - launcher.y;
    return -std::atan2(dy, dx) * 57.29578f;
}

float clampAim(float a) {
    if (a > -20 && a <= 90) return -20;
    if (a > 90 || a < -160) return -160;
    return a;
}

bool canFire(float a) {
    return a >= -160 && a <= -20;
}

pond::Vec2 unitDirection(const pond::Vec2& launcher, const pond::Vec2& finger) {
    const float dx = finger.x - launcher.x;
    const float dy = finger.y - launcher.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return pond::Vec2(0, 1);
    return pond::Vec2(dx / len, dy / len);
}

}  // namespace AimRules
