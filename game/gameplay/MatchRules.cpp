/*
 * Works out what a shot clears and what then falls, using flood fills over the hex grid. The fills
 * mark visited cells in the caller's Scratch and write their answer to a CellList; takeCells then
 * removes such a list from the field. The marks and s.group are shared, so one search overwrites
 * what an earlier one left there.
 */
#include "gameplay/MatchRules.h"

#include <cstring>

namespace MatchRules {

bool CellList::contains(const RowCol& c) const {
    for (int i = 0; i < count; ++i) {
        if (cells[i] == c) return true;
    }
    return false;
}

int pointsFor(int k) {
    return k <= 3 ? 30 : 10 * k;
}

// An empty batch gives 0; 5 bubbles give 30 + 30 + 30 + 40 + 50 = 180.
int batchPoints(int n) {
    int sum = 0;
    for (int k = 1; k <= n; ++k) sum += pointsFor(k);
    return sum;
}

namespace {

void clearMarks(Scratch& s) {
    std::memset(s.mark, 0, sizeof(s.mark));
}

}  // namespace

void findSameBubble(const FieldView& v, const RowCol& start, Scratch& s, CellList& out) {
    out.clear();
    if (!v.occupied(start)) return;
    const int kind = v.kindAt(start);
    clearMarks(s);
    out.push(start);
    s.mark[start.row][start.col] = true;
    // The output list is also the queue, so count grows while the loop runs. Marking a cell as it
    // is pushed lets it in once, which keeps the list within its kCells entries.
    for (int i = 0; i < out.count; ++i) {
        RowCol around[6];
        const int n = HexGrid::aroundCells(out.cells[i].row, out.cells[i].col, v.evenRowsShifted, around);
        for (int j = 0; j < n; ++j) {
            const RowCol& c = around[j];
            if (s.mark[c.row][c.col] || v.kindAt(c) != kind) continue;
            s.mark[c.row][c.col] = true;
            out.push(c);
        }
    }
}

// `out` must not be s.group, which is filled here as the working list. The size test counts the
// whole group, hidden rows included: 5 cells with 2 above firstActiveRow pass it and give 3.
void findClearBubble(const FieldView& v, const RowCol& start, Scratch& s, CellList& out) {
    out.clear();
    findSameBubble(v, start, s, s.group);
    if (s.group.count <= 2) return;
    // s.mark now holds exactly the group.
    const int top = v.firstActiveRow < 0 ? 0 : v.firstActiveRow;
    for (int r = Gameplay::kRows - 1; r >= top; --r) {
        for (int c = 0; c < Gameplay::kCols; ++c) {
            if (s.mark[r][c] && v.occupied(r, c)) out.push(RowCol(r, c));
        }
    }
}

void findPropClearBubble(const RowCol& hit, bool evenRowsShifted, CellList& out) {
    out.clear();
    out.push(hit);
    RowCol around[6];
    const int n = HexGrid::aroundCells(hit.row, hit.col, evenRowsShifted, around);
    for (int j = 0; j < n; ++j) {
        if (!out.contains(around[j])) out.push(around[j]);
    }
}

// Floods from the bubbles in the top active row; what the flood does not reach has lost its
// support.
void checkFallBubble(const FieldView& v, Scratch& s, CellList& out) {
    out.clear();
    const int top = v.firstActiveRow;
    CellList& held = s.group;
    held.clear();
    clearMarks(s);
    if (HexGrid::isValidCell(top, 0)) {
        for (int c = 0; c < Gameplay::kCols; ++c) {
            if (!v.occupied(top, c)) continue;
            held.push(RowCol(top, c));
            s.mark[top][c] = true;
        }
    }
    if (held.count == 0) {
        for (int r = 0; r < Gameplay::kRows; ++r) {
            for (int c = 0; c < Gameplay::kCols; ++c) {
                if (v.occupied(r, c)) out.push(RowCol(r, c));
            }
        }
        return;
    }
    for (int i = 0; i < held.count; ++i) {
        RowCol around[6];
        const int n = HexGrid::aroundCells(held.cells[i].row, held.cells[i].col, v.evenRowsShifted, around);
        for (int j = 0; j < n; ++j) {
            const RowCol& c = around[j];
            // Cells above the top row do not carry the connection.
            if (c.row < top || s.mark[c.row][c.col] || !v.occupied(c)) continue;
            s.mark[c.row][c.col] = true;
            held.push(c);
        }
    }
    for (int r = Gameplay::kRows - 1; r >= top; --r) {
        for (int c = 0; c < Gameplay::kCols; ++c) {
            if (v.occupied(r, c) && !s.mark[r][c]) out.push(RowCol(r, c));
        }
    }
}

int takeCells(FieldView& v, const CellList& cells, Scratch& s) {
    s.takenCount = 0;
    clearMarks(s);
    for (int i = 0; i < cells.count; ++i) {
        const RowCol& c = cells.cells[i];
        // A cell listed twice is taken once: the second try finds it empty, and the slot in
        // s.taken goes to the next bubble.
        if (!v.take(c, &s.taken[s.takenCount], true)) continue;
        s.mark[c.row][c.col] = true;
        ++s.takenCount;
    }
    // The batch leaves the list in one pass (a whole field falling is hundreds of cells).
    if (s.takenCount > 0) v.removeActiveMarked(s.mark);
    return s.takenCount;
}

}  // namespace MatchRules
