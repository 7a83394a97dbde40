// A grid cell of the field: row 0 is the top row, rows grow downwards; column 0 is at
// the left. Plain value type, shared by the board, the play controller and tools.
#pragma once
#include <cstdint>

struct RowCol {
    int32_t row = 0;
    int32_t col = 0;

    constexpr RowCol() = default;
    constexpr RowCol(int32_t r, int32_t c) : row(r), col(c) {}
    constexpr bool operator==(const RowCol& o) const { return row == o.row && col == o.col; }
    constexpr bool operator!=(const RowCol& o) const { return !(*this == o); }
};
