#include "gameplay/MatchRules.h"

#include <algorithm>

namespace MatchRules {

namespace {
bool contains(const std::vector<RowCol>& list, const RowCol& rc) {
    return std::find(list.begin(), list.end(), rc) != list.end();
}
}  // namespace

std::vector<RowCol> sameKindGroup(const Field& f, const RowCol& start) {
    std::vector<RowCol> group{start};
    const int kind = f.at(start.row, start.col);
    std::vector<RowCol> around;
    for (std::size_t i = 0; i < group.size(); ++i) {
        around.clear();
        HexGrid::around(group[i].row, group[i].col, f.evenRowsShifted, around);
        for (const RowCol& n : around) {
            if (f.occupied(n.row, n.col) && f.at(n.row, n.col) == kind && !contains(group, n))
                group.push_back(n);
        }
    }
    return group;
}

std::vector<RowCol> groupToClear(const Field& f, const RowCol& start) {
    if (!f.occupied(start.row, start.col)) return {};
    const std::vector<RowCol> group = sameKindGroup(f, start);
    if (group.size() <= 2) return {};
    std::vector<RowCol> out;
    for (int r = HexGrid::kRows - 1; r >= f.firstActiveRow && r >= 0; --r)
        for (int c = 0; c < HexGrid::kCols; ++c)
            if (f.occupied(r, c) && contains(group, RowCol(r, c))) out.emplace_back(r, c);
    return out;
}

std::vector<RowCol> fallingCells(const Field& f) {
    std::array<std::array<bool, HexGrid::kCols>, HexGrid::kRows> held{};
    std::vector<RowCol> walk;
    const int top = f.firstActiveRow;
    for (int c = 0; c < HexGrid::kCols; ++c) {
        if (f.occupied(top, c)) {
            walk.emplace_back(top, c);
            held[std::size_t(top)][std::size_t(c)] = true;
        }
    }
    std::vector<RowCol> out;
    if (walk.empty()) {
        for (int r = HexGrid::kRows - 1; r >= 0; --r)
            for (int c = 0; c < HexGrid::kCols; ++c)
                if (f.occupied(r, c)) out.emplace_back(r, c);
        return out;
    }
    std::vector<RowCol> around;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        around.clear();
        HexGrid::around(walk[i].row, walk[i].col, f.evenRowsShifted, around);
        for (const RowCol& n : around) {
            if (n.row < top || !f.occupied(n.row, n.col) || held[std::size_t(n.row)][std::size_t(n.col)])
                continue;
            held[std::size_t(n.row)][std::size_t(n.col)] = true;
            walk.push_back(n);
        }
    }
    for (int r = HexGrid::kRows - 1; r >= top; --r)
        for (int c = 0; c < HexGrid::kCols; ++c)
            if (f.occupied(r, c) && !held[std::size_t(r)][std::size_t(c)]) out.emplace_back(r, c);
    return out;
}

int pointsFor(int k) {
    return k <= 3 ? 30 : 10 * k;
}

}  // namespace MatchRules
