// The sound table: sounds are named by BUBBLE_RES_SOUND_ID; ids 0 and 1 are the two
// background tunes, the rest are effects.
#pragma once

enum BUBBLE_RES_SOUND_ID : int {
    SOUND_MAIN_BG = 0,  // play scene tune
    SOUND_PLAY_BG = 1,  // menu scene tune
    SOUND_BOMB = 2,
    SOUND_BUBBLE_BALL = 3,
    SOUND_BUBBLE_SHOOT = 4,
    SOUND_BUTTOM = 5,  // every button press
    SOUND_CLEARUP1 = 6,
    SOUND_CLEARUP2 = 7,
    SOUND_CLEARUP3 = 8,
    SOUND_CLEARUP4 = 9,
    SOUND_CLEARUP5 = 10,
    SOUND_GAME_OVER = 11,
    SOUND_GAME_WIN = 12,
    SOUND_GO = 13,
    SOUND_GOOD = 14,
    SOUND_HOLE = 15,
    SOUND_RAINBOW = 16,
    SOUND_READY = 17,
    SOUND_WARNING = 18,
    SOUND_ID_COUNT = 19,
};

class BUBBLESoundMapping {
public:
    // Row `id` of the table; "" for an identifier outside it.
    static const char* getSoundPath(int id);

    static const char* const bubble_sound_mapping[SOUND_ID_COUNT];
};
