// Matching and falling over plain fields: the points of a batch, the same-kind group and
// the group to clear with its hidden-row cut, the cells a power-up affects, the fall
// check, and the field view's checked access and bookkeeping.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/MatchRules.h"
#include "support/field_text.h"

using Gameplay::FieldView;
using MatchRules::CellList;
using test_support::fieldFromText;
using test_support::fieldToText;

namespace {

std::vector<RowCol> cellsOf(const CellList& l) {
    return std::vector<RowCol>(l.cells, l.cells + l.count);
}

// One scratch serves each MatchRules call in this file that needs one, and no test resets it. The
// expected lists hold whatever the order of the tests, so an answer must not depend on what an
// earlier call left behind.
MatchRules::Scratch scratch;

// Bridges the row vectors of the case tables to fieldFromText, which is called with a braced list
// of rows. One, two and three rows are spelled out; any other count falls to the default and gives
// an empty field, so a case with four rows needs its own label here.
FieldView fieldOf(const std::vector<const char*>& rows, int firstActiveRow) {
    switch (rows.size()) {
        case 1:
            return fieldFromText({rows[0]}, firstActiveRow);
        case 2:
            return fieldFromText({rows[0], rows[1]}, firstActiveRow);
        case 3:
            return fieldFromText({rows[0], rows[1], rows[2]}, firstActiveRow);
        default:
            return fieldFromText({}, firstActiveRow);
    }
}

}  // namespace

// Googletest finds this by argument-dependent lookup, which would not see it inside the unnamed
// namespace. With it, a failed comparison shows cells as (2,3).
void PrintTo(const RowCol& c, std::ostream* os) {
    *os << "(" << c.row << "," << c.col << ")";
}

// The first three bubbles are worth 30 each, and from the fourth on the k-th is worth 10 * k. A
// batch is the running sum: four give 30 + 30 + 30 + 40 = 130, and five add 50 for 180.
TEST(MatchPoints, KthBubbleAndBatches) {
    const int kth[][2] = {{1, 30}, {2, 30}, {3, 30}, {4, 40}, {5, 50}, {9, 90}, {10, 100}};
    for (const auto& c : kth) EXPECT_EQ(MatchRules::pointsFor(c[0]), c[1]) << "k " << c[0];
    const int batch[][2] = {{0, 0}, {1, 30}, {3, 90}, {4, 130}, {5, 180}, {6, 240}, {10, 580}};
    for (const auto& c : batch) EXPECT_EQ(MatchRules::batchPoints(c[0]), c[1]) << "n " << c[0];
}

// The order of the cells counts as well as the set. In the walk case (1, 2) lists its neighbours
// in the rows above and below as up-left, down-left, up-right, down-right. In the hidden-row case
// the walk passes through row 0 and finds five cells, but row 0 lies before firstActiveRow 1, so
// three are left to clear.
TEST(MatchGroups, SameKindGroupAndGroupToClear) {
    struct Case {
        const char* name;
        std::vector<const char*> rows;
        int firstActiveRow;
        RowCol start;
        std::vector<RowCol> same;   // walk order
        std::vector<RowCol> clear;  // row 49 first, columns left to right
    } cases[] = {
        // Odd rows are shifted right: (1, 0) touches (0, 0) and (0, 1).
        {"only exactly the same kind",
         {"rrD", "r"},
         0,
         {1, 0},
         {{1, 0}, {0, 0}, {0, 1}},
         {{1, 0}, {0, 0}, {0, 1}}},
        {"two never clear", {"rr", "D"}, 0, {0, 0}, {{0, 0}, {0, 1}}, {}},
        {"special kinds match their own kind",
         {"ww", "w"},
         0,
         {0, 0},
         {{0, 0}, {0, 1}, {1, 0}},
         {{1, 0}, {0, 0}, {0, 1}}},
        {"walk follows the neighbour order",
         {"..bb", "..b.", "..bb"},
         0,
         {1, 2},
         {{1, 2}, {0, 2}, {2, 2}, {0, 3}, {2, 3}},
         {{2, 2}, {2, 3}, {1, 2}, {0, 2}, {0, 3}}},
        {"hidden rows stay",
         {"yy", "y", "yy"},
         1,
         {2, 0},
         {{2, 0}, {2, 1}, {1, 0}, {0, 0}, {0, 1}},
         {{2, 0}, {2, 1}, {1, 0}}},
        {"empty start", {"gg"}, 0, {3, 3}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldView v = fieldOf(c.rows, c.firstActiveRow);
        CellList out;
        MatchRules::findSameBubble(v, c.start, scratch, out);
        EXPECT_EQ(cellsOf(out), c.same);
        // Both answers go into the same list, so this call has to replace the first one's cells.
        // In the case of two reds the list must shrink from two cells to none.
        MatchRules::findClearBubble(v, c.start, scratch, out);
        EXPECT_EQ(cellsOf(out), c.clear);
    }
}

// No field is passed, so the answer is pure geometry and may name empty cells. The flag says
// whether even rows are shifted: it moves the neighbours of (0, 0) in row 1 from columns -1 and 0
// to columns 0 and 1. Cells off the grid are left out.
TEST(MatchGroups, PowerUpCellsAreTheHitCellAndItsNeighbours) {
    CellList out;
    MatchRules::findPropClearBubble({0, 0}, false, out);
    EXPECT_EQ(cellsOf(out), (std::vector<RowCol>{{0, 0}, {0, 1}, {1, 0}}));
    MatchRules::findPropClearBubble({0, 0}, true, out);
    EXPECT_EQ(cellsOf(out), (std::vector<RowCol>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    MatchRules::findPropClearBubble({5, 5}, false, out);  // an odd, shifted row
    EXPECT_EQ(cellsOf(out), (std::vector<RowCol>{{5, 5}, {5, 4}, {5, 6}, {4, 5}, {6, 5}, {4, 6}, {6, 6}}));
}

// Row firstActiveRow is the anchor: its bubbles stay, and others stay if a chain of touching
// bubbles leads to them. Falling cells are listed from the bottom row up. In the last case (2, 1)
// touches (1, 0) and is held, while (2, 5) touches nothing.
TEST(MatchFall, BubblesNoLongerHanging) {
    struct Case {
        const char* name;
        std::vector<const char*> rows;
        int firstActiveRow;
        std::vector<RowCol> falls;
    } cases[] = {
        {"all held", {"yy", "y", "y"}, 0, {}},
        {"a branch held by nothing", {"g", "...b", "...bb"}, 0, {{2, 3}, {2, 4}, {1, 3}}},
        {"row firstActiveRow empty: the whole field, rows 0 down", {"...", "", "gb"}, 0, {{2, 0}, {2, 1}}},
        {"held only through a hidden row: falls", {"g.", "", "g"}, 1, {{0, 0}, {2, 0}}},
        {"hidden rows neither fall nor hold", {"ggg", "r", ".b...r"}, 1, {{2, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldView v = fieldOf(c.rows, c.firstActiveRow);
        CellList out;
        MatchRules::checkFallBubble(v, scratch, out);
        EXPECT_EQ(cellsOf(out), c.falls);
    }
}

TEST(MatchFall, EmptyFieldHasNothingToFall) {
    FieldView v = fieldFromText({});
    CellList out;
    MatchRules::checkFallBubble(v, scratch, out);
    EXPECT_EQ(out.count, 0);
}

TEST(FieldViewBookkeeping, CheckedAccessAndCounts) {
    FieldView v = fieldFromText({"rrg", "w"});
    EXPECT_EQ(v.colourCount[3], 2);
    EXPECT_EQ(v.activeCount, 4);
    // Both coordinates are tested past both ends. In a row-major grid of ten columns {0, 10} would
    // land on (1, 0), where the water bubble sits, so a missing column check would show here.
    const RowCol outside[] = {{-1, 0}, {50, 0}, {0, 10}, {0, -1}, {1000000, -1000000}};
    for (const RowCol& c : outside) {
        EXPECT_EQ(v.kindAt(c), empty);
        EXPECT_EQ(v.at(c.row, c.col), nullptr);
        EXPECT_FALSE(v.place(c, red, 7, nullptr));
        EXPECT_FALSE(v.take(c));
    }
    EXPECT_TRUE(v.kindAt(49, 9) == empty && v.place({49, 9}, red, 7, nullptr));
    EXPECT_FALSE(v.place({0, 0}, red, 7, nullptr)) << "a taken cell is not overwritten";
    EXPECT_EQ(v.colourCount[3], 3);

    // Taking keeps the list's order and lowers the count of any plain colour.
    Gameplay::TakenBubble t;
    ASSERT_TRUE(v.take({0, 1}, &t));
    EXPECT_EQ(t.kind, red);
    EXPECT_EQ(v.colourCount[3], 2);
    EXPECT_EQ(std::vector<RowCol>(v.active, v.active + v.activeCount),
              (std::vector<RowCol>{{0, 0}, {0, 2}, {1, 0}, {49, 9}}));
    EXPECT_FALSE(v.take({0, 1})) << "already empty";
    ASSERT_TRUE(v.take({1, 0}));  // water: no count to lower
    EXPECT_EQ(v.colourCount, (std::array<int, 7>{1, 0, 0, 2, 0, 0, 0}));

    // A recolour moves one count between colours: green at index 0 goes from 1 to 0 and red at
    // index 3 from 2 to 3. The new status is stored along with the kind.
    v.recolour({0, 2}, red, 4);
    EXPECT_EQ(v.colourCount, (std::array<int, 7>{0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(v.cells[0][2].status, 4);
    EXPECT_EQ(fieldToText(v).substr(0, 11), "r.r.......\n");
}

// When the anchor row is empty the whole field falls, hidden rows included; taking the
// answer off empties every one of those cells, so nothing is left behind in rows that
// are not in play (the clear mode could otherwise never be won).
TEST(MatchFall, WholeFieldFallLeavesNoHiddenBubbleBehind) {
    FieldView v = fieldFromText({"gg", "b", "", "rr"}, 2);
    CellList out;
    MatchRules::checkFallBubble(v, scratch, out);
    // Row 2 is the anchor row and is empty, so this list runs from row 0 down, unlike the
    // bottom-up order of an ordinary fall.
    EXPECT_EQ(cellsOf(out), (std::vector<RowCol>{{0, 0}, {0, 1}, {1, 0}, {3, 0}, {3, 1}}));
    EXPECT_EQ(MatchRules::takeCells(v, out, scratch), 5);
    EXPECT_EQ(fieldToText(v), "");
    EXPECT_EQ(v.colourCount, (std::array<int, 7>{}));
    EXPECT_EQ(v.activeCount, 0);
}
