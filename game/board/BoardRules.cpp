/*
 * Picks kinds for generated bubbles, tallies plain colours and sizes a level's start. For a new
 * bubble, the row count sets how many kinds are on offer, and one random fraction times that
 * number, truncated, is the kind. At level start the row capacity from rowsThatFit can be handed
 * to splitRows. Only the random generator and each ColourCounts object keep state between calls.
 */
#include "board/BoardRules.h"

#include <algorithm>
#include <cstdlib>

#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

float BUBBLERandomFloat(float a, float b) {
    const float u = static_cast<float>(lrand48() & 0x7fff) / 32767.0f;
    const float span = a - b;
    const float scaled = span * u;
    return scaled + b;
}

namespace BoardRules {

int kindsForLineCount(int newLineCount) {
    if (newLineCount <= 1) return 3;
    if (newLineCount == 2) return 4;
    if (newLineCount == 3) return 5;
    if (newLineCount <= 9) return 6;
    if (newLineCount <= 14) return 7;
    if (newLineCount <= 19) return 8;
    if (newLineCount <= 29) return 9;
    if (newLineCount <= 39) return 10;
    if (newLineCount <= 59) return 11;
    if (newLineCount <= 79) return 12;
    return 4;  // from 80 generated rows on the field goes back to four plain colours
}

int kindFromDraw(float draw, int n) {
    // A fraction of exactly 1 gives n itself: with n = 3 the results are 0, 1, 2 and, rarely, 3.
    return static_cast<int>(draw * static_cast<float>(n));
}

int drawNewKind(int newLineCount) {
    return kindFromDraw(BUBBLERandomFloat(0, 1), kindsForLineCount(newLineCount));
}

void ColourCounts::add(int kind) {
    if (kind >= 0 && kind < kPlainColours) ++count[kind];
}

void ColourCounts::remove(int kind) {
    if (kind >= 0 && kind < kPlainColours && count[kind] > 0) --count[kind];
}

int ColourCounts::of(int kind) const {
    return (kind >= 0 && kind < kPlainColours) ? count[kind] : 0;
}

bool ColourCounts::allZero() const {
    return std::all_of(count.begin(), count.end(), [](int c) { return c == 0; });
}

int rowsThatFit(float visibleHeight, float originY, float radius, int levelNumber) {
    const float D = radius + radius;
    const int q = static_cast<int>((visibleHeight - (D + 174.0f)) / D);
    const float top = visibleHeight + originY;
    const float qR = static_cast<float>(q) * radius;
    const float e = top - (qR + qR);
    const int m = levelNumber > 80 ? 3 : 4;
    const float reserved = e + D * static_cast<float>(m);
    // Height 800, origin 0, radius 23, level 1: q = 12, e = 248, reserved = 432, and (800 - 432) /
    // 46 gives 8.
    return static_cast<int>((top - reserved) / D);
}

RowSplit splitRows(int totalRows, int rowsFit) {
    RowSplit s;
    s.shownRows = std::min(rowsFit, totalRows);
    s.overRow = totalRows - s.shownRows;
    // Of 12 rows with 8 fitting, 4 are raised and row 3, the lowest of them, is already active.
    s.firstActiveRow = std::max(s.overRow - 1, 0);
    return s;
}

}  // namespace BoardRules
