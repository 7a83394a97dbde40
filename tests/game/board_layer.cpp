// The board layer: rows that fit and hidden rows, the level field and the score-mode
// start, the ceiling, both kinds of field drop, new rows, colour counts, unsupported
// levels and the dump section.
#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

#include "board/BoardRules.h"
#include "board/PaoPaoLayer.h"
#include "board_env.h"
#include "persistence/BUBBLEData.h"

using board_test::BoardTest;
using pond::Vec2;

namespace {

// Fixture whose helpers work out the board's state again from its cells and bubbles, so that the
// counters and lists the board updates step by step can be checked against it.
class LayerTest : public BoardTest {
protected:
    // Returns null when the level has no board. The pointer is borrowed: the board lives as long
    // as the scene or the autorelease pool holds it.
    PaoPaoLayer* board(int level) {
        PaoPaoLayer* b = PaoPaoLayer::createWithLevel(level);
        if (b) scene()->addChild(b);
        return b;
    }

    // Counts the whole grid, hidden rows included, so it can be larger than activeBubbles.size().
    static int occupied(const PaoPaoLayer* b) {
        int n = 0;
        for (const auto& row : b->cells)
            for (const auto& cell : row) n += cell ? 1 : 0;
        return n;
    }

    // Counts kinds 0 to 6, the ones colourCount has a slot for; special kinds are passed over.
    static std::array<int, 7> recount(const PaoPaoLayer* b) {
        std::array<int, 7> n{};
        for (const auto& row : b->cells)
            for (const auto& cell : row)
                if (cell && cell->getType() >= 0 && cell->getType() < 7) ++n[cell->getType()];
        return n;
    }

    // Takes rows from the bubbles' own indices and not from the grid, so a stale index shows up
    // here.
    static std::set<int> activeRows(const PaoPaoLayer* b) {
        std::set<int> rows;
        for (const auto& bubble : b->activeBubbles) rows.insert(bubble->getRowIndex());
        return rows;
    }

    // Every field bubble sits exactly on its cell and the grid agrees with the bubbles.
    static void expectSettled(PaoPaoLayer* b) {
        // An exact zero matters in both directions: a move still counted would leave it above
        // zero, and a move counted off twice would leave it below.
        EXPECT_EQ(b->runningMoves, 0);
        for (int r = 0; r < PaoPaoLayer::kRows; ++r) {
            for (int c = 0; c < PaoPaoLayer::kCols; ++c) {
                PaoPao* p = b->cells[r][c].get();
                if (!p) continue;
                // The ASSERTs from here on leave this helper at the first bad cell, but the
                // calling test goes on.
                ASSERT_EQ(p->getRowIndex(), r);
                ASSERT_EQ(p->getColIndex(), c);
                ASSERT_EQ(p->getParent(), b);
                ASSERT_FALSE(p->isMoving);
                // Compared exactly, so a finished move has to land on the computed centre and not
                // merely near it. The board's current parity and drop count are used, which makes
                // the check valid after both kinds of field drop.
                ASSERT_EQ(p->getPosition(),
                          b->utility->getPosByRowAndCol(r, c, b->evenRowsShifted, b->rowsDropped))
                    << "(" << r << ", " << c << ")";
                ASSERT_EQ(b->utility->GetRowColByPos(p->getPosition(), b->evenRowsShifted, b->rowsDropped),
                          RowCol(r, c));
            }
        }
        // The ceiling has no cells in the grid, so its ten bubbles are checked against the top-row
        // formula. They have to follow each parity change and drop like the field does.
        for (int i = 0; i < PaoPaoLayer::kCols; ++i) {
            ASSERT_TRUE(b->ceilingBubbles[i]);
            EXPECT_EQ(b->ceilingBubbles[i]->getPosition(),
                      b->utility->getPosByRowAndColInTopRow(0, i, b->evenRowsShifted, b->rowsDropped));
        }
        EXPECT_EQ(b->topLine->getPositionY(), b->ceilingBubbles[0]->getPositionY() - 8);
    }
};

// Levels 80 and 81 are the two sides of a step from 8 rows to 9. A larger radius fits fewer rows:
// level 10 falls from 8 to 5 at radius 28.75.
TEST(BoardRulesTest, RowsThatFit) {
    struct Case {
        float radius;
        int level, rows;
    } cases[] = {{23, 1, 8}, {23, 10, 8}, {23, 80, 8}, {23, 81, 9}, {23, 180, 9}, {28.75f, 10, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(BoardRules::rowsThatFit(800, 0, c.radius, c.level), c.rows) << c.radius << " " << c.level;

    // Of 12 rows, 8 are shown and 12 - 8 = 4 stay above. Active rows start one before the first
    // shown row, at 4 - 1 = 3, so one hidden row is already active. With 5 rows nothing is hidden
    // and the start stays at 0.
    const BoardRules::RowSplit tall = BoardRules::splitRows(12, 8);
    EXPECT_EQ(tall.shownRows, 8);
    EXPECT_EQ(tall.overRow, 4);
    EXPECT_EQ(tall.firstActiveRow, 3);
    const BoardRules::RowSplit small = BoardRules::splitRows(5, 8);
    EXPECT_EQ(small.shownRows, 5);
    EXPECT_EQ(small.overRow, 0);
    EXPECT_EQ(small.firstActiveRow, 0);
}

TEST(BoardRulesTest, KindsForGeneratedRowsAndTheDraw) {
    // The pairs sit mostly on both ends of a band, such as 10 and 14 for seven kinds, so moving a
    // limit by one fails. From 80 lines on the number falls back to 4.
    const std::pair<int, int> table[] = {{0, 3},   {1, 3},   {2, 4},   {3, 5},   {4, 6},  {9, 6},   {10, 7},
                                         {14, 7},  {15, 8},  {19, 8},  {20, 9},  {29, 9}, {30, 10}, {39, 10},
                                         {40, 11}, {59, 11}, {60, 12}, {79, 12}, {80, 4}, {500, 4}};
    for (const auto& [lines, n] : table) EXPECT_EQ(BoardRules::kindsForLineCount(lines), n) << lines;
    EXPECT_EQ(BoardRules::kindFromDraw(1.0f, 3), 3);  // only a raw draw of 0 gives kind n
    EXPECT_EQ(BoardRules::kindFromDraw(1.0f - 1.0f / 32767.0f, 3), 2);
    EXPECT_EQ(BoardRules::kindFromDraw(0.0f, 12), 0);

    // Seeding twice with 99 replays the same two draws. The function computes (a - b) * u + b with
    // u = raw / 32767, so (0, 1) gives 1 - u and a raw draw of 0 gives exactly 1.0; (5, 2) gives
    // 3u + 2.
    srand48(99);
    const long raw1 = lrand48() & 0x7fff, raw2 = lrand48() & 0x7fff;
    srand48(99);
    EXPECT_EQ(BUBBLERandomFloat(0, 1), 1.0f - float(raw1) / 32767.0f);
    EXPECT_EQ(BUBBLERandomFloat(5, 2), 3.0f * (float(raw2) / 32767.0f) + 2.0f);
    // (a - b) x u and the sum are rounded one at a time: a fused multiply-add (which a
    // compiler may emit where the CPU has one) would change some draws.
    for (long seed = 1; seed <= 300; ++seed) {
        srand48(seed);
        const float u = float(lrand48() & 0x7fff) / 32767.0f;
        const float span = 3.7f - 1.3f;
        volatile float product = span * u;  // stored, so rounded on its own
        srand48(seed);
        ASSERT_EQ(BUBBLERandomFloat(3.7f, 1.3f), product + 1.3f) << "seed " << seed;
    }

    // Removing more than was added stops at zero, and kinds without a slot, here water, stone and
    // -3, are ignored instead of being used as an index.
    BoardRules::ColourCounts counts;
    counts.add(blue);
    counts.add(water);
    counts.remove(blue);
    counts.remove(blue);
    counts.remove(-3);
    counts.remove(stone);
    EXPECT_TRUE(counts.allZero());
    EXPECT_EQ(counts.of(water), 0);
}

// Each of the first four drops scrolls the field by one pitch and leaves the grid alone, as four
// rows are hidden. Rows 0 to 2 are in cells from the start but not in activeBubbles, hence 120
// occupied cells and 90 active bubbles.
TEST_F(LayerTest, TallLevelHidesRowsAndScrollingDropsBringThemIn) {
    PaoPaoLayer* b = board(10);  // 12 rows
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->levelNumber, 10);
    EXPECT_EQ(b->gameMode, kGameModeClear);
    EXPECT_EQ(b->totalRows, 12);
    EXPECT_EQ(b->shownRows, 8);
    EXPECT_EQ(b->utility->getOverRow(), 4);
    EXPECT_EQ(b->utility->getOverRowOffset(), 159);
    EXPECT_EQ(b->firstActiveRow, 3);
    EXPECT_EQ(occupied(b), 120);
    EXPECT_EQ(b->activeBubbles.size(), 90u);
    EXPECT_EQ(activeRows(b), (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(b->cells[0][0]->getPosition(), Vec2(23, 876));  // raised by 159 px
    EXPECT_EQ(b->runningMoves, 0);
    expectSettled(b);

    // Expected values after each drop. A row that becomes active adds its 10 bubbles; the fourth
    // drop finds row 0 active already and adds none.
    const int firstActive[] = {2, 1, 0, 0};
    const std::size_t active[] = {100, 110, 120, 120};
    for (int drop = 0; drop < 4; ++drop) {
        b->dropAllPaoPaoRow(0.1f, false);
        EXPECT_EQ(b->rowsDropped, drop + 1);
        EXPECT_EQ(b->firstActiveRow, firstActive[drop]);
        EXPECT_EQ(b->activeBubbles.size(), active[drop]);
        // Hidden bubbles move too, so all 120 are counted and not just the active ones.
        EXPECT_EQ(b->runningMoves, 120);
        EXPECT_EQ(b->cells[0][0]->getRowIndex(), 0) << "grid indices do not change";
        // Longer than the 0.1 s move. After four drops row 0 is at 876 - 159.3 = 716.7 and not at
        // 717, because the raise was truncated to whole pixels; expectSettled computes that same
        // value.
        seconds(0.15);
        expectSettled(b);
    }
    // All four drops were scrolling ones: no parity change and no new line.
    EXPECT_FALSE(b->evenRowsShifted);
    EXPECT_EQ(b->newLineCount, 0);
}

// Same 12 rows as level 10, split 9 and 3, so the active rows start at 3 - 1 = 2.
TEST_F(LayerTest, LevelsAboveEightyShowOneRowMore) {
    PaoPaoLayer* b = board(90);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->shownRows, 9);
    EXPECT_EQ(b->utility->getOverRow(), 3);
    EXPECT_EQ(b->firstActiveRow, 2);
}

// A frame wider than 480:800 (a 4:3 tablet: layout scale 1.25) keeps the field at its
// design size, so all ten columns fit the 480 visible units; only the full-width ceiling
// line keeps the layout's horizontal stretch.
TEST_F(LayerTest, WideFrameKeepsTheFieldAtDesignSize) {
    // The layout scale is static state and has to be set before board() builds the ceiling line
    // that takes it over.
    BUBBLELayerSelectMainMap::isScaleX = true;
    BUBBLELayerSelectMainMap::scale = 1.25f;
    PaoPaoLayer* b = board(10);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Utility::radius(), 23.0f);
    EXPECT_EQ(b->shownRows, 8);
    EXPECT_EQ(b->utility->getOverRow(), 4);
    EXPECT_EQ(b->topLine->getScaleX(), 1.25f);
    EXPECT_EQ(b->cells[3][2]->getScaleX(), 1.0f);
    // Finds the rightmost bubble edge. The last column of a shifted row ends at 460 + 23 = 483;
    // with the radius scaled to 28.75 it would end at 603.75, far outside the 480 units.
    float right = 0;
    for (const auto& row : b->cells)
        for (const auto& cell : row)
            if (cell) right = std::max(right, cell->getPositionX() + 23);
    EXPECT_LE(right, 483.0f) << "the last cell of a shifted row ends 3 units past the edge, as at 480 x 800";
    EXPECT_EQ(b->utility->getPosByRowAndCol(1, 9, false, 0).x, 460.0f);
}

// Five rows would hold 50 bubbles, but eight cells are empty, three of them in row 1. With nothing
// hidden, every bubble is active from the start.
TEST_F(LayerTest, SmallLevelFieldKindsAndCounts) {
    PaoPaoLayer* b = board(5);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->shownRows, 5);
    EXPECT_EQ(b->utility->getOverRow(), 0);
    EXPECT_EQ(b->firstActiveRow, 0);
    EXPECT_EQ(b->cells[0][0]->getPosition(), Vec2(23, 717));
    EXPECT_EQ(occupied(b), 42);
    EXPECT_EQ(b->activeBubbles.size(), 42u);
    // Row 1: the special kinds, then "", "none" and "Green" leave their cells empty.
    const int row1[] = {water, iceblue, coinwater, colorwater, stone, heart};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(b->cells[1][c]->getType(), row1[c]);
    for (int c = 6; c < 9; ++c) EXPECT_FALSE(b->cells[1][c]);
    EXPECT_EQ(b->cells[1][9]->getType(), blue);
    // The z order equals the row index.
    EXPECT_EQ(b->cells[2][4]->getLocalZOrder(), 2);
    EXPECT_EQ(b->cells[2][4]->getStatus(), onBoard);
    // The counts add up to 36. The other six of the 42 bubbles are the special kinds at the start
    // of row 1, which have no slot.
    EXPECT_EQ(b->colourCount.count, (std::array<int, 7>{3, 11, 7, 12, 1, 1, 1}));
    EXPECT_EQ(b->colourCount.count, recount(b));
    EXPECT_EQ(b->scoreProgress, 0);
    EXPECT_EQ(b->shotCount, 0);
    EXPECT_FALSE(b->playActive);
}

// The ceiling is ten invisible bubbles kept apart from the field: not in activeBubbles and not in
// colourCount. Code that goes through the board's children will still meet them.
TEST_F(LayerTest, CeilingRowAndLine) {
    PaoPaoLayer* b = board(5);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->ceilingList.size(), 10u);
    auto it = b->ceilingList.begin();
    // The list and the array hold the same bubbles in the same order. Row 0 is unshifted here, so
    // the ceiling is shifted and starts at x 46.
    for (int i = 0; i < 10; ++i, ++it) {
        PaoPao* k = b->ceilingBubbles[i].get();
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(it->get(), k);
        EXPECT_EQ(k->getType(), deepblue);
        EXPECT_FALSE(k->isVisible());
        EXPECT_EQ(k->getPosition(), Vec2(float(46 + 46 * i), 756.824951f));
        EXPECT_FALSE(b->isActive(k));
    }
    EXPECT_EQ(b->topLine->getTexture()->path(), "image_iphone/play/bubble_top.png");
    // Centred at 480 / 2 and 8 below the ceiling centres: 756.825 - 8 = 748.825.
    EXPECT_EQ(b->topLine->getPosition(), Vec2(240, 748.824951f));
    EXPECT_EQ(b->topLine->getScaleX(), 1.0f);
    EXPECT_EQ(b->colourCount.of(deepblue), 1) << "the ceiling is not counted";
}

// The bubbles only tell the counter which kind to change; the grid stays as it is. Level 5 has a
// single purple bubble, so the second decrement tries to go below zero.
TEST_F(LayerTest, ColourCountsNeverGoBelowZero) {
    PaoPaoLayer* b = board(5);
    ASSERT_NE(b, nullptr);
    PaoPao* purpleBubble = b->cells[0][5].get();
    ASSERT_EQ(purpleBubble->getType(), purple);
    b->decPaoPaoColorNum(purpleBubble);
    b->decPaoPaoColorNum(purpleBubble);
    EXPECT_EQ(b->colourCount.of(purple), 0);
    b->decPaoPaoColorNum(b->cells[1][0].get());  // water: not counted
    b->addPaoPaoColorNum(b->cells[1][4].get());  // stone: not counted
    // A null bubble is accepted and changes nothing.
    b->decPaoPaoColorNum(nullptr);
    EXPECT_EQ(b->colourCount.count, (std::array<int, 7>{3, 11, 7, 12, 0, 1, 1}));
}

// Score mode builds its four rows itself and lets them fall in, so 40 moves run from the start.
// Grid, active list and counts are complete at once, before a single bubble has landed.
TEST_F(LayerTest, ScoreModeStartDropsFourRowsIn) {
    PaoPaoLayer* b = board(4);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameMode, kGameModeScore);
    EXPECT_EQ(b->targetScore, 6000);
    EXPECT_EQ(b->newLineCount, 0);
    EXPECT_EQ(occupied(b), 40);
    EXPECT_EQ(b->activeBubbles.size(), 40u);
    EXPECT_EQ(b->runningMoves, 40);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 10; ++c) {
            PaoPao* p = b->cells[r][c].get();
            ASSERT_NE(p, nullptr);
            EXPECT_LE(p->getType(), blue) << "newLineCount 0 draws among three kinds";
            EXPECT_EQ(p->getPositionY(), 823.0f) << "starts above the screen";
            // Each bubble starts at its final x, so the fall is straight down.
            EXPECT_EQ(p->getPositionX(), float(46 * c + 23 + 23 * (r & 1)));
        }
    }
    EXPECT_EQ(b->colourCount.count, recount(b));
    EXPECT_EQ(b->firstActiveRow, 0);
    // Row 3 first, bubble by bubble; row 0 starts 2.4 s later, its last bubble at 3.3 s.
    seconds(0.05);
    EXPECT_LT(b->cells[3][0]->getPositionY(), 823.0f);
    EXPECT_EQ(b->cells[3][1]->getPositionY(), 823.0f);
    // Now at 2.35 s, just before row 0 starts at 2.4 s, while row 1 has been moving since 1.6 s.
    seconds(2.3);
    EXPECT_LT(b->cells[1][0]->getPositionY(), 823.0f);
    EXPECT_EQ(b->cells[0][0]->getPositionY(), 823.0f);
    EXPECT_GT(b->runningMoves, 0);
    seconds(1.67);  // 4.02 s: all done
    expectSettled(b);
}

// With no hidden rows left, a drop moves each row one index down in the grid, toggles the parity
// and fills row 0 anew, while rowsDropped stays 0.
TEST_F(LayerTest, ShiftingDropMovesRowsAndMakesANewTopRow) {
    PaoPaoLayer* b = board(4);
    ASSERT_NE(b, nullptr);
    // Waits for the four starting rows to land, so that the moves counted below come from the drop
    // alone.
    seconds(4.1);
    PaoPao* corner = b->cells[3][9].get();
    const Vec2 before = corner->getPosition();
    b->dropAllPaoPaoRow(0.1f, false);
    EXPECT_TRUE(b->evenRowsShifted);
    EXPECT_EQ(b->rowsDropped, 0);
    EXPECT_EQ(b->newLineCount, 1);
    // The same bubble object changes cells, and its own row index and z order have to follow.
    EXPECT_EQ(b->cells[4][9].get(), corner);
    EXPECT_EQ(corner->getRowIndex(), 4);
    EXPECT_EQ(corner->getLocalZOrder(), 4);
    EXPECT_EQ(occupied(b), 50);
    EXPECT_EQ(b->activeBubbles.size(), 50u);
    EXPECT_EQ(b->colourCount.count, recount(b));
    for (int c = 0; c < 10; ++c) EXPECT_EQ(b->cells[0][c]->getPositionY(), 823.0f) << "new row falls in";
    // 40 old bubbles moving down and 10 new ones falling in.
    EXPECT_EQ(b->runningMoves, 50);
    // The ceiling takes its place for the new parity at once, without a move.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(b->ceilingBubbles[i]->getPosition(), b->utility->getPosByRowAndColInTopRow(0, i, true, 0));
    seconds(1.8);
    expectSettled(b);
    // Row 3 unshifted and row 4 shifted both put column 9 at x 460.
    EXPECT_EQ(corner->getPositionX(), before.x) << "the parity toggle keeps x";
    EXPECT_LT(corner->getPositionY(), before.y);
    EXPECT_EQ(b->cells[0][0]->getPositionX(), 46.0f);
}

TEST_F(LayerTest, SameColourChanceGivesUniformRowsAboutHalfTheTime) {
    PaoPaoLayer* b = board(4);
    ASSERT_NE(b, nullptr);
    seconds(4.1);
    int uniform = 0;
    for (int i = 0; i < 20; ++i) {
        // Despite the 3 in its name, each call adds one row: 20 calls bring newLineCount to 20. No
        // time passes between calls, so the moves of earlier rows overlap.
        b->drop3RowSamePaoPao();
        std::set<int> kinds;
        for (int c = 0; c < 10; ++c) kinds.insert(b->cells[0][c]->getType());
        // Tells a row placed at once from one still waiting above the screen.
        const bool atOnce =
            b->cells[0][0]->getPosition() == b->utility->getPosByRowAndCol(0, 0, b->evenRowsShifted, 0);
        uniform += kinds.size() == 1;
        EXPECT_EQ(atOnce, kinds.size() == 1) << "a one-kind row is placed at once";
        EXPECT_EQ(b->colourCount.count, recount(b));
    }
    EXPECT_EQ(b->newLineCount, 20);
    // With an even chance, 20 rows give 4 to 16 uniform ones in all but about 0.26% of runs.
    EXPECT_GT(uniform, 3);
    EXPECT_LT(uniform, 17);
    seconds(2);
    expectSettled(b);
}

// Row 49 is the last one, so a shifting drop has no cell for its bubbles. They must leave the
// grid, the active list, the counts and the scene together.
TEST_F(LayerTest, ShiftingPushesTheBottomRowOffTheGrid) {
    PaoPaoLayer* b = board(4);
    ASSERT_NE(b, nullptr);
    seconds(4.1);
    // Fill rows 48 and 49 as if the field had grown that far.
    std::vector<PaoPao*> bottom;
    // Does by hand what the board does for its own bubbles: indices, child, cell, active list and
    // count. Without any one of these the later checks would disagree. No position is set, as the
    // drop moves row 48 to its new place.
    for (int r : {48, 49}) {
        for (int c = 0; c < 10; ++c) {
            PaoPao* p = PaoPao::creat(r == 49 ? red : purple, onBoard);
            p->setRowColIndex(r, c);
            b->addChild(p, r);
            b->cells[r][c] = p;
            b->activeBubbles.emplace_back(p);
            b->addPaoPaoColorNum(p);
            if (r == 49) bottom.push_back(p);
        }
    }
    // The random starting rows may hold red too, so the check uses the difference and not a fixed
    // number.
    const int redBefore = b->colourCount.of(red);
    b->dropAllPaoPaoRow(0.1f, false);
    EXPECT_EQ(b->bubblesPushedOut, 10);
    EXPECT_EQ(b->colourCount.of(red), redBefore - 10);
    EXPECT_EQ(b->colourCount.count, recount(b));
    for (PaoPao* p : bottom) {
        EXPECT_EQ(p->getParent(), nullptr);
        EXPECT_FALSE(b->isActive(p));
    }
    // Purple marks row 48, which is now row 49. Row 47 was empty, so row 48 is empty after the
    // drop.
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(b->cells[49][c]->getType(), purple);
        EXPECT_FALSE(b->cells[48][c]);
    }
    EXPECT_EQ(b->ceilingList.size(), 10u);
    seconds(1.8);
    expectSettled(b);
}

// One call scrolls three rows and brings the first active row from 3 to 0. A bubble with three
// queued moves still counts once, hence 120 and not 360.
TEST_F(LayerTest, Drop3RowPaoPaoScrollsThreeRows) {
    PaoPaoLayer* b = board(10);
    ASSERT_NE(b, nullptr);
    b->drop3RowPaoPao();
    EXPECT_EQ(b->rowsDropped, 3);
    EXPECT_EQ(b->firstActiveRow, 0);
    EXPECT_EQ(b->activeBubbles.size(), 120u);
    EXPECT_EQ(b->runningMoves, 120) << "bubbles are counted, not moves";
    seconds(0.15);
    expectSettled(b);

    // Unlike dropAllPaoPaoRow, this call scrolls even when no rows are hidden.
    PaoPaoLayer* small = board(5);  // nothing hidden: firstActiveRow stays 0
    small->drop3RowPaoPao();
    EXPECT_EQ(small->rowsDropped, 3);
    EXPECT_EQ(small->firstActiveRow, 0);
    EXPECT_EQ(small->activeBubbles.size(), 42u);
}

// The controller takes a bubble off the field while it moves (a clear, a fall) with the
// board's one procedure. A bubble whose board moves overlapped (three scrolling drops, or a
// shifting drop over a new row's intro) must then leave nothing counted, whether its node
// stays for its animation or goes at once. Otherwise the field never advances by itself.
TEST_F(LayerTest, BubbleTakenOffWhileMovingLeavesNothingCounted) {
    struct Case {
        int level;
        bool removeNode;
    } cases[] = {{10, false}, {10, true}, {4, false}, {4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " removeNode " << c.removeNode);
        PaoPaoLayer* b = board(c.level);
        ASSERT_NE(b, nullptr);
        // On level 10 the cell stays valid, as scrolling changes no index. On level 4 the bubble
        // is picked from the new row after the second drop has pushed it to row 1.
        RowCol at(5, 5);
        if (c.level == 10) {
            b->drop3RowPaoPao();
        } else {
            seconds(4.1);
            b->dropAllPaoPaoRow(0.1f, false);  // a new row 0 starts falling in
            b->dropAllPaoPaoRow(0.1f, false);  // and moves on to row 1 meanwhile
            at = RowCol(1, 9);
        }
        // An owning reference, so the bubble can still be read after the board has let go of it.
        PaoPaoLayer::BubbleRef p = b->cells[at.row][at.col];
        ASSERT_TRUE(p);
        ASSERT_TRUE(p->isMoving);
        const int moving = b->runningMoves;
        const std::array<int, 7> counts = b->colourCount.count;
        // Takes the bubble out of the cell, the active list, the colour count and the move count
        // in one step, and parks it in removingCells under the same row and column.
        b->takeOffField(p.get(), true);
        EXPECT_EQ(b->runningMoves, moving - 1);
        EXPECT_FALSE(b->cells[at.row][at.col]);
        EXPECT_EQ(b->removingCells[at.row][at.col].get(), p.get());
        EXPECT_FALSE(b->isActive(p.get()));
        // Special kinds have no counter, and counts would be read past its end for them.
        if (p->getType() < 7) {
            EXPECT_EQ(b->colourCount.of(p->getType()), counts[p->getType()] - 1);
        }
        b->takeOffField(p.get(), true);  // twice changes nothing more
        EXPECT_EQ(b->runningMoves, moving - 1);
        if (c.removeNode) {
            // Detaches the node and empties its removing slot, which ends the board's hold on it.
            b->releaseRemoving(p.get());
            EXPECT_FALSE(b->removingCells[at.row][at.col]);
            EXPECT_EQ(p->getParent(), nullptr);
        }
        EXPECT_GT(b->runningMoves, 0);
        seconds(2.0);
        EXPECT_FALSE(p->isMoving);
        // Requires runningMoves to be exactly 0: the moves of the removed bubble must not be
        // counted off a second time when they end.
        expectSettled(b);
        scene()->removeChild(b, true);
    }
}

// Fills row 0 without moving the field, so free cells get a new bubble and taken ones keep theirs.
TEST_F(LayerTest, AddNewLineBubbleIntoAnEmptyTopRow) {
    PaoPaoLayer* b = board(4);
    ASSERT_NE(b, nullptr);
    seconds(4.1);
    PaoPao* kept = b->cells[0][4].get();
    for (int c = 0; c < 10; ++c) {
        if (c == 4) continue;
        // Count, list and scene are updated while the cell still holds the bubble, since each of
        // these calls reads it from there. The cell is cleared last.
        b->decPaoPaoColorNum(b->cells[0][c].get());
        b->activeBubbles.remove(b->cells[0][c]);
        b->removeChild(b->cells[0][c].get(), true);
        b->cells[0][c].reset();
    }
    b->addNewLineBubble();
    EXPECT_EQ(b->cells[0][4].get(), kept) << "a bubble still in row 0 is never overwritten";
    // 40 less the 9 removed, plus 9 new ones; only those 9 are moving.
    EXPECT_EQ(b->activeBubbles.size(), 40u);
    EXPECT_EQ(b->colourCount.count, recount(b));
    EXPECT_EQ(b->runningMoves, 9);
    seconds(1.7);
    expectSettled(b);

    b->addNewLineSameBubble(60);  // outside the grid: nothing
    EXPECT_EQ(occupied(b), 40);
}

// A refused level must leave nothing behind: no child in the scene and no dump section registered.
TEST_F(LayerTest, UnsupportedLevelsFailCleanly) {
    for (int level : {2, 3, 999}) {
        const std::size_t children = scene()->getChildrenCount();
        EXPECT_EQ(PaoPaoLayer::createWithLevel(level), nullptr) << level;
        EXPECT_EQ(scene()->getChildrenCount(), children);
        EXPECT_FALSE(pond::hasDumpSection("board")) << level;
    }
    EXPECT_TRUE(logged("no board for game mode 2"));
}

// The cut comes before the split into shown and hidden rows. From 50 rows and 8 shown, 42 are
// hidden and the active rows start at 41.
TEST_F(LayerTest, LevelTallerThanTheGridIsCut) {
    PaoPaoLayer* b = board(6);  // "totalrows" 60
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->totalRows, 50);
    EXPECT_EQ(occupied(b), 500);
    EXPECT_EQ(b->firstActiveRow, 41);
    EXPECT_TRUE(logged("totalrows 60 cut to 50"));
}

// create() takes no level and reads it from the shared data, so setLevel has to come first.
TEST_F(LayerTest, CreateReadsTheCurrentLevel) {
    BUBBLEData::sharedInstance()->setLevel(5);
    PaoPaoLayer* b = PaoPaoLayer::create();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->levelNumber, 5);
    EXPECT_EQ(b->totalRows, 5);
}

TEST_F(LayerTest, DumpSection) {
    PaoPaoLayer* b = board(5);
    ASSERT_NE(b, nullptr);
    // Puts the bubble of (3, 0) in the removing slot (3, 1) while it also stays in its cell. That
    // keeps the cell count at 42 and shows below that the dump takes the column from the slot.
    b->removingCells[3][1] = b->cells[3][0];
    b->activeBubbles.remove(b->cells[3][0]);
    rapidjson::Document doc;
    doc.Parse(pond::writeDump().c_str());
    ASSERT_FALSE(doc.HasParseError());
    ASSERT_TRUE(doc.HasMember("board"));
    const rapidjson::Value& d = doc["board"];
    EXPECT_EQ(d["levelNumber"].GetInt(), 5);
    EXPECT_EQ(d["gameMode"].GetInt(), 0);
    EXPECT_EQ(d["totalRows"].GetInt(), 5);
    EXPECT_EQ(d["shownRows"].GetInt(), 5);
    EXPECT_EQ(d["firstActiveRow"].GetInt(), 0);
    EXPECT_EQ(d["overRow"].GetInt(), 0);
    EXPECT_FALSE(d["evenRowsShifted"].GetBool());
    EXPECT_EQ(d["rowsDropped"].GetInt(), 0);
    EXPECT_EQ(d["newLineCount"].GetInt(), 0);
    EXPECT_EQ(d["shotCount"].GetInt(), 0);
    EXPECT_EQ(d["scoreProgress"].GetInt(), 0);
    EXPECT_EQ(d["targetScore"].GetInt(), 0);
    EXPECT_FALSE(d["playActive"].GetBool());
    EXPECT_EQ(d["runningMoves"].GetInt(), 0);
    ASSERT_EQ(d["colourCount"].Size(), 7u);
    EXPECT_EQ(d["colourCount"][3].GetInt(), 12);
    // Empty cells are left out, and the rest are written row by row. Row 0 is full, so index 10 is
    // the first bubble of row 1.
    ASSERT_EQ(d["cells"].Size(), 42u);
    const rapidjson::Value& water1 = d["cells"][10];
    EXPECT_EQ(water1["row"].GetInt(), 1);
    EXPECT_EQ(water1["col"].GetInt(), 0);
    EXPECT_EQ(water1["kind"].GetInt(), int(water));
    EXPECT_EQ(water1["status"].GetInt(), int(onBoard));
    // Narrowed to float before comparing: nine significant digits are enough to get the same float
    // back from text.
    EXPECT_EQ(float(water1["x"].GetDouble()), 46.0f);
    EXPECT_EQ(float(water1["y"].GetDouble()), 677.175049f);
    EXPECT_TRUE(water1["active"].GetBool());
    ASSERT_EQ(d["removing"].Size(), 1u);
    EXPECT_EQ(d["removing"][0]["col"].GetInt(), 1);
    EXPECT_FALSE(d["removing"][0]["active"].GetBool());
    ASSERT_EQ(d["ceiling"].Size(), 10u);
    EXPECT_EQ(float(d["ceiling"][9]["x"].GetDouble()), 460.0f);
    EXPECT_NE(b->dumpJson().find("\"y\":677.175049,"), std::string::npos) << "nine significant digits";

    // Removal from the scene may leave a reference in the autorelease pool, so the pool is drained
    // before checking that the section is gone.
    scene()->removeChild(b, true);
    pond::AutoreleasePool::shared().drain();
    EXPECT_FALSE(pond::hasDumpSection("board")) << "the section goes with the last board";
}

}  // namespace
