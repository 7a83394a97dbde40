/*
 * Maps a sound id to its asset path, with a range check in front of the table.
 */
#include "persistence/BUBBLESoundMapping.h"

// The position is the id, counted across the rows of three: SOUND_GO is 13, the second entry of
// the fifth row. A sound inserted in the middle needs its enum value at the same place.
const char* const BUBBLESoundMapping::bubble_sound_mapping[SOUND_ID_COUNT] = {
    "sound/android/main_bg.mp3",     "sound/android/play_bg.mp3",      "sound/android/bomb.ogg",
    "sound/android/bubble_ball.ogg", "sound/android/bubble_shoot.ogg", "sound/android/buttom.ogg",
    "sound/android/clearUp1.ogg",    "sound/android/clearUp2.ogg",     "sound/android/clearUp3.ogg",
    "sound/android/clearUp4.ogg",    "sound/android/clearUp5.ogg",     "sound/android/game_over.ogg",
    "sound/android/game_win.ogg",    "sound/android/go.ogg",           "sound/android/good.ogg",
    "sound/android/hole.ogg",        "sound/android/rainbow.ogg",      "sound/android/ready.ogg",
    "sound/android/warning.ogg",
};

const char* BUBBLESoundMapping::getSoundPath(int id) {
    if (id < 0 || id >= SOUND_ID_COUNT) return "";
    return bubble_sound_mapping[id];
}
