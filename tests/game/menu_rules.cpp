// The menu screens' plain rules: the lives text beside the hearts, the countdown
// format, where the level word goes, what the props cost.
#include <gtest/gtest.h>

#include "screens/MenuRules.h"

namespace {

TEST(MenuRules, LivesTextByLives) {
    struct Case {
        int lives, remain;
        const char* text;
    } cases[] = {
        {-3, 61, "1:01"},  // a damaged count still shows the countdown
        {0, 600, "10:00"}, {3, 125, "2:05"}, {4, 0, "0:00"},   {4, 59, "0:59"}, {5, 300, "+0"},
        {6, 0, "+1"},      {19, 1, "+14"},   {20, 600, "MAX"}, {25, 0, "MAX"},
    };
    for (const Case& c : cases) EXPECT_EQ(menurules::livesText(c.lives, c.remain), c.text) << c.lives;
}

TEST(MenuRules, LevelWordShiftByDigits) {
    struct Case {
        int level, dx, ex;
    } cases[] = {{-1, 4, 8},  {1, 4, 8},   {9, 4, 8},     {10, -5, 4},
                 {99, -5, 4}, {100, 0, 0}, {101, -12, 0}, {180, -12, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(menurules::levelWordShift(c.level).dx, c.dx) << c.level;
        EXPECT_EQ(menurules::levelWordShift(c.level).ex, c.ex) << c.level;
    }
    EXPECT_EQ(menurules::propLevelWordShift(9), 15);
    EXPECT_EQ(menurules::propLevelWordShift(10), 0);
}

TEST(MenuRules, PropPrices) {
    EXPECT_EQ(menurules::propPrice(1), 400);
    EXPECT_EQ(menurules::propPrice(2), 600);
    EXPECT_EQ(menurules::propPrice(3), 500);
    EXPECT_EQ(menurules::propPrice(0), 0);
}

}  // namespace
