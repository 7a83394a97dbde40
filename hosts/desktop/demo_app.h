// The engine's demo application: one scene with each kind of node the media half draws
// (colour layers, a rotated and scaled sprite, bitmap-font, atlas and TrueType labels,
// a menu, a progress bar). `bubble --demo` runs it; scenario tests screenshot and dump it.
// Its images and fonts are the fixtures in tests/fixtures/demo/ (BUBBLE_DEMO_DIR overrides).
#pragma once
#include <memory>

#include "pond/application.h"

std::unique_ptr<pond::Application> createDemoApplication();
