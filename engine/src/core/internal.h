// Engine-private helpers shared by the core modules (not part of the public API).
#pragma once

namespace pond {

class Director;

namespace priv {

// The director if one exists, else null. Destructors use it so that tearing a
// node down after Director::destroyInstance() does not create a new director.
Director* currentDirector();

// Times within this many seconds count as reached (60 frames of 1/60 s = 1.0 s).
constexpr double kTimeEpsilon = 1e-6;

}  // namespace priv
}  // namespace pond
