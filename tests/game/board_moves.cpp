// What the board offers the play controller: checked cell access, taking a bubble off the
// field, the removal call-back, and board moves that replace each other and are released
// when a bubble leaves the layer; and a field view filled from a live board.
#include <algorithm>
#include <cmath>

#include "board/PaoPaoLayer.h"
#include "board_env.h"
#include "gameplay/BoardView.h"
#include "gameplay/TrajectoryPredictor.h"

using board_test::BoardTest;
using pond::Vec2;

namespace {

class MovesTest : public BoardTest {
protected:
    PaoPaoLayer* board(int level) {
        PaoPaoLayer* b = PaoPaoLayer::createWithLevel(level);
        if (b) scene()->addChild(b);
        return b;
    }
};

TEST_F(MovesTest, CheckedCellAccess) {
    PaoPaoLayer* b = board(5);
    ASSERT_NE(b, nullptr);
    PaoPao* p = b->cells[0][0].get();
    const int outside[][2] = {{-1, 0}, {50, 0}, {0, 10}, {0, -1}, {-2147483647 - 1, 2147483647}};
    for (const auto& c : outside) {
        EXPECT_EQ(b->cellAt(c[0], c[1]), nullptr);
        EXPECT_EQ(b->removingAt(c[0], c[1]), nullptr);
        EXPECT_FALSE(b->setCell(c[0], c[1], p));
        EXPECT_FALSE(b->setRemoving(c[0], c[1], p));
    }
    EXPECT_EQ(b->cellAt(0, 0), p);
    EXPECT_TRUE(b->setRemoving(49, 9, p));
    EXPECT_EQ(b->removingAt(49, 9), p);
}

TEST_F(MovesTest, RemovalCallBackEmptiesOnlyItsOwnEntry) {
    PaoPaoLayer* b = board(5);
    PaoPaoLayer::BubbleRef first = b->cells[0][0];
    PaoPaoLayer::BubbleRef second = b->cells[0][1];
    const int count = b->colourCount.of(first->getType());
    b->takeOffField(first.get(), true);
    EXPECT_EQ(b->colourCount.of(first->getType()), count - 1);
    EXPECT_FALSE(b->isActive(first.get()));
    // A later clear parks another bubble in the same cell before the first one's
    // animation ends: the first one's call-back must leave the newer entry alone.
    second->setRowColIndex(0, 0);
    b->setRemoving(0, 0, second.get());
    b->releaseRemoving(first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(b->removingAt(0, 0), second.get());
    b->releaseRemoving(second.get());
    EXPECT_EQ(b->removingAt(0, 0), nullptr);
}

TEST_F(MovesTest, AMovingBubbleThatLeavesTheLayerIsNoLongerCounted) {
    PaoPaoLayer* b = board(10);
    b->dropAllPaoPaoRow(0.1f, false);
    ASSERT_EQ(b->runningMoves, 120);
    PaoPaoLayer::BubbleRef p = b->cells[6][6];
    b->removeChild(p.get(), true);  // gone without taking it off the field first
    EXPECT_EQ(b->runningMoves, 119);
    EXPECT_FALSE(p->isMoving);
    PaoPaoLayer::BubbleRef q = b->cells[7][7];
    b->takeOffField(q.get(), false);
    b->removeChild(q.get(), true);
    EXPECT_EQ(b->runningMoves, 118) << "counted once";
    seconds(0.2);
    EXPECT_EQ(b->runningMoves, 0);
}

// Three scrolling drops in one frame move each bubble three rows down, never further on
// the way (overlapping moves used to add up to 4.47 rows before jumping back).
TEST_F(MovesTest, OverlappingDropsEndAtTheFinalCellAndNeverOvershoot) {
    PaoPaoLayer* b = board(10);
    ASSERT_NE(b, nullptr);
    const double S = HexGrid::rowPitch(23);
    PaoPao* p = b->cells[11][4].get();
    const float y0 = p->getPositionY();
    b->drop3RowPaoPao();
    EXPECT_EQ(b->runningMoves, 120);
    double deepest = 0;
    float last = y0;
    for (int f = 0; f < 12; ++f) {
        frames(1);
        deepest = std::max(deepest, double(y0 - p->getPositionY()) / S);
        EXPECT_LE(p->getPositionY(), last) << "frame " << f << ": moves down only";
        last = p->getPositionY();
    }
    EXPECT_LE(deepest, 3.0 + 1e-4);
    EXPECT_EQ(p->getPosition(), b->utility->getPosByRowAndCol(11, 4, false, 3));
    EXPECT_EQ(b->runningMoves, 0);
}

// A shifting drop while the score mode's intro still drops the rows in: every bubble ends
// on its new cell when the drop's 0.1 s are over, instead of hanging 30 px above it.
TEST_F(MovesTest, ShiftingDropDuringTheIntroEndsOnTheNewCells) {
    PaoPaoLayer* b = board(4);
    ASSERT_NE(b, nullptr);
    seconds(0.5);  // row 3 is jumping in, rows 2 to 0 are still waiting
    b->dropAllPaoPaoRow(0.1f, false);
    seconds(0.12);
    for (int r = 1; r <= 4; ++r) {
        for (int c = 0; c < 10; ++c) {
            PaoPao* p = b->cells[r][c].get();
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->getPosition(), b->utility->getPosByRowAndCol(r, c, b->evenRowsShifted, 0))
                << r << "," << c;
            EXPECT_FALSE(p->isMoving);
        }
    }
    EXPECT_EQ(b->runningMoves, 10) << "only the new top row is still falling in";
    seconds(1.5);
    EXPECT_EQ(b->runningMoves, 0);
}

TEST_F(MovesTest, FieldViewFromTheLiveBoard) {
    PaoPaoLayer* b = board(10);
    ASSERT_NE(b, nullptr);
    b->dropAllPaoPaoRow(0.1f, false);  // moving, one more row in play
    static Gameplay::FieldView v;
    Gameplay::fillFieldView(*b, v);
    EXPECT_EQ(v.rowsDropped, 1);
    EXPECT_EQ(v.firstActiveRow, 2);
    EXPECT_EQ(v.frame.overRowOffset, 159);
    EXPECT_EQ(v.activeCount, int(b->activeBubbles.size()));
    int i = 0;
    for (const auto& bubble : b->activeBubbles) {
        ASSERT_EQ(v.active[i], RowCol(bubble->getRowIndex(), bubble->getColIndex()));
        ++i;
    }
    for (int r = 0; r < 50; ++r) {
        for (int c = 0; c < 10; ++c) {
            PaoPao* p = b->cells[r][c].get();
            ASSERT_EQ(v.cells[r][c].ref, p);
            ASSERT_EQ(v.kindAt(r, c), p ? p->getType() : int(empty));
            // Cell centres come from the grid, while the nodes are still on their way.
            if (p) {
                ASSERT_EQ(v.centre(r, c), b->utility->getPosByRowAndCol(r, c, false, 1));
            }
        }
    }
    EXPECT_EQ(v.colourCount, b->colourCount.count);
    ASSERT_EQ(v.ceilingCount, 10);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(v.ceiling[k], b->ceilingBubbles[k]->getPosition());

    // The predictor plays on a copy: the board's view and lrand48 are untouched.
    srand48(99);
    const long next = lrand48();
    srand48(99);
    TrajectoryPredictor::Prediction pred;
    for (float a = -160; a <= -20; a += 7) {
        TrajectoryPredictor::predictAngle(v, red, 4, Vec2(250, 103), a, pred);
        EXPECT_NE(pred.outcome, TrajectoryPredictor::Outcome::Unfinished) << a;
    }
    EXPECT_EQ(lrand48(), next);
    EXPECT_EQ(v.activeCount, int(b->activeBubbles.size()));
}

}  // namespace
