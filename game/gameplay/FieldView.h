// The field as the gameplay rules see it: plain data that the board layer fills once
// per use (no allocation), that tests build by hand, and that the trajectory predictor
// copies and plays forward. Cells hold a kind, a status and an opaque reference (the
// controller's bubble, null for tests and predictions); `active` is the board's list of
// bubbles in play, in list order, because collisions walk it from the back and the first
// touch decides the landing.
#pragma once
#include <array>
#include <cstdint>

#include "board/HexGrid.h"
#include "board/RowCol.h"
#include "level/PaoPaoType.h"
#include "pond/types.h"

namespace Gameplay {

constexpr int kRows = HexGrid::kRows;
constexpr int kCols = HexGrid::kCols;
constexpr int kCells = kRows * kCols;
constexpr int kPlainColours = 7;
constexpr int kFlightSlots = 7;

struct FieldCell {
    int8_t kind = empty;  // PaoPaoType; `empty` where there is no bubble
    int8_t status = 0;    // PaoPaoStatus
    void* ref = nullptr;  // the caller's bubble, handed back in events
};

// A bubble taken off the field, as events report it (the cell no longer holds it).
struct TakenBubble {
    RowCol cell;
    int kind = empty;
    int status = 0;
    void* ref = nullptr;
};

struct FieldView {
    FieldCell cells[kRows][kCols];
    RowCol active[kCells];  // the board's activeBubbles, front first
    int activeCount = 0;
    std::array<int, kPlainColours> colourCount{};  // the board's counts (not derived)
    pond::Vec2 ceiling[kCols];                     // the hidden ceiling row's positions
    int ceilingCount = 0;
    bool evenRowsShifted = false;
    int rowsDropped = 0;
    int firstActiveRow = 0;
    int gameMode = 0;
    HexGrid::GridFrame frame;  // visible rectangle, R, over-row offset

    // Everything empty, counts 0, the ceiling from the grid; keeps frame and mode.
    void clear();

    // Checked access: outside rows 0..49 or columns 0..9 a cell reads as empty.
    int kindAt(int row, int col) const;
    int kindAt(const RowCol& c) const { return kindAt(c.row, c.col); }
    bool occupied(int row, int col) const { return kindAt(row, col) != empty; }
    bool occupied(const RowCol& c) const { return occupied(c.row, c.col); }
    const FieldCell* at(int row, int col) const;  // null outside the grid

    // Puts a bubble into a free valid cell: counts its colour, appends it to `active`
    // when `inPlay`. False (nothing changed) for a cell outside the grid or taken.
    bool place(const RowCol& c, int kind, int status, void* ref, bool inPlay = true);
    // Takes the bubble of a cell off the field: the cell, `active`, its colour count.
    // False when the cell is empty or outside the grid.
    // With `keepListed` it stays in `active` for the caller to take out with the rest of
    // its batch (removeActiveMarked): one pass instead of one per bubble.
    bool take(const RowCol& c, TakenBubble* out = nullptr, bool keepListed = false);
    // Changes a bubble's kind and status in place, keeping the colour counts right.
    void recolour(const RowCol& c, int kind, int status);

    bool isActive(const RowCol& c) const;
    void appendActive(const RowCol& c);  // no duplicates
    void removeActive(const RowCol& c);
    // Removes every marked cell from `active`, keeping the order of the rest.
    void removeActiveMarked(const bool (&mark)[kRows][kCols]);

    // Cell centre and the ceiling row's positions for this board state.
    pond::Vec2 centre(int row, int col) const;
    pond::Vec2 centre(const RowCol& c) const { return centre(c.row, c.col); }
    void ceilingFromGrid();
    RowCol cellAt(const pond::Vec2& p) const;
};

}  // namespace Gameplay
