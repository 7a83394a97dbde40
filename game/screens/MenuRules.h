// Rules of the menu screens that need no engine: the lives text, where the level word
// goes, what a prop costs. The screens call them; tests use them directly.
#pragma once
#include <string>

namespace menurules {

constexpr int kMaxLives = 20;
constexpr int kLevelCount = 180;
constexpr int kLifePrice = 100;
constexpr int kCountdown = 600;

// The map's text beside the hearts: the countdown "m:ss" below 5 lives, "+N" for the
// lives beyond the five hearts, "MAX" at 20 or more.
std::string livesText(int lives, int remainTime);
// "%d:%02d" of seconds / 60 and seconds % 60.
std::string countdownText(int seconds);

// Offsets of the map's level word (dx) and level number (ex) by the digits of the level.
struct LevelWordShift {
    int dx;
    int ex;
};
LevelWordShift levelWordShift(int level);
// Extra x of the prop selection's level word: 15 for one-digit levels.
int propLevelWordShift(int level);

// Price of prop 1 (rainbow), 2 (black hole), 3 (bomb).
int propPrice(int prop);

}  // namespace menurules
