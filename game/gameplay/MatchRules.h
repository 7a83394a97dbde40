// Matching and falling as plain functions over the kinds in the grid: the same-kind
// group, the group to clear with its hidden-row cut, the bubbles no longer hanging, and
// the points of the k-th bubble of a batch.
#pragma once
#include <array>
#include <vector>

#include "board/HexGrid.h"
#include "board/RowCol.h"
#include "level/PaoPaoType.h"

namespace MatchRules {

struct Field {
    std::array<std::array<int, HexGrid::kCols>, HexGrid::kRows> kind;  // `empty` for none
    bool evenRowsShifted = false;
    int firstActiveRow = 0;
    Field() {
        for (auto& row : kind) row.fill(empty);
    }
    bool occupied(int row, int col) const {
        return HexGrid::isValidCell(row, col) && kind[std::size_t(row)][std::size_t(col)] != empty;
    }
    int at(int row, int col) const {
        return HexGrid::isValidCell(row, col) ? kind[std::size_t(row)][std::size_t(col)] : int(empty);
    }
};

// The connected group of exactly `start`'s kind, `start` first, in walk order.
std::vector<RowCol> sameKindGroup(const Field& f, const RowCol& start);
// The group to clear: empty below 3; else its occupied cells in rows firstActiveRow..49,
// rows 49 up, columns 0..9 within a row.
std::vector<RowCol> groupToClear(const Field& f, const RowCol& start);
// Cells no longer held from row firstActiveRow, rows 49 up, columns 0..9; every occupied
// cell when that row is empty.
std::vector<RowCol> fallingCells(const Field& f);
// 30 for k <= 3, 10 k from the fourth on (k from 1).
int pointsFor(int k);

}  // namespace MatchRules
