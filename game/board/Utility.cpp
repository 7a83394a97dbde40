/*
 * Pairs the visible rectangle, captured at construction, with the bubble radius and over-row
 * offset, and hands them as one frame to HexGrid, which does the arithmetic. The position queries
 * build that frame afresh through frame(), so a changed offset takes effect on the next call. The
 * neighbour lookups pass only the cell and at most the row shift, because they need no pixel
 * geometry.
 */
#include "board/Utility.h"

#include "pond/director.h"

Utility::Utility() {
    pond::Director* director = pond::Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
}

// 23 on every frame, whatever the layout scale: see PaoPao::fieldScale.
float Utility::radius() {
    return HexGrid::kBaseRadius;
}

HexGrid::GridFrame Utility::frame() const {
    HexGrid::GridFrame f;
    f.originX = visibleOrigin.x;
    f.originY = visibleOrigin.y;
    f.width = visibleSize.width;
    f.height = visibleSize.height;
    f.radius = radius();
    f.overRowOffset = overRowOffset;
    return f;
}

// Sets the row count and its derived offset together; assigning overRow alone would leave frame()
// working with the previous offset.
void Utility::setOverRow(int n) {
    overRow = n;
    overRowOffset = HexGrid::overRowOffsetFor(n, radius());
}

pond::Vec2 Utility::getPosByRowAndCol(int row, int col, bool evenRowsShifted, int rowsDropped) const {
    return HexGrid::cellCentre(row, col, evenRowsShifted, rowsDropped, frame());
}

pond::Vec2 Utility::getPosByRowAndColInTopRow(int row, int col, bool evenRowsShifted, int rowsDropped) const {
    return HexGrid::ceilingCentre(row, col, evenRowsShifted, rowsDropped, frame());
}

// Keeps the radius and offset from frame() but replaces the captured rectangle with the director's
// current one, so the point is resolved against the view as it is now.
RowCol Utility::GetRowColByPos(float x, float y, bool evenRowsShifted, int rowsDropped) const {
    HexGrid::GridFrame f = frame();
    pond::Director* director = pond::Director::getInstance();
    const pond::Vec2 origin = director->getVisibleOrigin();
    const pond::Size size = director->getVisibleSize();
    f.originX = origin.x;
    f.originY = origin.y;
    f.width = size.width;
    f.height = size.height;
    return HexGrid::cellAt(x, y, evenRowsShifted, rowsDropped, f);
}

int Utility::getVisableRowNum(float y) const {
    return HexGrid::visibleRowNumber(y, frame());
}

void Utility::GetAround(int row, int col, std::vector<RowCol>& out, bool evenRowsShifted) const {
    HexGrid::around(row, col, evenRowsShifted, out);
}

void Utility::GetAroundLeft(int row, int col, std::vector<RowCol>& out, bool evenRowsShifted) const {
    HexGrid::aroundLeft(row, col, evenRowsShifted, out);
}

void Utility::GetAroundRight(int row, int col, std::vector<RowCol>& out, bool evenRowsShifted) const {
    HexGrid::aroundRight(row, col, evenRowsShifted, out);
}

// The shift flag stays unnamed because HexGrid::aroundS takes only a row and a column.
void Utility::GetAroundS(int row, int col, std::vector<RowCol>& out, bool /*evenRowsShifted*/) const {
    HexGrid::aroundS(row, col, out);
}
