// Matching, clearing and falling as plain functions over a FieldView: the same-kind
// group, the group to clear (visible rows only), the cells a rainbow or bomb affects,
// the fall check, and the points of the k-th bubble of a batch. Searches only read the
// view; the take* functions take the listed bubbles off it and report them in order.
#pragma once
#include "gameplay/FieldView.h"

namespace MatchRules {

using Gameplay::FieldView;
using Gameplay::kCells;
using Gameplay::TakenBubble;

// A list of cells in a fixed buffer (a search answer, in its defined order).
struct CellList {
    RowCol cells[kCells];
    int count = 0;
    void clear() { count = 0; }
    void push(const RowCol& c) { cells[count++] = c; }
    bool contains(const RowCol& c) const;
};

// Buffers the searches reuse (no allocation). Own one per caller.
struct Scratch {
    CellList group;             // findSameBubble / findClearBubble working list
    CellList answer;            // the last answer
    TakenBubble taken[kCells];  // the last batch taken off the view
    int takenCount = 0;
    bool mark[Gameplay::kRows][Gameplay::kCols];
};

// Points of the k-th bubble of one clearing or falling batch (k from 1): 30 up to the
// third, 10 x k from the fourth. Sum of a batch of n: batchPoints(n).
int pointsFor(int k);
int batchPoints(int n);

// The connected group of bubbles of exactly the kind of the bubble in `start`, walked
// breadth-first over the neighbour order, starting with `start`. Empty for an empty cell.
void findSameBubble(const FieldView& v, const RowCol& start, Scratch& s, CellList& out);

// The group to clear: empty when the same-kind group has 2 cells or fewer; otherwise
// its occupied cells in rows firstActiveRow..49, row 49 first, columns left to right.
void findClearBubble(const FieldView& v, const RowCol& start, Scratch& s, CellList& out);

// A rainbow's or bomb's cells: the hit cell, then its valid neighbours in order,
// occupied or not. A ceiling hit counts as row 0 of its column.
void findPropClearBubble(const RowCol& hit, bool evenRowsShifted, CellList& out);

// The cells of bubbles no longer hanging from row firstActiveRow: rows 49 up to
// firstActiveRow, columns left to right. With row firstActiveRow empty: every occupied
// cell, rows 0 to 49 (the whole field falls).
void checkFallBubble(const FieldView& v, Scratch& s, CellList& out);

// Takes the occupied listed cells off the view (empty cells are skipped), filling
// s.taken in order. Returns how many were taken.
int takeCells(FieldView& v, const CellList& cells, Scratch& s);

// Sum of the points of a batch taken in that order (`count` bubbles).
inline int pointsOfBatch(int count) {
    return batchPoints(count);
}

}  // namespace MatchRules
