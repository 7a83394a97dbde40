// Hex grid geometry: exact cell centres and their inverse, rounding edges, the
// over-row offset and the neighbour orders. Expected floats were worked out
// independently (numpy float32/float64, same operation order) and must match bit for bit.
#include <gtest/gtest.h>

#include <vector>

#include "board/BoardRules.h"
#include "board/HexGrid.h"

using HexGrid::GridFrame;

// Cells in failure messages.
void PrintTo(const RowCol& c, std::ostream* os) {
    *os << "(" << c.row << ", " << c.col << ")";
}

namespace {

// One input cell with its expected centre. At scale 1, x is 46 * col + 23, plus another 23 in a
// row pushed right, and y is 717 less one pitch for each row and each drop. {2, 5, false, 3} gives
// x = 5 * 46 + 23 = 253 and y = 717 - 5 * 39.82495 = 517.875.
struct CentreCase {
    int row, col;
    bool shifted;
    int dropped;
    float x, y;
};

// Scale 1, 480 x 800 visible at (0, 0), nothing raised.
const CentreCase kCentres[] = {
    {0, 0, false, 0, 23.0f, 717.0f},
    {1, 0, false, 0, 46.0f, 677.175049f},
    {1, 9, false, 0, 460.0f, 677.175049f},  // right edge 3 px past the 480-wide screen
    {0, 9, false, 0, 437.0f, 717.0f},
    {49, 9, false, 0, 460.0f, -1234.42273f},
    {49, 0, true, 0, 23.0f, -1234.42273f},
    {0, 0, true, 0, 46.0f, 717.0f},
    {2, 5, false, 3, 253.0f, 517.875244f},
    {3, 4, true, 7, 207.0f, 318.750488f},
    {12, 6, false, 0, 299.0f, 239.100571f},
    // Negative rows: -1 mod 2 = -1 pulls an odd negative row left by R.
    {-1, 0, false, 0, 0.0f, 756.824951f},
    {-2, 3, false, 0, 161.0f, 796.649902f},
    {-1, 0, true, 0, 23.0f, 756.824951f},
};

// EXPECT_EQ compares floats exactly, so even a last-bit change from reordered arithmetic fails
// here. {3, 4, true, 7} shows that drops lower a row but leave its parity alone: odd row 3 in the
// shifted state stays at x = 4 * 46 + 23 = 207.
TEST(HexGridCentres, ExactFloatsAtScaleOne) {
    GridFrame f;
    for (const auto& c : kCentres) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.row << ", " << c.col << ") shifted " << c.shifted
                                        << " dropped " << c.dropped);
        const pond::Vec2 p = HexGrid::cellCentre(c.row, c.col, c.shifted, c.dropped, f);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

// Round trip over 9000 combinations: 3 radii, 2 parities, 3 drop counts and 500 cells. The raise
// is set as well, so cellAt has to undo all that cellCentre added.
TEST(HexGridCentres, InverseOfEveryCellCentre) {
    for (float radius : {23.0f, 28.75f, 23.0f * 1.3333334f}) {
        GridFrame f;
        f.radius = radius;
        f.overRowOffset = HexGrid::overRowOffsetFor(4, radius);
        for (bool shifted : {false, true}) {
            for (int dropped : {0, 1, 5}) {
                for (int r = 0; r < HexGrid::kRows; ++r) {
                    for (int c = 0; c < HexGrid::kCols; ++c) {
                        const pond::Vec2 p = HexGrid::cellCentre(r, c, shifted, dropped, f);
                        const RowCol back = HexGrid::cellAt(p.x, p.y, shifted, dropped, f);
                        // ASSERT leaves the test at the first mismatch, where EXPECT could print
                        // thousands.
                        ASSERT_EQ(back, RowCol(r, c))
                            << "R " << radius << " shifted " << shifted << " dropped " << dropped;
                    }
                }
            }
        }
    }
}

// A field that moves down one row must not jump sideways, so row index and parity flag change
// together: (0, 0) unshifted and (1, 0) shifted are both at x 23. The loop ends at kRows - 1 to
// keep r + 1 on the grid.
TEST(HexGridCentres, ToggledParityKeepsXWhenRowGrowsByOne) {
    GridFrame f;
    for (int r = 0; r < HexGrid::kRows - 1; ++r) {
        for (int c = 0; c < HexGrid::kCols; ++c) {
            EXPECT_EQ(HexGrid::cellCentre(r, c, false, 0, f).x, HexGrid::cellCentre(r + 1, c, true, 0, f).x);
            EXPECT_EQ(HexGrid::cellCentre(r, c, true, 0, f).x, HexGrid::cellCentre(r + 1, c, false, 0, f).x);
        }
    }
}

TEST(HexGridCentres, OverRowOffsetRaisesTheField) {
    EXPECT_EQ(HexGrid::overRowOffsetFor(0, 23.0f), 0);
    EXPECT_EQ(HexGrid::overRowOffsetFor(4, 23.0f), 159);  // 159.2998... truncated
    EXPECT_EQ(HexGrid::overRowOffsetFor(1, 23.0f), 39);
    EXPECT_EQ(HexGrid::overRowOffsetFor(4, 28.75f), 199);
    GridFrame f;
    f.overRowOffset = 159;
    // Both kinds of centre take the raise: 717 + 159 = 876 for row 0, and one pitch more for the
    // ceiling.
    EXPECT_EQ(HexGrid::cellCentre(0, 0, false, 0, f), pond::Vec2(23.0f, 876.0f));
    EXPECT_EQ(HexGrid::ceilingCentre(0, 0, false, 0, f), pond::Vec2(46.0f, 915.824951f));
}

TEST(HexGridCentres, CeilingRowHasOppositeParity) {
    GridFrame f;
    EXPECT_EQ(HexGrid::ceilingCentre(0, 0, false, 0, f), pond::Vec2(46.0f, 756.824951f));
    EXPECT_EQ(HexGrid::ceilingCentre(0, 9, false, 0, f), pond::Vec2(460.0f, 756.824951f));
    EXPECT_EQ(HexGrid::ceilingCentre(0, 0, true, 0, f), pond::Vec2(23.0f, 756.824951f));
    EXPECT_EQ(HexGrid::ceilingCentre(0, 3, false, 2, f), pond::Vec2(184.0f, 677.175049f));
    EXPECT_EQ(HexGrid::ceilingCentre(0, 3, true, 2, f), pond::Vec2(161.0f, 677.175049f));
    // Slightly less than 23 * sqrt(3) = 39.837. Using the exact root would move row 49 by about
    // 0.6 px and break the expected centres.
    EXPECT_DOUBLE_EQ(HexGrid::rowPitch(23.0f), 39.82495261664784);
}

TEST(HexGridCentres, ScaledLayout) {
    GridFrame f;
    f.radius = 28.75f;  // layout scale 1.25
    // The top of row 0 stays at y 740 for both radii, so its centre is 740 - 28.75 = 711.25 here.
    // Row 3 plus one drop is four pitches of 49.78 lower, at 512.125.
    EXPECT_EQ(HexGrid::cellCentre(3, 2, false, 1, f), pond::Vec2(172.5f, 512.125244f));
}

struct PointCase {
    float x, y;
    bool shifted;
    int dropped;
    RowCol cell;
};

// Half a cell is added and the result truncated toward zero, with the drops subtracted before
// that. Truncation makes row 0 and column 0 reach 1.5 cells outward: -1.49 + 0.5 = -0.99 becomes
// 0, while -1.51 + 0.5 = -1.01 becomes -1.
TEST(HexGridCellAt, RoundingEdgesAndClamping) {
    const GridFrame f;
    const float S = float(HexGrid::rowPitch(23.0f));
    const PointCase cases[] = {
        // Above row 0 by less than 1.5 pitches is still row 0; more is row -1.
        {23.0f, 717.0f + 1.5f * S - 0.01f, false, 0, {0, 0}},
        {23.0f, 717.0f + 1.5f * S + 0.01f, false, 0, {-1, 1}},
        // Half a pitch below a row centre is the boundary to the next row.
        {23.0f, 717.0f - 0.5f * S + 0.01f, false, 0, {0, 0}},
        {46.0f, 717.0f - 0.5f * S - 0.01f, false, 0, {1, 0}},
        // Left of column 0 by less than 1.5 pitches is column 0; more is -1.
        {23.0f - 69.0f + 0.01f, 717.0f, false, 0, {0, 0}},
        {23.0f - 69.0f - 0.01f, 717.0f, false, 0, {0, -1}},
        // Far right clamps to column 9, never 10; no clamp on rows.
        {5000.0f, 717.0f, false, 0, {0, 9}},
        {470.0f, 677.175049f, false, 0, {1, 9}},
        {23.0f, -5000.0f, false, 0, {144, 0}},
        // Parity and drops move the answer.
        {46.0f, 717.0f, true, 0, {0, 0}},
        {23.0f, 717.0f - S, false, 1, {0, 0}},
        {23.0f, 717.0f, false, 1, {0, 0}},                        // -0.5 truncates toward zero
        {23.0f, 717.0f + 1.2f * 39.8249512f, false, 1, {-1, 1}},  // row -1 is pulled left by R
        // Absurd input gives an invalid cell, not undefined behaviour.
        {1e30f, -1e30f, false, 0, {1000000000, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "point (" << c.x << ", " << c.y << ")");
        EXPECT_EQ(HexGrid::cellAt(c.x, c.y, c.shifted, c.dropped, f), c.cell);
    }
}

TEST(HexGridCellAt, VisibleRowNumberIgnoresRaiseAndDrops) {
    GridFrame f;
    f.overRowOffset = 159;
    const float S = float(HexGrid::rowPitch(23.0f));
    EXPECT_EQ(HexGrid::visibleRowNumber(717.0f, f), 0);
    EXPECT_EQ(HexGrid::visibleRowNumber(717.0f - 2 * S, f), 2);
    EXPECT_EQ(HexGrid::visibleRowNumber(717.0f - 2.4f * S, f), 2);
    EXPECT_EQ(HexGrid::visibleRowNumber(717.0f - 2.6f * S, f), 3);
    EXPECT_EQ(HexGrid::visibleRowNumber(717.0f + 1.4f * S, f), 0);
}

// Valid cells are rows 0 to 49 and columns 0 to 9. For row -1 the two parity states still give
// opposite answers.
TEST(HexGridCells, Validity) {
    EXPECT_TRUE(HexGrid::isValidCell(49, 9));
    EXPECT_TRUE(HexGrid::isValidCell(0, 0));
    EXPECT_FALSE(HexGrid::isValidCell(50, 0));
    EXPECT_FALSE(HexGrid::isValidCell(0, 10));
    EXPECT_FALSE(HexGrid::isValidCell(-1, 0));
    EXPECT_FALSE(HexGrid::isValidCell(0, -1));
    EXPECT_TRUE(HexGrid::isShiftedRow(1, false));
    EXPECT_FALSE(HexGrid::isShiftedRow(-1, false));  // truncating remainder
    EXPECT_TRUE(HexGrid::isShiftedRow(-1, true));
}

using Cells = std::vector<RowCol>;
enum class Kind { Around, Left, Right, S };

// For Kind::S the shifted value has no effect, since aroundS takes no parity.
struct NeighbourCase {
    Kind kind;
    int row, col;
    bool shifted;
    Cells expected;
};

// Runs one neighbour function on a list that already holds (7, 7), then returns just what was
// appended.
Cells neighbours(const NeighbourCase& c) {
    Cells out{{7, 7}};  // appended to, never cleared
    switch (c.kind) {
        case Kind::Around:
            HexGrid::around(c.row, c.col, c.shifted, out);
            break;
        case Kind::Left:
            HexGrid::aroundLeft(c.row, c.col, c.shifted, out);
            break;
        case Kind::Right:
            HexGrid::aroundRight(c.row, c.col, c.shifted, out);
            break;
        case Kind::S:
            HexGrid::aroundS(c.row, c.col, out);
            break;
    }
    // EXPECT, because ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(out.front(), RowCol(7, 7));
    return Cells(out.begin() + 1, out.end());
}

// Comparing vectors checks order as well as content. Around gives left, right, then the upper and
// lower cell of each diagonal column, left column first. Left and Right take two cells along the
// row, then the diagonals on that side, then those one column further out. Cells off the grid are
// left out.
TEST(HexGridNeighbours, ExactOrders) {
    const NeighbourCase cases[] = {
        {Kind::Around, 0, 0, false, {{0, 1}, {1, 0}}},
        {Kind::Around, 0, 0, true, {{0, 1}, {1, 0}, {1, 1}}},
        {Kind::Around, 1, 9, false, {{1, 8}, {0, 9}, {2, 9}}},
        {Kind::Around, 4, 4, false, {{4, 3}, {4, 5}, {3, 3}, {5, 3}, {3, 4}, {5, 4}}},
        {Kind::Around, 5, 4, false, {{5, 3}, {5, 5}, {4, 4}, {6, 4}, {4, 5}, {6, 5}}},
        {Kind::Around, 4, 4, true, {{4, 3}, {4, 5}, {3, 4}, {5, 4}, {3, 5}, {5, 5}}},
        {Kind::Around, 49, 0, false, {{49, 1}, {48, 0}, {48, 1}}},
        {Kind::Around, 50, 0, false, {}},
        {Kind::Around, -1, 3, false, {}},
        {Kind::Left, 3, 0, false, {{2, 0}, {4, 0}}},
        {Kind::Left, 2, 0, false, {}},
        {Kind::Left, 2, 1, false, {{2, 0}, {1, 0}, {3, 0}}},
        {Kind::Left, 4, 5, false, {{4, 4}, {4, 3}, {3, 4}, {5, 4}, {3, 3}, {5, 3}}},
        {Kind::Left, 5, 5, false, {{5, 4}, {5, 3}, {4, 5}, {6, 5}, {4, 4}, {6, 4}}},
        {Kind::Right, 4, 5, false, {{4, 6}, {4, 7}, {3, 5}, {5, 5}, {3, 6}, {5, 6}}},
        {Kind::Right, 5, 8, false, {{5, 9}, {4, 9}, {6, 9}}},
        {Kind::Right, 4, 9, false, {{3, 9}, {5, 9}}},
        {Kind::Right, 0, 9, true, {}},
        {Kind::S, 1, 4, false, {}},
        {Kind::S, 2, 4, true, {{0, 4}}},
        {Kind::S, 60, 4, false, {}},
        {Kind::S, 51, 4, false, {{49, 4}}},  // the cell itself is not checked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " cell (" << c.row << ", " << c.col
                                        << ") shifted " << c.shifted);
        EXPECT_EQ(neighbours(c), c.expected);
    }
}

}  // namespace
