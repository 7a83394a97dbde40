// Aiming and the field as a whole: the aim angle and its clamps, the release limits, the
// shot direction and the scripts' touch point; the lose line, the warning flags, the
// automatic field advance and the landing drop; the choice of a new colour and of the
// score mode's power-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "gameplay/AimRules.h"
#include "gameplay/FieldRules.h"
#include "support/field_text.h"

using pond::Vec2;

namespace {
const Vec2 kLauncher(250, 103);
}

TEST(Aim, AngleClampsAndReleaseLimits) {
    struct Case {
        const char* name;
        Vec2 touch;
        float raw, guide;
        bool fires;
    } cases[] = {
        {"straight up", {250, 203}, -90, -90, true},
        {"up and right", {350, 203}, -45, -45, true},
        {"horizontal right", {350, 103}, 0, -20, false},
        {"below, right", {350, 3}, 45, -20, false},
        {"straight down counts as the right", {250, 3}, 90, -20, false},
        {"below, left", {150, 3}, 135, -160, false},
        {"horizontal left", {150, 103}, -180, -160, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float a = AimRules::rawAngle(kLauncher, c.touch);
        EXPECT_NEAR(a, c.raw, 1e-4);
        EXPECT_NEAR(AimRules::clampAngle(a), c.guide, 1e-4);
        EXPECT_EQ(AimRules::releaseFires(a), c.fires);
    }
    const float limits[][2] = {{-20, 1}, {-160, 1}, {-19.9f, 0}, {-160.1f, 0}, {-90, 1}, {90, 0}, {91, 0}};
    for (const auto& l : limits) EXPECT_EQ(AimRules::releaseFires(l[0]), l[1] != 0) << l[0];
}

TEST(Aim, DirectionAndTouchPointForAnAngle) {
    EXPECT_EQ(AimRules::launcherPoint(Vec2(0, 0), pond::Size(480, 800)), kLauncher);
    EXPECT_EQ(AimRules::shotDirection(kLauncher, kLauncher), Vec2(0, 0));
    EXPECT_EQ(AimRules::shotDirection(kLauncher, Vec2(250, 500)), Vec2(0, 1));
    const float angles[] = {-20, -45, -90, -91.5f, -135, -160};
    for (float a : angles) {
        const Vec2 p = AimRules::touchPointForAngle(kLauncher, a);
        EXPECT_NEAR((p - kLauncher).length(), 100, 1e-3) << a;
        EXPECT_GE(p.x, 0) << "on screen";
        EXPECT_LE(p.x, 480) << "on screen";
        EXPECT_NEAR(AimRules::rawAngle(kLauncher, p), a, 1e-3);
        EXPECT_NEAR(AimRules::shotDirection(kLauncher, p).length(), 1, 1e-6);
    }
}

TEST(Field, LoseLineAndWarnings) {
    // (H, oy, bear height) -> Ly, with R = 23.
    const float lines[][4] = {{800, 0, 0, 248}, {800, 0, 100, 294}, {780, 10, 0, 238}};
    for (const auto& l : lines)
        EXPECT_EQ(FieldRules::loseLineY(l[0], l[1], l[2], 23), l[3]) << l[0] << " " << l[2];

    struct Case {
        float y;
        bool lost, won, danger, critical;
    } cases[] = {
        {248, false, false, true, true},        // on the line
        {378, false, false, true, true},        // 130 above
        {378.01f, false, false, true, false},   //
        {448, false, false, true, false},       // exactly 200 above
        {448.01f, false, false, false, false},  // a little higher
        {300, true, true, true, false},         // both ended: never critical
        {300, true, false, true, true},
    };
    for (const Case& c : cases) {
        const FieldRules::Warning w = FieldRules::warningFor(c.y, 248, c.lost, c.won);
        EXPECT_EQ(w.danger, c.danger) << c.y;
        EXPECT_EQ(w.critical, c.critical) << c.y;
    }
    EXPECT_TRUE(FieldRules::belowLoseLine(248, 248));
    EXPECT_FALSE(FieldRules::belowLoseLine(248.01f, 248));
}

TEST(Field, LowestBubbleAndAdvances) {
    RowCol low;
    EXPECT_FALSE(FieldRules::lowestOccupied(test_support::fieldFromText({}), low));
    ASSERT_TRUE(FieldRules::lowestOccupied(test_support::fieldFromText({"g", "", "...rr"}), low));
    EXPECT_EQ(low.row, 2);
    EXPECT_EQ(low.col, 3);

    using A = FieldRules::Advance;
    struct Case {
        bool playActive, won;
        int mode;
        bool hasBubble;
        int runningMoves, visibleRow;
        A advance;
    } cases[] = {
        {true, false, 0, true, 0, 1, A::None},  // the clear mode never advances by itself
        {true, false, 1, true, 0, 2, A::Drop3Rows},
        {true, false, 4, true, 0, 2, A::DropSameRow},
        {true, false, 4, true, 0, 3, A::None},
        {true, false, 4, true, 1, 0, A::None},  // the field is still moving
        {true, false, 4, false, 0, 0, A::AddNewLine},
        {true, false, 1, false, 0, 0, A::None},  // an empty hearts field has nothing to bring in
        {false, false, 4, false, 0, 0, A::None},
        {true, true, 4, false, 0, 0, A::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            FieldRules::fieldAdvance(c.playActive, c.won, c.mode, c.hasBubble, c.runningMoves, c.visibleRow),
            c.advance)
            << c.mode << " " << c.hasBubble << " " << c.runningMoves << " " << c.visibleRow;
    }
    // An empty field ends the clear and the hearts modes; the score mode refills it.
    for (int mode : {0, 1, 4}) EXPECT_EQ(FieldRules::emptyFieldWins(mode), mode != 4) << mode;
    const int drops[][3] = {{0, 6, 1}, {1, 13, 1}, {0, 5, 0}, {0, 7, 0}, {4, 6, 0}};
    for (const auto& d : drops)
        EXPECT_EQ(FieldRules::landingDropDue(d[0], d[1]), d[2] != 0) << d[0] << " " << d[1];
}

TEST(Field, NewColourIsAlwaysOneStillOnTheField) {
    srand48(7);
    const long before = lrand48();
    srand48(7);
    EXPECT_EQ(FieldRules::chooseNewColour({}), green) << "an empty field gives green";
    EXPECT_EQ(lrand48(), before) << "without a draw";

    const std::array<int, 7> counts = {3, 0, 1, 0, 0, 0, 9};
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[FieldRules::chooseNewColour(counts)];
    EXPECT_EQ(seen.size(), 3u);
    for (int k : {0, 2, 6}) {
        EXPECT_GT(seen[k], 850) << "equally likely whatever the count: " << k;
        EXPECT_LT(seen[k], 1150) << k;
    }
}

TEST(Field, ScoreModePowerUps) {
    const std::array<int, 7> counts = {0, 0, 0, 1, 0, 0, 0};
    bool flags[5] = {true, true, true, true, true};
    int magic = 5;
    // Each milestone passed gives one power-up, the lowest first; 5000 itself is not past.
    EXPECT_FALSE(FieldRules::choosePowerUp(5000, flags, magic, false, counts).powerUp);
    for (int i = 0; i < 3; ++i) {
        const FieldRules::PowerUpChoice c = FieldRules::choosePowerUp(7500, flags, magic, false, counts);
        EXPECT_TRUE(c.powerUp);
        EXPECT_GE(c.kind, rainbowProp);
        EXPECT_LE(c.kind, blackHoleProp);
        EXPECT_FALSE(flags[i]);
    }
    EXPECT_TRUE(flags[3] && flags[4]);
    EXPECT_EQ(magic, 2);
    const FieldRules::PowerUpChoice plain = FieldRules::choosePowerUp(7500, flags, magic, false, counts);
    EXPECT_FALSE(plain.powerUp);
    EXPECT_EQ(plain.kind, red);

    // In danger nearly every call gives one while magic is left; all three kinds come up.
    std::map<int, int> kinds;
    bool none[5] = {};
    int left = 300;
    for (int i = 0; i < 300; ++i) {
        const FieldRules::PowerUpChoice c = FieldRules::choosePowerUp(0, none, left, true, counts);
        ++kinds[c.powerUp ? c.kind : -1];
    }
    EXPECT_LE(kinds[-1], 2);
    EXPECT_EQ(left, 300 - (300 - kinds[-1]));
    for (int k : {rainbowProp, bombProp, blackHoleProp}) EXPECT_GT(kinds[k], 60) << k;
    int zero = 0;
    EXPECT_FALSE(FieldRules::choosePowerUp(0, none, zero, true, counts).powerUp) << "no magic left";

    const int magicFor[][2] = {{12000, 10}, {5000, 3}, {4999, 3}, {6000, 4}, {3000, 1}};
    for (const auto& m : magicFor) EXPECT_EQ(FieldRules::startingMagic(m[0]), m[1]) << m[0];
}
