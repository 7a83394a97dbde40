// Hex grid geometry of the field as plain functions: cell centres, the cell under a
// point, visible row numbers and neighbour lists. `Utility` calls these; the play
// controller, tests and tools can call them directly with the same results.
//
// Landing, matching and falling depend on the exact rounding here, so each function
// fixes which products are single and which double precision (see HexGrid.cpp). The
// arguments are the cell, the board state (evenRowsShifted, rowsDropped) and a
// GridFrame: the visible rectangle, the bubble radius R and the over-row offset.
#pragma once
#include <vector>

#include "board/RowCol.h"
#include "pond/types.h"

namespace HexGrid {

constexpr int kRows = 50;                          // rows 0..49
constexpr int kCols = 10;                          // columns 0..9, shifted rows too
constexpr double kRowFactor = 0.8657598394923444;  // row pitch = 2R x this (not sqrt(3)/2)
constexpr float kTopMargin = 60;                   // row 0's centre lies R + 60 below the top
constexpr float kBaseRadius = 23;                  // R at layout scale 1

struct GridFrame {
    float originX = 0, originY = 0;   // visible origin
    float width = 480, height = 800;  // visible size
    float radius = kBaseRadius;       // R
    int overRowOffset = 0;            // pixels the field is raised by
};

// Row pitch S = (R + R) x k, in double precision.
double rowPitch(float radius);

// overRow rows converted to pixels: trunc(((2 n as float) x R) x k).
int overRowOffsetFor(int overRow, float radius);

// True for a row pushed right by R: odd rows when !evenRowsShifted, even rows otherwise
// ("odd" by the truncating remainder, so -1 counts as even).
bool isShiftedRow(int row, bool evenRowsShifted);

// 0 <= row <= 49 and 0 <= col <= 9 (inline: per-frame code asks it for every bubble)
inline bool isValidCell(int row, int col) {
    return row >= 0 && row < kRows && col >= 0 && col < kCols;
}
inline bool isValidCell(const RowCol& rc) {
    return isValidCell(rc.row, rc.col);
}

// Centre of cell (row, col).
pond::Vec2 cellCentre(int row, int col, bool evenRowsShifted, int rowsDropped, const GridFrame& f);
// One row pitch above the cell, with the opposite parity: the ceiling row above row 0.
pond::Vec2 ceilingCentre(int row, int col, bool evenRowsShifted, int rowsDropped, const GridFrame& f);
// The cell whose centre is nearest by adding one half and truncating toward zero.
// Only col > 9 is clamped (to 9); row may be negative or past 49, col negative.
RowCol cellAt(float x, float y, bool evenRowsShifted, int rowsDropped, const GridFrame& f);
// How many row pitches below the unraised, undropped top line the height y lies.
int visibleRowNumber(float y, const GridFrame& f);

// The up to six touching cells of (row, col) in the order of `around`, into a fixed
// array (no allocation); returns how many. Nothing for an invalid cell.
int aroundCells(int row, int col, bool evenRowsShifted, RowCol (&out)[6]);

// Neighbour lists: append valid cells in their fixed orders, never clear `out`.
void around(int row, int col, bool evenRowsShifted, std::vector<RowCol>& out);
void aroundLeft(int row, int col, bool evenRowsShifted, std::vector<RowCol>& out);
void aroundRight(int row, int col, bool evenRowsShifted, std::vector<RowCol>& out);
void aroundS(int row, int col, std::vector<RowCol>& out);  // the cell two rows up

}  // namespace HexGrid
