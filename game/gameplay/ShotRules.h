// The geometry of one frame of a shot as plain functions: the wall test and the two
// distance tests (differences in single precision, squares in double), and the snap's
// choice of a free cell.
#pragma once
#include "board/RowCol.h"
#include "pond/types.h"

namespace ShotRules {
constexpr float kStep = 10;   // units per sub-step
constexpr int kSubSteps = 3;  // sub-steps per frame

// x < ox + R or x > ox + w - R.
bool hitsWall(float x, float originX, float width, float radius);
// Centres closer than r1 + 5 (a field bubble's cell centre).
bool nearCell(const pond::Vec2& p1, float r1, const pond::Vec2& p2);
// Centres closer than r1 + r2 (a ceiling bubble).
bool touching(const pond::Vec2& p1, float r1, const pond::Vec2& p2, float r2);

// The cell a landed shot takes: `cell` when free, else its right-hand neighbour (col <
// 9), else the one below (row < 49); row -1 when none or when `cell` is above the grid.
template <class IsFree>
RowCol snapCell(RowCol cell, IsFree isFree) {
    if (cell.row < 0) return RowCol(-1, cell.col);
    if (isFree(cell.row, cell.col)) return cell;
    if (cell.col < 9 && isFree(cell.row, cell.col + 1)) return RowCol(cell.row, cell.col + 1);
    if (cell.row < 49 && isFree(cell.row + 1, cell.col)) return RowCol(cell.row + 1, cell.col);
    return RowCol(-1, cell.col);
}
}  // namespace ShotRules
