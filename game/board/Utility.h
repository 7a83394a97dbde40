// The field's geometry for one level: cell <-> position conversions, cell validity and
// neighbour lists, with the board state (evenRowsShifted, rowsDropped) passed in on
// every call. The board layer owns one; the play controller reaches it through the
// board. The arithmetic lives in HexGrid; this class supplies the visible rectangle,
// the radius R = 23 x layout scale and the over-row offset.
#pragma once
#include <vector>

#include "board/HexGrid.h"
#include "board/RowCol.h"
#include "pond/types.h"

class Utility {
public:
    Utility();  // captures the engine's visible origin and size; overRow 0

    // Raises the field by the rows of a tall level that do not fit on screen.
    void setOverRow(int n);
    int getOverRow() const { return overRow; }
    int getOverRowOffset() const { return overRowOffset; }

    pond::Vec2 getPosByRowAndCol(int row, int col, bool evenRowsShifted, int rowsDropped) const;
    pond::Vec2 getPosByRowAndColInTopRow(int row, int col, bool evenRowsShifted, int rowsDropped) const;
    // Reads the visible rectangle at the time of the call.
    RowCol GetRowColByPos(float x, float y, bool evenRowsShifted, int rowsDropped) const;
    RowCol GetRowColByPos(const pond::Vec2& p, bool evenRowsShifted, int rowsDropped) const {
        return GetRowColByPos(p.x, p.y, evenRowsShifted, rowsDropped);
    }
    int getVisableRowNum(float y) const;

    bool IsValidPos(int row, int col) const { return HexGrid::isValidCell(row, col); }
    bool IsValidPos(const RowCol& rc) const { return HexGrid::isValidCell(rc); }

    void GetAround(int row, int col, std::vector<RowCol>& out, bool evenRowsShifted) const;
    void GetAroundLeft(int row, int col, std::vector<RowCol>& out, bool evenRowsShifted) const;
    void GetAroundRight(int row, int col, std::vector<RowCol>& out, bool evenRowsShifted) const;
    void GetAroundS(int row, int col, std::vector<RowCol>& out, bool evenRowsShifted) const;

    // The bubble radius R: 23 on every frame (the field is never scaled with the
    // layout, so it always fits the visible width).
    static float radius();
    // The captured rectangle, R and offset, for callers that use HexGrid directly.
    HexGrid::GridFrame frame() const;

    int overRow = 0;
    int overRowOffset = 0;
    pond::Vec2 visibleOrigin;
    pond::Size visibleSize;
};
