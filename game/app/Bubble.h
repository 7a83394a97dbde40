// Creation and deletion of the game-wide singletons, in a fixed order: the sound
// manager reads the sound switch from the save store when it is created, and the
// resource catalogue must exist before any screen is built.
#pragma once

namespace Bubble {

// Save store, resource catalogue, sound manager, player progress, scene switcher.
void appStart();
// The same in reverse order.
void appEnd();

}  // namespace Bubble
