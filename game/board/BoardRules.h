// Board rules that need no engine: the random draw, the kinds offered to generated
// rows, the colour counts, and how many level rows fit on screen. The board layer and
// the play controller call these; tests and tools can too.
#pragma once
#include <array>

// (a - b) x u + b with u = (lrand48() & 0x7fff) / 32767 in single precision, so
// BUBBLERandomFloat(0, 1) = 1 - u, from 0 to 1 inclusive.
float BUBBLERandomFloat(float a, float b);

namespace BoardRules {

constexpr int kPlainColours = 7;  // kinds 0..6 are the plain colours

// Number of kinds a generated row draws from after `newLineCount` generated rows.
int kindsForLineCount(int newLineCount);

// A kind among 0..n-1 (n itself only when the draw is exactly 0): trunc(draw x n),
// where draw is a value of BUBBLERandomFloat(0, 1).
int kindFromDraw(float draw, int n);

// One draw of the kind of a generated bubble (uses lrand48 once).
int drawNewKind(int newLineCount);

// Bubbles of each plain colour on the field.
struct ColourCounts {
    std::array<int, kPlainColours> count{};
    void add(int kind);      // kinds 0..6 only
    void remove(int kind);   // kinds 0..6 only, never below 0
    int of(int kind) const;  // 0 for kinds outside 0..6
    bool allZero() const;
    void clear() { count.fill(0); }
};

// How many rows fit on screen, all in single precision with D = R + R:
// q = trunc((h - (D + 174)) / D); e = (h + oy) - (qR + qR); m = 3 above level 80,
// else 4; shown = trunc(((h + oy) - (e + D m)) / D). 8 (9 above level 80) at scale 1.
int rowsThatFit(float visibleHeight, float originY, float radius, int levelNumber);

// The starting rows of a level: shown rows, rows raised above the top (overRow) and
// the first row that takes part in play.
struct RowSplit {
    int shownRows = 0;
    int overRow = 0;
    int firstActiveRow = 0;
};
RowSplit splitRows(int totalRows, int rowsFit);

}  // namespace BoardRules
