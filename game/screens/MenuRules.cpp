/*
 * Pure functions that turn levels, lives, seconds and prop numbers into texts, offsets and prices.
 */
#include "screens/MenuRules.h"

#include <cstdio>

namespace menurules {

std::string countdownText(int seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", seconds / 60, seconds % 60);
    return buffer;
}

// Below kMaxLives, 7 lives give "+2" and 5 give "+0"; 4 lives with 125 seconds left give "2:05".
std::string livesText(int lives, int remainTime) {
    if (lives >= kMaxLives) return "MAX";
    if (lives >= 5) return "+" + std::to_string(lives - 5);
    return countdownText(remainTime);
}

// The shift depends on the number of digits, with level 100 as a case of its own.
LevelWordShift levelWordShift(int level) {
    if (level < 10) return {4, 8};
    if (level < 100) return {-5, 4};
    if (level == 100) return {0, 0};
    return {-12, 0};
}

int propLevelWordShift(int level) {
    return level <= 9 ? 15 : 0;
}

// An unknown prop costs 0.
int propPrice(int prop) {
    switch (prop) {
        case 1:
            return 400;
        case 2:
            return 600;
        case 3:
            return 500;
        default:
            return 0;
    }
}

}  // namespace menurules
