// The applications the host can run.
#pragma once
#include <memory>

#include "pond/application.h"

// What `bubble` runs without --demo. The game's application takes this place once it
// exists (default_app.cpp is the one file to change).
std::unique_ptr<pond::Application> createDefaultApplication();

// The engine's demo scene (demo_app.cpp): --demo, and a fixture for tests.
std::unique_ptr<pond::Application> createDemoApplication();
