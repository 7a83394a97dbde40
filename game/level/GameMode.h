// The game modes the board can play. A level file may name others (savebirds, time,
// the shoots... modes: levelfile::gameModeForText numbers them 2, 3, 5, 6, 7); the
// board builds no field for those.
#pragma once

enum GameMode : int {
    kGameModeClear = 0,   // "clear": clear the field; it scrolls down
    kGameModeHearts = 1,  // "gethearts": free the hearts; it scrolls down
    kGameModeScore = 4,   // "getscore": reach the score; new rows shift in from the top
};
