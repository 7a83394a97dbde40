// One frame of a shot and its landing over plain fields: the distance tests, the wall
// bounce, the collision walk with its touch reactions (water, coin water, hearts, the
// black hole), the ceiling row, shots lost off the field, the pull-back, the snap and its
// two alternatives, and the landing reactions (match, ice, colour water, rainbow, bomb).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/AimRules.h"
#include "gameplay/ShotRules.h"
#include "gameplay/TrajectoryPredictor.h"
#include "support/field_text.h"

using Gameplay::FieldView;
using Gameplay::TakenBubble;
using pond::Vec2;
using ShotRules::FrameOutcome;
using test_support::fieldFromText;
using test_support::fieldToText;

void PrintTo(const RowCol& c, std::ostream* os) {
    *os << "(" << c.row << "," << c.col << ")";
}

namespace {

const Vec2 kLauncher(250, 103);  // the launcher on the 480 x 800 design frame

// Every event as one short line, in order.
class Log : public ShotRules::ShotEvents {
public:
    // Oldest event first. Tests compare the whole list or the start of single lines, so the
    // wording and the spaces below are part of what they check.
    std::vector<std::string> lines;
    void touched(const ShotRules::Hit& h) override { add("touch", h.cell); }
    void coinTouched(const ShotRules::Hit& h) override { add("coin", h.cell); }
    // A null bubble is logged under another word, so a clear that found nothing in the cell cannot
    // pass for one that removed a bubble.
    void waterCleared(const RowCol& c, const TakenBubble* t) override { add(t ? "water" : "water-empty", c); }
    // A fall check that drops nothing still leaves a line, which lets a test see that the check
    // ran. With n at 0 there is no first bubble, so b is not read.
    void fell(const TakenBubble* b, int n) override {
        if (n)
            add("fall " + std::to_string(n), b[0].cell);
        else
            lines.push_back("fall 0");
    }
    void lost() override { lines.push_back("lost"); }
    void snapped(const Vec2&, const RowCol& c) override { add("snap", c); }
    void snapFailed(const Vec2&) override { lines.push_back("snap-failed"); }
    // A match that clears nothing leaves no line, unlike fell, so a shot that just sticks logs its
    // snap followed by the fall check.
    void matched(const TakenBubble* b, int n) override {
        if (n) add("match " + std::to_string(n), b[0].cell);
    }
    void rainbowCleared(const RowCol*, int, const TakenBubble*, int n) override {
        lines.push_back("rainbow " + std::to_string(n));
    }
    void bombCleared(const RowCol*, int, const TakenBubble*, int n) override {
        lines.push_back("bomb " + std::to_string(n));
    }
    void iceTookColour(const ShotRules::Hit& h, int) override { add("ice", h.cell); }
    void colourWaterConverted(const ShotRules::Hit&, int row, const RowCol*, int n) override {
        lines.push_back("colour-row " + std::to_string(row) + " " + std::to_string(n));
    }

private:
    void add(const std::string& what, const RowCol& c) {
        lines.push_back(what + " " + std::to_string(c.row) + "," + std::to_string(c.col));
    }
};

// Flies a shot frame by frame through flyFrame and land, as the controller does.
struct Flight {
    // The flight works on its own copy, so the field given to the constructor stays as it was and
    // can still be compared with.
    FieldView v;
    ShotRules::Shot shot;
    ShotRules::Scratch s;
    Log log;
    // Filled when outcome is Landed; after a lost or unfinished flight it keeps its initial value,
    // which is why tests assert the outcome first.
    ShotRules::LandResult land;
    FrameOutcome outcome = FrameOutcome::Flying;
    int frames = 0;

    Flight(const FieldView& field, int kind, const Vec2& touch) : v(field) {
        shot.pos = kLauncher;
        shot.dir = AimRules::shotDirection(kLauncher, touch);
        shot.kind = kind;
        shot.status = 4;
    }

    // Ends at the first Lost or Landed frame. If neither comes within maxFrames, outcome stays
    // Flying and the caller's assertion fails instead of the test hanging.
    void run(int maxFrames = 500) {
        while (frames < maxFrames) {
            ++frames;
            const ShotRules::FrameResult r = ShotRules::flyFrame(v, shot, s, &log);
            outcome = r.outcome;
            if (outcome == FrameOutcome::Lost) return;
            if (outcome == FrameOutcome::Landed) {
                land = ShotRules::land(v, shot, r.p0, r.hit, s, &log);
                // The fall check follows a successful snap, once land has applied its reaction,
                // because a match or a clear may have cut other bubbles loose.
                if (land.snapped) ShotRules::fallCheck(v, s, &log);
                return;
            }
        }
    }
};

// Angles are in degrees, with -90 straight up, -30 up to the right and -160 up to the left.
Vec2 towards(float angle) {
    return AimRules::touchPointForAngle(kLauncher, angle);
}

}  // namespace

// With R = 23 the two limits are 28 and 46, and a distance exactly on the limit does not count.
// The walls work alike: on the 480 wide frame a centre at 23 or 457 just reaches the edge and is
// still inside.
TEST(ShotDistance, ThresholdsAreStrict) {
    const Vec2 c(100, 100);
    EXPECT_TRUE(ShotRules::closerThanPlusFive(c, 23, Vec2(127.99f, 100)));
    EXPECT_FALSE(ShotRules::closerThanPlusFive(c, 23, Vec2(128, 100))) << "exactly R + 5 apart";
    EXPECT_TRUE(ShotRules::closerThanSum(c, 23, Vec2(100, 145.99f), 23));
    EXPECT_FALSE(ShotRules::closerThanSum(c, 23, Vec2(100, 146), 23)) << "exactly 2R apart";
    const HexGrid::GridFrame f = test_support::designFrame();
    const float xs[][2] = {{22.99f, 1}, {23, 0}, {457, 0}, {457.01f, 1}};
    for (const auto& x : xs) EXPECT_EQ(ShotRules::touchesWall(Vec2(x[0], 300), f), x[1] != 0) << x[0];
}

// The bubbles in row 0 are too far from the path to be touched, so the ceiling ends this flight.
// The shot flies at x 250, and the nearest centre in row 0 is that of (0, 5) at x 253. Landing
// moves the shot onto that centre, stops it and enters it in the cells, the active list and the
// colour count.
TEST(ShotFlight, StraightUpAnEmptyColumnLandsInRowZero) {
    Flight f(fieldFromText({"gg.......g"}), red, towards(-90));
    f.run();
    ASSERT_EQ(f.outcome, FrameOutcome::Landed);
    ASSERT_TRUE(f.land.snapped);
    EXPECT_EQ(f.land.cell, RowCol(0, 5));
    EXPECT_EQ(f.shot.pos, f.v.centre(0, 5));
    EXPECT_EQ(f.shot.dir, Vec2(0, 0));
    EXPECT_EQ(f.v.kindAt(0, 5), red);
    EXPECT_TRUE(f.v.isActive({0, 5}));
    EXPECT_EQ(f.v.colourCount[red], 1);
    EXPECT_EQ(f.log.lines, (std::vector<std::string>{"snap 0,5", "fall 0"}))
        << "a ceiling touch makes no sound";
}

TEST(ShotFlight, SubStepsAndTheWallBounce) {
    FieldView v = fieldFromText({});
    ShotRules::Scratch s;
    ShotRules::Shot shot;
    shot.pos = kLauncher;
    shot.dir = AimRules::shotDirection(kLauncher, towards(-30));
    const Vec2 n = shot.dir;
    ShotRules::flyFrame(v, shot, s);
    // A frame is three sub-steps of 10 units, so a shot cannot jump over a bubble whose touching
    // range is 28 to either side.
    EXPECT_EQ(shot.pos, kLauncher + (n * 10.0f) * 3.0f) << "30 units per frame";

    // Up to the frame that ends beyond the wall margin: it stops at the first sub-step
    // past it, keeps its direction, and flips it at the start of the next frame.
    int guard = 0;
    // At -30 degrees a sub-step moves x by about 8.66, so from 250 it takes 24 sub-steps, or eight
    // frames, to get past 457. The guard makes a shot that misses the wall fail the assertion
    // below rather than loop forever.
    while (!ShotRules::touchesWall(shot.pos, v.frame) && ++guard < 100) {
        const Vec2 p0 = shot.pos;
        ShotRules::flyFrame(v, shot, s);
        if (ShotRules::touchesWall(shot.pos, v.frame)) {
            // A whole number of sub-steps shows that the shot is left where it stopped and is not
            // moved back onto the wall line. The overshoot is therefore less than one sub-step of
            // 10.
            const float steps = (shot.pos.x - p0.x) / (n.x * 10.0f);
            EXPECT_NEAR(steps, std::round(steps), 1e-3);
            EXPECT_LT(shot.pos.x, 457.0f + 10.0f);
        }
    }
    ASSERT_TRUE(ShotRules::touchesWall(shot.pos, v.frame));
    EXPECT_EQ(shot.dir, n);
    const Vec2 atWall = shot.pos;
    ShotRules::flyFrame(v, shot, s);
    // Just the x part changes sign, so speed and climb stay the same. The flip comes before the
    // movement of the frame, which brings the shot back inside at once.
    EXPECT_EQ(shot.dir, Vec2(-n.x, n.y));
    EXPECT_LT(shot.pos.x, atWall.x);
}

// The path reaches x 275 at the height of row 0, 24 to the left of (0, 6) at x 299 and so inside
// the touching range of 28. The red bubble at x 322 is out of reach, so it can leave the field
// just by losing its hold.
TEST(ShotFlight, GrazedWaterClearsItsHangersFallAndTheShotFliesOn) {
    // (1, 6) hangs from the water bubble (0, 6) only; the shot passes left of it.
    Flight f(fieldFromText({"......w", "......r"}), blue, Vec2(275, 717));
    f.run();
    ASSERT_EQ(f.outcome, FrameOutcome::Landed);
    ASSERT_GE(f.log.lines.size(), 4u);
    EXPECT_EQ(f.log.lines[0], "touch 0,6");
    EXPECT_EQ(f.log.lines[1], "water 0,6");
    // This line comes from inside flyFrame, since Flight::run makes its own fall check after the
    // snap.
    EXPECT_EQ(f.log.lines[2], "fall 1 1,6");
    EXPECT_EQ(f.land.cell.row, 0);
    EXPECT_EQ(f.v.kindAt(1, 6), empty);
    EXPECT_EQ(f.v.colourCount[red], 0);
}

TEST(ShotFlight, TouchReactionsByKind) {
    struct Case {
        const char* name;
        const char* row1;  // the touched bubble at (1, 4), in the shot's path
        int shotKind;
        std::vector<std::string> firstEvents;
        // An empty string switches this check off.
        const char* notNext;  // the event that must not follow them
    } cases[] = {
        {"coin water sends its coin first",
         "....c",
         red,
         {"touch 1,4", "coin 1,4", "water 1,4", "fall 0"},
         ""},
        {"a heart is collected without a fall check", "....h", red, {"touch 1,4", "water 1,4"}, "fall"},
        {"a plain bubble is a landing", "....g", red, {"touch 1,4", "snap"}, ""},
        {"a black hole swallows anything", "....s", blackHoleProp, {"touch 1,4", "water 1,4", "fall 0"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 0 holds (1, 4) up with (0, 4) and (0, 5); x of (1, 4) is 230.
        Flight f(fieldFromText({"gggggggggg", c.row1}), c.shotKind, Vec2(230, 600));
        f.run();
        ASSERT_NE(f.outcome, FrameOutcome::Lost);
        // Strictly more lines than expected ones, so that the line after them exists when notNext
        // is checked.
        ASSERT_GT(f.log.lines.size(), c.firstEvents.size());
        // Only the start of each line is compared, so "snap" accepts whatever cell the shot ends
        // in.
        for (size_t i = 0; i < c.firstEvents.size(); ++i)
            EXPECT_EQ(f.log.lines[i].substr(0, c.firstEvents[i].size()), c.firstEvents[i]) << i;
        if (*c.notNext) {
            // rfind with position 0 is a starts-with test: 0 would mean that the forbidden event
            // came next.
            EXPECT_NE(f.log.lines[c.firstEvents.size()].rfind(c.notNext, 0), 0u);
        }
    }
}

// At x 250 the shot passes 3 from column 5 in the even rows, and 20 and 26 from (1, 4) and (1, 5).
// All four are within 28 and are swallowed on the way, and the ceiling then ends the flight.
// Column 4 of the even rows is 43 away and stays out of reach.
TEST(ShotFlight, BlackHoleTunnelsToTheCeilingAndLeavesNothing) {
    Flight f(fieldFromText({"gggggggggg", "gggggggggg", "yyyyyyyyyy"}), blackHoleProp, towards(-90));
    f.run();
    ASSERT_EQ(f.outcome, FrameOutcome::Landed);
    ASSERT_TRUE(f.land.snapped);
    EXPECT_EQ(f.land.reaction, ShotRules::Reaction::MatchThenBlackHole);
    EXPECT_EQ(f.v.kindAt(f.land.cell), empty) << "the black hole is water-cleared where it lands";
    EXPECT_EQ(f.v.kindAt(0, 5), empty);
    EXPECT_EQ(f.v.kindAt(2, 5), empty);
    EXPECT_EQ(f.v.kindAt(0, 0), green) << "only what it touched";
    int swallowed = 0;
    // The space after "water" matters: it keeps "water-empty" lines, where no bubble was removed,
    // out of the sum.
    for (const std::string& l : f.log.lines) swallowed += l.rfind("water ", 0) == 0;
    EXPECT_GE(swallowed, 4);
    // Swallowed plain bubbles leave the colour counts too.
    std::array<int, 7> left{};
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 10; ++c)
            if (f.v.kindAt(r, c) < 7) ++left[f.v.kindAt(r, c)];
    EXPECT_EQ(f.v.colourCount, left);
}

// collide is called on a shot placed by hand, so no movement blurs the limits. With 4R = 92 the
// sides end at -92 and 480 + 92 = 572, and the cases lie 0.01 beyond. The last two differ just in
// the bubble on the field: above the screen the shot is lost while one remains, and flies on when
// there is none.
TEST(ShotFlight, LostOffTheField) {
    struct Case {
        const char* name;
        Vec2 pos;
        bool withField;
        bool raised;
        FrameOutcome outcome;
    } cases[] = {
        {"in the middle", {240, 400}, true, false, FrameOutcome::Flying},
        {"beside the left edge by more than 4R", {-92.01f, 400}, false, false, FrameOutcome::Lost},
        {"beside the right edge by more than 4R", {572.01f, 400}, false, false, FrameOutcome::Lost},
        {"4R above the ceiling", {240, 756.8f + 92.5f}, false, false, FrameOutcome::Lost},
        {"above the screen while bubbles remain", {240, 800.5f}, true, true, FrameOutcome::Lost},
        {"above the screen with no bubble in play", {240, 800.5f}, false, true, FrameOutcome::Flying},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldView v = fieldFromText({c.withField ? "g" : ""});
        if (c.raised) {
            v.frame.overRowOffset = 159;  // a tall level: the ceiling lies above the screen
            // The field stores its ceiling, so it has to be worked out again after the frame's
            // offset changes; otherwise the shot at 800.5 would be judged by the old one.
            v.ceilingFromGrid();
        }
        ShotRules::Scratch s;
        ShotRules::Shot shot;
        shot.pos = c.pos;
        ShotRules::Hit hit;
        Log log;
        EXPECT_EQ(ShotRules::collide(v, shot, s, hit, &log), c.outcome);
        // A lost shot reports itself exactly once, and a flying one reports nothing.
        EXPECT_EQ(log.lines.size(), c.outcome == FrameOutcome::Lost ? 1u : 0u);
    }
}

// The order is the cell itself, then column + 1 in the same row, then row + 1 in the same column,
// whatever the shift of the row. In the last case (0, 1), (0, 2) and (1, 1) are all taken and the
// snap gives up, though other cells nearby are free.
TEST(ShotLanding, SnapAndItsTwoAlternatives) {
    struct Case {
        const char* name;
        std::vector<const char*> rows;
        RowCol at;  // the point is this cell's centre
        bool ok;
        RowCol cell;
    } cases[] = {
        {"a free cell", {"g"}, {1, 3}, true, {1, 3}},
        {"taken: the cell to the right", {"g"}, {0, 0}, true, {0, 1}},
        {"taken, right taken: the cell below", {"gg"}, {0, 0}, true, {1, 0}},
        {"the same in a shifted row", {"", "ggg"}, {1, 1}, true, {2, 1}},
        {"column 9 never tries the right", {".........g"}, {0, 9}, true, {1, 9}},
        {"all three taken", {"ggg", ".g"}, {0, 1}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldView v =
            c.rows.size() == 1 ? fieldFromText({c.rows[0]}) : fieldFromText({c.rows[0], c.rows[1]});
        // No case expects (-7, -7), so a snap that reports success without writing its cell is
        // caught.
        RowCol out(-7, -7);
        EXPECT_EQ(ShotRules::snapCell(v, v.centre(c.at), out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.cell);
        }
    }
    const FieldView v = fieldFromText({});
    RowCol out;
    // A point beyond the first or last row is refused and not moved to the nearest row.
    EXPECT_FALSE(ShotRules::snapCell(v, Vec2(240, 717 + 60), out)) << "above row 0";
    EXPECT_FALSE(ShotRules::snapCell(v, v.centre(49, 4) - Vec2(0, 40), out)) << "below row 49";
}

TEST(ShotLanding, PullBackUsesTheTouchedCellCentre) {
    // The touched bubble is pulled back from by its cell centre, whatever its node shows
    // while it still moves into place, so the snap depends on the grid only.
    struct Centre : Log {
        // Takes the place of the log line for a touch; the other events still go to the inherited
        // list.
        Vec2 pos;
        void touched(const ShotRules::Hit& h) override { pos = h.pos; }
    };
    FieldView v = fieldFromText({"gggggggggg", "....g"});
    Flight f(v, red, Vec2(230, 600));
    Centre seen;
    // Flown by hand and not with Flight::run, because the test needs p0 and the hit of the landing
    // frame before land moves the shot.
    for (int i = 0; i < 100; ++i) {
        const ShotRules::FrameResult r = ShotRules::flyFrame(f.v, f.shot, f.s, &seen);
        if (r.outcome != FrameOutcome::Landed) continue;
        EXPECT_EQ(r.hit.pos, v.centre(1, 4));
        EXPECT_EQ(seen.pos, v.centre(1, 4));
        const Vec2 pulled = ShotRules::pullBack(r.p0, f.shot.dir, r.hit.pos, 23);
        EXPECT_NEAR((r.hit.pos - pulled).length(), 46.0f, 1.0f) << "about touching distance";
        RowCol cell;
        ASSERT_TRUE(ShotRules::snapCell(f.v, pulled, cell));
        // The aim line crosses x 230 at height 600 and leans further left above it. The
        // pulled-back point therefore lies just left of (1, 4), nearer to (2, 4) at x 207 than to
        // (2, 5) at x 253.
        EXPECT_EQ(cell, RowCol(2, 4));
        // A node still 30 px above its cell would have put the shot into another cell.
        const Vec2 stale = ShotRules::pullBack(r.p0, f.shot.dir, r.hit.pos + Vec2(0, 30), 23);
        ASSERT_TRUE(ShotRules::snapCell(f.v, stale, cell));
        EXPECT_NE(cell, RowCol(2, 4));
        return;
    }
    FAIL() << "no landing";
}

// A rainbow or a bomb decides the reaction whatever it hits. Ice and colour water come next, and
// for ice a black hole gives a reaction of its own. Any other hit is a match, even on a stone, and
// a black hole then adds its own step.
TEST(ShotLanding, ReactionByHitAndShotKind) {
    using R = ShotRules::Reaction;
    struct Case {
        int hit, shot;
        R reaction;
    } cases[] = {
        {red, red, R::Match},
        {stone, blue, R::Match},
        {red, rainbowProp, R::Rainbow},
        {heart, bombProp, R::Bomb},
        {red, blackHoleProp, R::MatchThenBlackHole},
        {iceblue, red, R::IceTakesColour},
        {colorwater, green, R::ColourWaterRow},
        {iceblue, rainbowProp, R::Rainbow},
        {colorwater, bombProp, R::Bomb},
        {iceblue, blackHoleProp, R::BlackHoleSelf},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShotRules::reactionFor(c.hit, c.shot), c.reaction) << c.hit << " " << c.shot;
}

// In the ice case the ice turns red and four reds touch, yet they stay, because the reaction
// replaces the match. In the rainbow and bomb cases (0, 1) is hit and the shot snaps to (1, 1), a
// neighbour of it, so the shot is cleared together with (0, 0), (0, 1) and (0, 2), and (0, 3)
// remains.
TEST(ShotLanding, ReactionsChangeTheField) {
    struct Case {
        const char* name;
        const char* row0;
        int shotKind;
        const char* after;
        std::array<int, 7> counts;
    } cases[] = {
        // The shot comes up under (0, 2) (or (0, 1)) and snaps into the shifted row 1 below.
        {"three reds and a red shot clear", "rrrD", red, "...D......\n", {0, 0, 0, 0, 0, 1, 0}},
        {"ice takes the shot's colour, no match",
         "rri",
         red,
         "rrr.......\n..r.......\n",
         {0, 0, 0, 4, 0, 0, 0}},
        {"a rainbow clears the hit cell and its neighbours, any kind",
         "shgg",
         rainbowProp,
         "...g......\n",
         {1, 0, 0, 0, 0, 0, 0}},
        {"so does a bomb", "shgg", bombProp, "...g......\n", {1, 0, 0, 0, 0, 0, 0}},
        {"a black hole next to ice clears itself only",
         "rri",
         blackHoleProp,
         "rri.......\n",
         {0, 0, 0, 2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldView v = fieldFromText({c.row0});
        const RowCol hitCell(0, c.shotKind == rainbowProp || c.shotKind == bombProp ? 1 : 2);
        ShotRules::Hit hit;
        hit.cell = hitCell;
        hit.kind = v.kindAt(hitCell);
        hit.pos = v.centre(hitCell);
        ShotRules::Shot shot;
        shot.dir = Vec2(0, 1);
        shot.kind = c.shotKind;
        shot.status = 4;
        ShotRules::Scratch s;
        // The shot comes from 30 straight below the hit centre. That x is halfway between columns
        // col - 1 and col of the shifted row 1, and the expected cell shows that the tie goes to
        // the higher column.
        const ShotRules::LandResult r = ShotRules::land(v, shot, hit.pos - Vec2(0, 30), hit, s);
        ASSERT_TRUE(r.snapped);
        EXPECT_EQ(r.cell, RowCol(1, hitCell.col));
        ShotRules::fallCheck(v, s);
        EXPECT_EQ(fieldToText(v), c.after);
        EXPECT_EQ(v.colourCount, c.counts);
    }
}

// The stone, the colour water itself, the green and the ice turn yellow, which makes the 4 in the
// log. With the shot at (1, 1) the yellow count is 5, and the green count drops to 0. Coin water,
// heart and water keep their kinds.
TEST(ShotLanding, ColourWaterConvertsItsRowButWaterKindsAndHearts) {
    FieldView v = fieldFromText({"sCchwgi"});
    ShotRules::Hit hit;
    hit.cell = RowCol(0, 1);
    hit.kind = colorwater;
    hit.pos = v.centre(hit.cell);
    ShotRules::Shot shot;
    shot.dir = Vec2(0, 1);
    shot.kind = yellow;
    shot.status = 3;
    ShotRules::Scratch s;
    Log log;
    ASSERT_TRUE(ShotRules::land(v, shot, hit.pos - Vec2(0, 30), hit, s, &log).snapped);
    EXPECT_EQ(fieldToText(v), "yychwyy...\n.y........\n");
    EXPECT_EQ(v.colourCount, (std::array<int, 7>{0, 5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v.cells[0][0].status, 3) << "kind and status both";
    EXPECT_EQ(log.lines, (std::vector<std::string>{"snap 1,1", "colour-row 0 4"}));
}

// The collision walk reads cell centres from a table per board state; every one must be
// the grid's own centre, bit for bit, for both parities and any drop, and the table must
// follow the board state when it changes between calls.
TEST(ShotFlight, TouchesEveryCellAtItsGridCentre) {
    // One scratch lives through all the combinations on purpose: a centre table kept from the
    // previous shift or drop would give a wrong hit position on the next one.
    ShotRules::Scratch s;
    for (bool shifted : {false, true}) {
        for (int dropped : {0, 1, 5}) {
            for (int r = 0; r < 50; r += 7) {
                for (int c = 0; c < 10; ++c) {
                    FieldView v = fieldFromText({});
                    v.evenRowsShifted = shifted;
                    v.rowsDropped = dropped;
                    v.ceilingFromGrid();
                    v.place({r, c}, green, 7, nullptr);
                    const Vec2 centre = HexGrid::cellCentre(r, c, shifted, dropped, v.frame);
                    ShotRules::Shot shot;
                    shot.kind = red;
                    // The shot sits straight below the bubble, 27.9 from its centre and so just
                    // inside R + 5 = 28. Moved to 28.0 further down, it must no longer land, so
                    // even a small error in the centre would show.
                    shot.pos = centre + Vec2(0, -27.9f);
                    ShotRules::Hit hit;
                    ASSERT_EQ(ShotRules::collide(v, shot, s, hit, nullptr), FrameOutcome::Landed)
                        << shifted << " " << dropped << " " << r << "," << c;
                    ASSERT_EQ(hit.pos, centre);
                    shot.pos = centre + Vec2(0, -28.0f);
                    ASSERT_NE(ShotRules::collide(v, shot, s, hit, nullptr), FrameOutcome::Landed);
                }
            }
        }
    }
}
