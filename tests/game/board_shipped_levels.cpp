// Every shipped level builds a board: a supported mode, rows that fit the grid, colour
// counts that match the field, and the hidden rows outside play.
#include <string>

#include "board/BoardRules.h"
#include "board/PaoPaoLayer.h"
#include "board_env.h"

namespace {

// Each level is checked on a freshly built board, and nothing is played on it: the checks compare
// the board's own figures with a recount of its cells.
class ShippedLevels : public board_test::BoardTest {};

TEST_F(ShippedLevels, EveryLevelBuildsItsBoard) {
    pond::FileUtils::shared().setSearchPaths({BUBBLE_ASSETS_DIR});
    // Without the shipped level files there is nothing to build, so the test is skipped here
    // instead of failing on the first level.
    if (!pond::FileUtils::shared().isFileExist("level/level1_1.json")) GTEST_SKIP() << "no shipped levels";
    for (int level = 1; level <= 180; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        pond::RefPtr<PaoPaoLayer> board(PaoPaoLayer::createWithLevel(level));
        ASSERT_TRUE(board);
        ASSERT_TRUE(board->gameMode == kGameModeClear || board->gameMode == kGameModeHearts ||
                    board->gameMode == kGameModeScore);
        EXPECT_GE(board->totalRows, 1);
        EXPECT_LE(board->totalRows, PaoPaoLayer::kRows);
        // At most 8 rows are shown, 9 above level 80, and a shorter level shows all it has: 30
        // rows at level 81 give 9, 5 rows give 5.
        EXPECT_EQ(board->shownRows, std::min(board->totalRows, level > 80 ? 9 : 8));
        BoardRules::ColourCounts recount;
        int hidden = 0;
        for (int r = 0; r < PaoPaoLayer::kRows; ++r) {
            for (int c = 0; c < PaoPaoLayer::kCols; ++c) {
                PaoPao* b = board->cells[r][c].get();
                if (!b) continue;
                // Hidden bubbles are recounted too, so colourCount has to cover the whole field
                // and not just the active rows.
                recount.add(b->getType());
                EXPECT_EQ(board->isActive(b), r >= board->firstActiveRow);
                hidden += r < board->firstActiveRow;
            }
        }
        EXPECT_EQ(board->colourCount.count, recount.count);
        EXPECT_FALSE(recount.allZero()) << "a level with no plain colour";
        if (board->gameMode == kGameModeScore) {
            EXPECT_EQ(hidden, 0);
        }
        // The reference goes before the drain, so a board held only by it and the pool is freed
        // before the next level is built.
        board = nullptr;
        pond::AutoreleasePool::shared().drain();
    }
}

}  // namespace
