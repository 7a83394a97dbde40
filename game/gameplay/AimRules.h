// Aiming as plain functions: the angle from the launcher to a finger, its clamp for the
// guide, the limits of a shot, and the unit direction of a release.
#pragma once
#include "pond/types.h"

namespace AimRules {
// -atan2(dy, dx) in degrees (radians x 57.29578): the clockwise rotation that turns the
// x axis toward `finger`; straight up is -90.
float aimAngle(const pond::Vec2& launcher, const pond::Vec2& finger);
// (-20, 90] becomes -20; above 90 or below -160 becomes -160.
float clampAim(float a);
// Whether a release at angle `a` (unclamped) fires: -160 <= a <= -20.
bool canFire(float a);
// The unit vector from `launcher` to `finger`.
pond::Vec2 unitDirection(const pond::Vec2& launcher, const pond::Vec2& finger);
}  // namespace AimRules
