/*
 * Holds a snapshot of the field that can be changed on its own, for example to work out a shot.
 * Three records describe the same bubbles: the cells, the ordered list of those in play and the
 * count per plain colour. place, take and recolour update them together, so writing to a cell
 * directly would leave the others out of step. Position lookups pass the view's row shift, drop
 * count and frame to HexGrid.
 */
#include "gameplay/FieldView.h"

#include <cstring>

namespace Gameplay {

void FieldView::clear() {
    for (auto& row : cells) {
        for (FieldCell& c : row) c = FieldCell();
    }
    activeCount = 0;
    colourCount.fill(0);
    // The ceiling is computed from evenRowsShifted, rowsDropped and frame, which clear leaves
    // alone, so set them before calling it.
    ceilingFromGrid();
}

const FieldCell* FieldView::at(int row, int col) const {
    return HexGrid::isValidCell(row, col) ? &cells[row][col] : nullptr;
}

int FieldView::kindAt(int row, int col) const {
    const FieldCell* c = at(row, col);
    return c ? int(c->kind) : int(empty);
}

bool FieldView::place(const RowCol& c, int kind, int status, void* ref, bool inPlay) {
    // Refuses a cell off the grid, an occupied cell or a kind outside 0 to empty - 1, and changes
    // nothing in that case.
    if (!HexGrid::isValidCell(c) || occupied(c) || kind < 0 || kind >= empty) return false;
    FieldCell& cell = cells[c.row][c.col];
    cell.kind = static_cast<int8_t>(kind);
    cell.status = static_cast<int8_t>(status);
    cell.ref = ref;
    if (kind < kPlainColours) ++colourCount[kind];
    // With inPlay false the bubble fills its cell and is counted but does not join the list.
    if (inPlay) appendActive(c);
    return true;
}

bool FieldView::take(const RowCol& c, TakenBubble* out, bool keepListed) {
    if (!occupied(c)) return false;
    FieldCell& cell = cells[c.row][c.col];
    // The details are copied out before the cell is reset below, which would lose them.
    if (out) {
        out->cell = c;
        out->kind = cell.kind;
        out->status = cell.status;
        out->ref = cell.ref;
    }
    if (cell.kind < kPlainColours && colourCount[cell.kind] > 0) --colourCount[cell.kind];
    // With keepListed the entry stays in the list, so a caller taking many bubbles can drop them
    // in one pass with removeActiveMarked.
    if (!keepListed) removeActive(c);
    cell = FieldCell();
    return true;
}

// Moves the bubble from one colour count to the other; its ref and its place in the list stay the
// same.
void FieldView::recolour(const RowCol& c, int kind, int status) {
    if (!occupied(c) || kind < 0 || kind >= empty) return;
    FieldCell& cell = cells[c.row][c.col];
    if (cell.kind < kPlainColours && colourCount[cell.kind] > 0) --colourCount[cell.kind];
    cell.kind = static_cast<int8_t>(kind);
    cell.status = static_cast<int8_t>(status);
    if (kind < kPlainColours) ++colourCount[kind];
}

bool FieldView::isActive(const RowCol& c) const {
    for (int i = 0; i < activeCount; ++i) {
        if (active[i] == c) return true;
    }
    return false;
}

void FieldView::appendActive(const RowCol& c) {
    // Refusing duplicates matters because removeActive stops at the first match.
    if (activeCount >= kCells || isActive(c)) return;
    active[activeCount++] = c;
}

void FieldView::removeActive(const RowCol& c) {
    for (int i = 0; i < activeCount; ++i) {
        if (active[i] != c) continue;
        // Shifting the tail down, rather than moving the last entry into the gap, keeps the list's
        // order.
        std::memmove(&active[i], &active[i + 1], sizeof(RowCol) * size_t(activeCount - i - 1));
        --activeCount;
        return;
    }
}

void FieldView::removeActiveMarked(const bool (&mark)[kRows][kCols]) {
    int kept = 0;
    for (int i = 0; i < activeCount; ++i) {
        const RowCol& c = active[i];
        // Compacts in place: kept never passes i, so no unread entry is overwritten. From A, B, C,
        // D with B marked, the list becomes A, C, D. Entries off the grid are kept, as they have
        // no mark to read.
        if (!HexGrid::isValidCell(c) || !mark[c.row][c.col]) active[kept++] = c;
    }
    activeCount = kept;
}

pond::Vec2 FieldView::centre(int row, int col) const {
    return HexGrid::cellCentre(row, col, evenRowsShifted, rowsDropped, frame);
}

void FieldView::ceilingFromGrid() {
    for (int i = 0; i < kCols; ++i)
        ceiling[i] = HexGrid::ceilingCentre(0, i, evenRowsShifted, rowsDropped, frame);
    ceilingCount = kCols;
}

RowCol FieldView::cellAt(const pond::Vec2& p) const {
    return HexGrid::cellAt(p.x, p.y, evenRowsShifted, rowsDropped, frame);
}

}  // namespace Gameplay
