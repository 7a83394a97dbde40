/*
 * Copies the live board into a flat view that rules can work on without touching the board. Cells
 * are written first, then the list of bubbles in play, the colour counts and the ceiling
 * positions. The view keeps plain pointers to the bubbles and does not own them, so it must not be
 * used after those bubbles are gone.
 */
#include "gameplay/BoardView.h"

#include "board/PaoPaoLayer.h"

namespace Gameplay {

void fillFieldView(const PaoPaoLayer& board, FieldView& v) {
    v.evenRowsShifted = board.evenRowsShifted;
    v.rowsDropped = board.rowsDropped;
    v.firstActiveRow = board.firstActiveRow;
    v.gameMode = board.gameMode;
    if (board.utility) v.frame = board.utility->frame();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            FieldCell& cell = v.cells[r][c];
            PaoPao* b = board.cells[r][c].get();
            if (!b) {
                // Resetting empty cells matters because the view may still hold the result of an
                // earlier fill.
                cell = FieldCell();
                continue;
            }
            cell.kind = static_cast<int8_t>(b->typeValue());
            cell.status = static_cast<int8_t>(b->statusValue());
            cell.ref = b;
        }
    }
    // The list in its order; a bubble whose cell does not hold it is not on the field.
    v.activeCount = 0;
    for (const PaoPaoLayer::BubbleRef& ref : board.activeBubbles) {
        PaoPao* b = ref.get();
        const int row = b->rowValue();
        const int col = b->colValue();
        // The bubble's own row and column are checked against the grid, so one already replaced or
        // removed there is skipped.
        if (board.cellAt(row, col) != b || v.activeCount >= kCells) continue;
        v.active[v.activeCount++] = RowCol(row, col);
    }
    for (int k = 0; k < kPlainColours; ++k) v.colourCount[k] = board.colourCount.count[k];
    v.ceilingCount = 0;
    for (const PaoPaoLayer::BubbleRef& ref : board.ceilingList) {
        if (v.ceilingCount >= kCols) break;
        v.ceiling[v.ceilingCount++] = ref->getPosition();
    }
}

}  // namespace Gameplay
