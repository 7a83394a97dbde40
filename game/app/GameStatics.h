// One reset for everything the game keeps in class-wide statics, back to the values a
// fresh process starts with: the game-wide singletons are deleted (their pointers null),
// the global life timer stopped, the screen-fit factors and the map's values restored.
// Tests call it between cases, and an autoplayer between levels in one process.
//
// Any new class-wide static (or program-wide variable) of the game must be added to
// resetGameStatics() (and to its test), or runs after the first start from the
// previous run's value.
//
// Call it while no game screen runs: the screens use the singletons it deletes.
#pragma once

void resetGameStatics();
