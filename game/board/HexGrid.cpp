/*
 * Converts between grid cells and screen positions and lists the cells near a given cell.
 * Positions start from the top line of the frame and go down by row pitches, while a parity shift
 * of one radius moves alternate rows sideways; cellAt runs the same steps backwards. The neighbour
 * functions need no geometry, only the parity of the row, and drop cells outside the grid. Nothing
 * is stored between calls, so the caller must pass the same parity, drop count and frame to get
 * matching results.
 */
#include "board/HexGrid.h"

#include <cmath>

// Positions must be reproducible bit for bit on every device: no fused multiply-add.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace HexGrid {
namespace {

// Truncation toward zero that cannot overflow: absurd coordinates give far-off cells
// (which every caller rejects) instead of undefined behaviour.
int truncToInt(double v) {
    // NaN has to be caught first: both comparisons below are false for it, so it would reach the
    // cast. The limits also leave room for callers to add 1 to the result without overflow.
    if (std::isnan(v)) return -1000000000;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v);
}

// Row parity shift: e mod 2 with the truncating remainder (-1 for negative odd e).
float parityShift(int e, float radius) {
    const float m = static_cast<float>(e % 2);
    return m * radius;
}

float columnX(int col, int e, const GridFrame& f) {
    const float R = f.radius;
    float x = static_cast<float>(2 * col) * R;
    x = x + f.originX;
    x = x + R;
    x = x + parityShift(e, R);
    return x;
}

// Top line T = origin y + height - 60 + overRowOffset, single precision.
float topLine(const GridFrame& f) {
    float t = f.originY + f.height;
    t = t - kTopMargin;
    t = t + static_cast<float>(f.overRowOffset);
    return t;
}

// 2 x row x R x k + R: 2 row R in single precision, the rest in double.
double rowDepth(int row, float radius) {
    const float twoRowR = static_cast<float>(2 * row) * radius;
    const double scaled = static_cast<double>(twoRowR) * kRowFactor;
    return scaled + static_cast<double>(radius);
}

}  // namespace

double rowPitch(float radius) {
    const float d = radius + radius;
    return static_cast<double>(d) * kRowFactor;
}

int overRowOffsetFor(int overRow, float radius) {
    const float twoNR = static_cast<float>(2 * overRow) * radius;
    // Four rows at radius 23 give 184 x 0.86576 = 159.3, so the field is raised by 159 whole
    // pixels.
    return truncToInt(static_cast<double>(twoNR) * kRowFactor);
}

bool isShiftedRow(int row, bool evenRowsShifted) {
    const bool odd = (row % 2) == 1;
    return (odd && !evenRowsShifted) || (!odd && evenRowsShifted);
}

// Adding 1 to the row when even rows are shifted turns both layouts into one case: odd e means
// shifted. With the default frame and even rows unshifted, cell (0, 0) lies at (23, 717) and cell
// (1, 0) at x = 46, y about 677.2.
pond::Vec2 cellCentre(int row, int col, bool evenRowsShifted, int rowsDropped, const GridFrame& f) {
    const int e = evenRowsShifted ? row + 1 : row;
    const float x = columnX(col, e, f);
    const double S = rowPitch(f.radius);
    double y = static_cast<double>(topLine(f));
    y = y - S * static_cast<double>(rowsDropped);
    y = y - rowDepth(row, f.radius);
    return pond::Vec2(x, static_cast<float>(y));
}

pond::Vec2 ceilingCentre(int row, int col, bool evenRowsShifted, int rowsDropped, const GridFrame& f) {
    const int e = evenRowsShifted ? row : row + 1;
    const float x = columnX(col, e, f);
    const double S = rowPitch(f.radius);
    // Sums term by term in double, whereas cellCentre starts from the single-precision topLine.
    // Sharing that helper here could change the last bits of the result.
    double y = static_cast<double>(f.originY);
    y = y + S;
    y = y + static_cast<double>(f.height);
    y = y - static_cast<double>(kTopMargin);
    y = y + static_cast<double>(f.overRowOffset);
    y = y - S * static_cast<double>(rowsDropped);
    y = y - rowDepth(row, f.radius);
    return pond::Vec2(x, static_cast<float>(y));
}

RowCol cellAt(float x, float y, bool evenRowsShifted, int rowsDropped, const GridFrame& f) {
    const float R = f.radius;
    float v = topLine(f) - y;
    float dropped = static_cast<float>(rowsDropped) * R;
    dropped = dropped + dropped;
    // Undoes the rowsDropped shift in double and then rounds back to single; the next subtraction
    // is single again. Keeping v in double could move a point on a cell border into another row.
    v = static_cast<float>(static_cast<double>(v) - static_cast<double>(dropped) * kRowFactor);
    v = v - R;
    // The row must be known before the column, because its parity decides the sideways shift. For
    // (46, 677) in the default frame, unshifted and undropped: v = 40, 40 / 39.83 + 0.5 truncates
    // to row 1, then u = 0 gives column 0. Truncation toward zero also keeps points less than 1.5
    // pitches above row 0's centre in row 0.
    const int row = truncToInt(static_cast<double>(v) / rowPitch(R) + 0.5);

    const int e = evenRowsShifted ? row + 1 : row;
    float u = x - f.originX;
    u = u - parityShift(e, R);
    u = u - R;
    const float pitch = R + R;
    int col = truncToInt(static_cast<double>(u) / static_cast<double>(pitch) + 0.5);
    if (col > kCols - 1) col = kCols - 1;
    return RowCol(row, col);
}

int visibleRowNumber(float y, const GridFrame& f) {
    float v = f.originY + f.height;
    v = v - kTopMargin;
    v = v - y;
    v = v - f.radius;
    return truncToInt(static_cast<double>(v) / rowPitch(f.radius) + 0.5);
}

namespace {

void appendIfValid(int row, int col, std::vector<RowCol>& out) {
    if (isValidCell(row, col)) out.emplace_back(row, col);
}

// Column of the left one of the two cells touching (row, col) from above and below.
int leftTouchingColumn(int row, int col, bool evenRowsShifted) {
    // A shifted row sits half a cell to the right, so column 4 touches columns 4 and 5 above and
    // below; in an unshifted row it touches 3 and 4.
    return isShiftedRow(row, evenRowsShifted) ? col : col - 1;
}

}  // namespace

int aroundCells(int row, int col, bool evenRowsShifted, RowCol (&out)[6]) {
    if (!isValidCell(row, col)) return 0;
    const int a = leftTouchingColumn(row, col, evenRowsShifted);
    const int b = a + 1;
    const RowCol order[6] = {{row, col - 1}, {row, col + 1}, {row - 1, a},
                             {row + 1, a},   {row - 1, b},   {row + 1, b}};
    int n = 0;
    for (const RowCol& c : order) {
        // Packs the valid cells at the front, so only the first n entries of out are written. Cell
        // (0, 0) in an unshifted row yields (0, 1) and (1, 0), and n = 2.
        if (isValidCell(c)) out[n++] = c;
    }
    return n;
}

void around(int row, int col, bool evenRowsShifted, std::vector<RowCol>& out) {
    RowCol cells[6];
    const int n = aroundCells(row, col, evenRowsShifted, cells);
    out.insert(out.end(), cells, cells + n);
}

// Gathers two cells to the left in the same row and two each in the rows above and below. For (2,
// 4) unshifted the order is (2, 3), (2, 2), (1, 3), (3, 3), (1, 2), (3, 2).
void aroundLeft(int row, int col, bool evenRowsShifted, std::vector<RowCol>& out) {
    if (!isValidCell(row, col)) return;
    const int a = leftTouchingColumn(row, col, evenRowsShifted);
    if (isValidCell(row, col - 1)) {
        out.emplace_back(row, col - 1);
        appendIfValid(row, col - 2, out);
    }
    appendIfValid(row - 1, a, out);
    appendIfValid(row + 1, a, out);
    appendIfValid(row - 1, a - 1, out);
    appendIfValid(row + 1, a - 1, out);
}

// Mirror of aroundLeft, starting from the right one of the two touching columns. For (2, 4)
// unshifted: (2, 5), (2, 6), (1, 4), (3, 4), (1, 5), (3, 5).
void aroundRight(int row, int col, bool evenRowsShifted, std::vector<RowCol>& out) {
    if (!isValidCell(row, col)) return;
    const int b = leftTouchingColumn(row, col, evenRowsShifted) + 1;
    if (isValidCell(row, col + 1)) {
        out.emplace_back(row, col + 1);
        appendIfValid(row, col + 2, out);
    }
    appendIfValid(row - 1, b, out);
    appendIfValid(row + 1, b, out);
    appendIfValid(row - 1, b + 1, out);
    appendIfValid(row + 1, b + 1, out);
}

void aroundS(int row, int col, std::vector<RowCol>& out) {
    // Two rows up has the same parity, so the same column lies straight above and no shift is
    // needed. Rows 0 and 1 add nothing.
    appendIfValid(row - 2, col, out);
}

}  // namespace HexGrid
