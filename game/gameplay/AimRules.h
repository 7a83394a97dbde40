// Aiming: the angle of the guide from a touch, its clamps, whether a release fires, and
// the direction a released shot flies. Angles are in degrees, clockwise from the +x
// axis with y up, so straight up is -90 and the aim range is [-160, -20].
#pragma once
#include "pond/types.h"

namespace AimRules {

constexpr float kRightLimit = -20;  // 20 degrees above the horizontal, right
constexpr float kLeftLimit = -160;  // 20 degrees above the horizontal, left

// The launcher point: (ox + w x 0.5 + 10, oy + 103).
pond::Vec2 launcherPoint(const pond::Vec2& origin, const pond::Size& size);

// a = -atan2(dy, dx) in degrees (radians x 57.29578, single precision) for
// (dx, dy) = touch - launcher; not clamped.
float rawAngle(const pond::Vec2& launcher, const pond::Vec2& touch);

// The guide's rotation: (-20, 90] -> -20; above 90 or below -160 -> -160; else a.
float clampAngle(float a);

// Does a release at raw angle a fire? True for -160 <= a <= -20.
bool releaseFires(float a);

// The shot's unit direction from the launcher toward the touch (single precision).
pond::Vec2 shotDirection(const pond::Vec2& launcher, const pond::Vec2& touch);

// The point that scripts and tools touch to aim at angle a: 100 units from the
// launcher along the aim, so it stays on screen over the whole aim range.
pond::Vec2 touchPointForAngle(const pond::Vec2& launcher, float a);

}  // namespace AimRules
