// The applications the host can run.
#pragma once
#include <memory>

#include "pond/application.h"

// What `bubble` runs without --demo: the game (default_app.cpp is the one place that
// says so).
std::unique_ptr<pond::Application> createDefaultApplication();

// The game opening level `level`'s play at once, as the prop selection's Play does,
// with the three power-up stocks (rainbow, black hole, bomb).
std::unique_ptr<pond::Application> createPlayApplication(int level, const int props[3]);

// The engine's demo scene (demo_app.cpp): --demo, and a fixture for tests.
std::unique_ptr<pond::Application> createDemoApplication();
