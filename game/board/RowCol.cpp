// RowCol is a header-only value type; this file keeps the one-pair-per-class layout.
#include "board/RowCol.h"

static_assert(sizeof(RowCol) == 8, "a cell is two 32-bit integers, row first");
