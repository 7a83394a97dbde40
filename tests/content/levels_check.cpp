// Checks the shipped level files 1-180 on their own: format, the rules of the
// three playable modes, and the fairness rules the level design promises
// (nothing hangs from nothing, clear levels can be emptied, hearts can be
// reached, special kinds arrive one at a time).

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/files.h"

namespace {

constexpr int kLevels = 180;
constexpr int kCols = 10;

const std::vector<std::string> kColours = {"green",  "yellow",   "blue",      "red",
                                           "purple", "deepblue", "deepyellow"};
const std::vector<std::string> kSpecials = {"water", "iceblue", "coinwater", "colorwater", "stone", "heart"};
const std::set<std::string> kKeys = {"gamemode",     "totalrows",   "totalbirds", "totalshoots",
                                     "initshowrows", "totalhearts", "totaltime",  "totalscore"};

using Row = std::array<std::string, kCols>;
using Cell = std::pair<int, int>;

// What the two files of one level say, plus every format fault found on the way.
struct LevelFiles {
    int number = 0;
    std::string mode;
    std::map<std::string, int> values;  // the numeric keys
    std::vector<Row> rows;
    std::vector<std::string> problems;

    int value(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? 0 : it->second;
    }
    int totalRows() const { return value("totalrows"); }
};

std::string levelPath(int level, int part) {
    char name[64];
    std::snprintf(name, sizeof name, "/level/level%d_%d.json", level, part);
    return std::string(BUBBLE_ASSETS_DIR) + name;
}

bool isName(const std::string& s) {
    return std::find(kColours.begin(), kColours.end(), s) != kColours.end() ||
           std::find(kSpecials.begin(), kSpecials.end(), s) != kSpecials.end();
}

// One of the level's files, which must hold a JSON array; false, with the fault noted,
// when it cannot be read or holds something else.
bool readArrayFile(const std::string& path, rapidjson::Document& doc, LevelFiles& lv) {
    std::string text;
    if (!test_support::readFile(path, text)) {
        lv.problems.push_back("cannot read " + path);
        return false;
    }
    doc.Parse(text.c_str());
    if (doc.HasParseError() || !doc.IsArray()) {
        lv.problems.push_back(path + ": not a JSON array");
        return false;
    }
    return true;
}

// First file: an array of {"key": ..., "keyvalue": ...}; "gamemode" holds a text,
// every other key a 32-bit integer.
void readFirstFile(LevelFiles& lv) {
    const std::string path = levelPath(lv.number, 1);
    rapidjson::Document doc;
    if (!readArrayFile(path, doc, lv)) return;
    std::set<std::string> seen;
    for (const auto& el : doc.GetArray()) {
        if (!el.IsObject() || !el.HasMember("key") || !el["key"].IsString() || !el.HasMember("keyvalue") ||
            el.MemberCount() != 2) {
            lv.problems.push_back(path + ": element is not {\"key\", \"keyvalue\"}");
            continue;
        }
        const std::string key = el["key"].GetString();
        const auto& v = el["keyvalue"];
        if (!kKeys.count(key)) lv.problems.push_back(path + ": unknown key " + key);
        if (!seen.insert(key).second) lv.problems.push_back(path + ": key twice: " + key);
        if (key == "gamemode") {
            if (v.IsString())
                lv.mode = v.GetString();
            else
                lv.problems.push_back(path + ": gamemode is not a text");
        } else if (v.IsInt()) {
            lv.values[key] = v.GetInt();
        } else {
            lv.problems.push_back(path + ": " + key + " is not an integer");
        }
    }
    if (!seen.count("gamemode")) lv.problems.push_back(path + ": no gamemode");
    if (!seen.count("totalrows")) lv.problems.push_back(path + ": no totalrows");
}

// Second file: an array of rows, each exactly the ten members "col0".."col9"
// holding a bubble name or "".
void readSecondFile(LevelFiles& lv) {
    const std::string path = levelPath(lv.number, 2);
    rapidjson::Document doc;
    if (!readArrayFile(path, doc, lv)) return;
    for (const auto& el : doc.GetArray()) {
        const std::string where = path + " row " + std::to_string(lv.rows.size());
        Row row;
        if (!el.IsObject() || el.MemberCount() != kCols) {
            lv.problems.push_back(where + ": not an object of ten cells");
        }
        if (el.IsObject()) {
            for (int c = 0; c < kCols; ++c) {
                const std::string col = "col" + std::to_string(c);
                if (!el.HasMember(col.c_str()) || !el[col.c_str()].IsString()) {
                    lv.problems.push_back(where + ": no text " + col);
                    continue;
                }
                row[c] = el[col.c_str()].GetString();
                if (!row[c].empty() && !isName(row[c]))
                    lv.problems.push_back(where + ": unknown bubble " + row[c]);
            }
        }
        lv.rows.push_back(row);
    }
}

LevelFiles readLevel(int level) {
    LevelFiles lv;
    lv.number = level;
    readFirstFile(lv);
    readSecondFile(lv);
    return lv;
}

const std::vector<LevelFiles>& allLevels() {
    static const std::vector<LevelFiles> levels = [] {
        std::vector<LevelFiles> out;
        for (int n = 1; n <= kLevels; ++n) out.push_back(readLevel(n));
        return out;
    }();
    return levels;
}

int shownRows(int level) {
    return level > 80 ? 9 : 8;
}

int firstActiveRow(int level, int rows) {
    return std::max(0, rows - std::min(rows, shownRows(level)) - 1);
}

// Height of a row's centre on the 480 x 800 design screen once the level has
// settled (radius 23, top margin 60, the board's row factor), and the lose line
// with the bear's 136-pixel pictures.
double rowY(int level, int rows, int row) {
    const double k = 0.8657598394923444, R = 23.0;
    const int overRow = rows - std::min(rows, shownRows(level));
    const int offset = static_cast<int>(2 * overRow * R * k);
    return 740.0 + offset - (2 * row * R * k + R);
}
constexpr double kLoseLine = 294.0;

// The field as the board lays it out: rows 0 .. totalrows-1; the board starts
// with odd rows pushed right by half a column.
struct Field {
    std::vector<Row> rows;

    explicit Field(const LevelFiles& lv) {
        for (int r = 0; r < lv.totalRows() && r < static_cast<int>(lv.rows.size()); ++r)
            rows.push_back(lv.rows[r]);
    }
    int height() const { return static_cast<int>(rows.size()); }
    const std::string& at(Cell c) const { return rows[c.first][c.second]; }
    bool occupied(Cell c) const { return !at(c).empty(); }

    std::vector<Cell> neighbours(Cell cell) const {
        const int r = cell.first, c = cell.second;
        const int a = (r % 2 == 1) ? c : c - 1;
        std::vector<Cell> out;
        for (Cell n : {Cell{r, c - 1}, Cell{r, c + 1}, Cell{r - 1, a}, Cell{r + 1, a}, Cell{r - 1, a + 1},
                       Cell{r + 1, a + 1}}) {
            if (n.first >= 0 && n.first < height() && n.second >= 0 && n.second < kCols) out.push_back(n);
        }
        return out;
    }

    std::vector<Cell> cells() const {
        std::vector<Cell> out;
        for (int r = 0; r < height(); ++r)
            for (int c = 0; c < kCols; ++c)
                if (occupied({r, c})) out.push_back({r, c});
        return out;
    }

    int lowestRow() const {
        int low = -1;
        for (Cell c : cells()) low = std::max(low, c.first);
        return low;
    }

    int count(const std::string& name) const {
        int n = 0;
        for (Cell c : cells()) n += at(c) == name;
        return n;
    }

    std::set<std::string> colours() const {
        std::set<std::string> out;
        for (Cell c : cells())
            if (std::find(kColours.begin(), kColours.end(), at(c)) != kColours.end()) out.insert(at(c));
        return out;
    }

    std::set<std::string> specials() const {
        std::set<std::string> out;
        for (Cell c : cells())
            if (std::find(kSpecials.begin(), kSpecials.end(), at(c)) != kSpecials.end()) out.insert(at(c));
        return out;
    }

    // Bubbles that hang from row `anchor` through rows at or below it, as the
    // game's fall check sees them when `anchor` is the top row in play.
    std::set<Cell> attached(int anchor) const {
        std::set<Cell> seen;
        std::vector<Cell> todo;
        for (int c = 0; c < kCols; ++c)
            if (occupied({anchor, c})) todo.push_back({anchor, c});
        seen.insert(todo.begin(), todo.end());
        while (!todo.empty()) {
            Cell cur = todo.back();
            todo.pop_back();
            for (Cell n : neighbours(cur))
                if (n.first >= anchor && occupied(n) && seen.insert(n).second) todo.push_back(n);
        }
        return seen;
    }
};

bool isColour(const std::string& s) {
    return std::find(kColours.begin(), kColours.end(), s) != kColours.end();
}

// Same-colour patches (plain colours, joined through any row) that reach into a row.
int rowPatches(const Field& f, int row) {
    std::set<Cell> seen;
    int patches = 0;
    for (int c = 0; c < kCols; ++c) {
        if (seen.count({row, c}) || !isColour(f.at({row, c}))) continue;
        ++patches;
        std::vector<Cell> todo = {{row, c}};
        seen.insert({row, c});
        while (!todo.empty()) {
            Cell cur = todo.back();
            todo.pop_back();
            for (Cell n : f.neighbours(cur))
                if (f.at(n) == f.at({row, c}) && seen.insert(n).second) todo.push_back(n);
        }
    }
    return patches;
}

// Why one shot could empty the row when it is the top row in play (which drops
// the whole field), or "" when it cannot. A shot flying past may take every
// water, coin and heart bubble it touches, a colour bubble repaints its row, and
// a match takes one colour only: the row holds when five or more other bubbles
// stay, in two colours or with an ice bubble or a stone among them.
std::string oneShotEmpties(const Field& f, int row) {
    int holding = 0;
    std::set<std::string> colours;
    bool fixed = false;
    for (int c = 0; c < kCols; ++c) {
        const std::string& s = f.at({row, c});
        if (s.empty() || s == "water" || s == "coinwater" || s == "heart") continue;
        if (s == "colorwater") return "a colour bubble";
        ++holding;
        if (isColour(s)) colours.insert(s);
        fixed = fixed || s == "iceblue" || s == "stone";
    }
    if (holding < 5) return std::to_string(holding) + " bubbles hold it";
    if (colours.size() < 2 && !fixed) return "one colour";
    return "";
}

// Free cells a shot reaches from below before anything is cleared.
std::set<Cell> openCells(const Field& f) {
    std::set<Cell> seen;
    std::vector<Cell> todo;
    for (int c = 0; c < kCols; ++c)
        if (!f.occupied({f.height() - 1, c})) todo.push_back({f.height() - 1, c});
    seen.insert(todo.begin(), todo.end());
    while (!todo.empty()) {
        Cell cur = todo.back();
        todo.pop_back();
        for (Cell n : f.neighbours(cur))
            if (!f.occupied(n) && seen.insert(n).second) todo.push_back(n);
    }
    return seen;
}

// Hearts a shot flying past collects at once.
std::vector<Cell> exposedHearts(const Field& f) {
    const std::set<Cell> open = openCells(f);
    std::vector<Cell> out;
    for (Cell c : f.cells()) {
        if (f.at(c) != "heart") continue;
        bool seen = c.first == f.height() - 1;
        for (Cell n : f.neighbours(c)) seen = seen || open.count(n);
        if (seen) out.push_back(c);
    }
    return out;
}

// Bubbles that would fall at the first shot: not held from the top row in
// play, for each row that is the top one while a tall field scrolls in.
std::vector<Cell> unsupported(const Field& f, int level) {
    const int firstActive = firstActiveRow(level, f.height());
    std::set<Cell> out;
    for (int anchor = 0; anchor <= firstActive; ++anchor) {
        const std::set<Cell> held = f.attached(anchor);
        for (Cell c : f.cells())
            if (c.first >= anchor && !held.count(c)) out.insert(c);
    }
    return {out.begin(), out.end()};
}

// Stones never match: one in the top row, or joined to it by stones only, stays for good.
std::vector<Cell> pinnedStones(const Field& f) {
    std::set<Cell> seen;
    std::vector<Cell> todo;
    for (int c = 0; c < kCols; ++c)
        if (f.at({0, c}) == "stone") todo.push_back({0, c});
    seen.insert(todo.begin(), todo.end());
    while (!todo.empty()) {
        Cell cur = todo.back();
        todo.pop_back();
        for (Cell n : f.neighbours(cur))
            if (f.at(n) == "stone" && seen.insert(n).second) todo.push_back(n);
    }
    return {seen.begin(), seen.end()};
}

// A patient player: every bubble a shot can reach from below (through cells
// that are empty or hold anything but a stone) goes, by matching, touching
// or turning; then whatever no longer hangs from the top falls. Repeated
// until nothing changes. Returns the bubbles left and the hearts taken.
std::pair<int, int> idealPlay(Field f) {
    int hearts = 0;
    for (;;) {
        std::set<Cell> reach;
        std::vector<Cell> todo;
        const int last = f.height() - 1;
        for (int c = 0; c < kCols; ++c)
            if (f.at({last, c}) != "stone") todo.push_back({last, c});
        reach.insert(todo.begin(), todo.end());
        while (!todo.empty()) {
            Cell cur = todo.back();
            todo.pop_back();
            for (Cell n : f.neighbours(cur))
                if (f.at(n) != "stone" && reach.insert(n).second) todo.push_back(n);
        }
        bool changed = false;
        for (Cell c : reach) {
            if (!f.occupied(c)) continue;
            hearts += f.at(c) == "heart";
            f.rows[c.first][c.second].clear();
            changed = true;
        }
        const std::set<Cell> held = f.attached(0);
        for (Cell c : f.cells()) {
            if (held.count(c)) continue;
            hearts += f.at(c) == "heart";
            f.rows[c.first][c.second].clear();
            changed = true;
        }
        if (!changed) return {static_cast<int>(f.cells().size()), hearts};
    }
}

std::string cellsText(const std::vector<Cell>& cells) {
    std::string s;
    for (size_t i = 0; i < cells.size() && i < 6; ++i)
        s += "(" + std::to_string(cells[i].first) + "," + std::to_string(cells[i].second) + ") ";
    return s;
}

bool designed(const LevelFiles& lv) {
    return lv.mode == "clear" || lv.mode == "gethearts";
}

class LevelFile : public ::testing::TestWithParam<int> {
protected:
    const LevelFiles& level() const { return allLevels()[GetParam() - 1]; }
};

TEST_P(LevelFile, FollowsTheFileFormat) {
    const LevelFiles& lv = level();
    for (const std::string& p : lv.problems) ADD_FAILURE() << p;
    EXPECT_TRUE(lv.mode == "clear" || lv.mode == "gethearts" || lv.mode == "getscore") << "mode " << lv.mode;
    EXPECT_GE(static_cast<int>(lv.rows.size()), lv.totalRows()) << "fewer field rows than totalrows";
}

TEST_P(LevelFile, RowsAndTargetsFitTheMode) {
    const LevelFiles& lv = level();
    const int n = lv.number, rows = lv.totalRows();
    if (lv.mode == "getscore") {
        // The score mode builds its own field; more rows than fit would raise it out of sight.
        EXPECT_GE(rows, 1);
        EXPECT_LE(rows, shownRows(n));
        EXPECT_GE(lv.value("totalscore"), 1500);
        EXPECT_LE(lv.value("totalscore"), 20000);
        return;
    }
    EXPECT_GE(rows, 5);
    EXPECT_LE(rows, n <= 40 ? 14 : 32);
    const Field f(lv);
    if (lv.mode == "gethearts") {
        EXPECT_GE(lv.value("totalhearts"), 1);
        EXPECT_LE(lv.value("totalhearts"), f.count("heart")) << "more hearts to collect than placed";
    }
}

TEST_P(LevelFile, FieldIsFair) {
    const LevelFiles& lv = level();
    if (!designed(lv) || lv.totalRows() < 1 || static_cast<int>(lv.rows.size()) < lv.totalRows()) return;
    const Field f(lv);
    const auto occupiedRow = [&](int r) {
        return std::any_of(f.rows[r].begin(), f.rows[r].end(),
                           [](const std::string& s) { return !s.empty(); });
    };
    EXPECT_TRUE(occupiedRow(0)) << "empty top row";
    // The first active row and each hidden row above it are in turn the top row
    // in play; the game drops the whole field, hidden rows too, when that row
    // empties, so none of them may fall to one shot.
    for (int r = 0; r <= firstActiveRow(lv.number, f.height()); ++r) {
        const std::string why = oneShotEmpties(f, r);
        EXPECT_EQ(why, "") << "row " << r << ", a top row in play, can be emptied by one shot";
        EXPECT_GE(rowPatches(f, r), 2) << "row " << r << ", a top row in play, is one patch";
    }
    // Air below the field: the warning line stays off at the start up to level
    // 120 (lowest bubble more than 200 above the lose line), the warning sound
    // for every level (more than 130). Trailing empty rows make the room.
    ASSERT_GE(f.lowestRow(), 0);
    const double margin = rowY(lv.number, f.height(), f.lowestRow()) - kLoseLine;
    EXPECT_GT(margin, lv.number <= 120 ? 200.0 : 130.0) << "the field starts too near the lose line";
    const std::vector<Cell> loose = unsupported(f, lv.number);
    EXPECT_TRUE(loose.empty()) << "bubbles hanging from nothing: " << cellsText(loose);

    const std::pair<int, int> play = idealPlay(f);
    if (lv.mode == "clear") {
        const std::vector<Cell> pins = pinnedStones(f);
        EXPECT_TRUE(pins.empty()) << "stones only the top row holds: " << cellsText(pins);
        EXPECT_EQ(play.first, 0) << "bubbles that no play can clear";
    } else {
        EXPECT_GE(play.second, lv.value("totalhearts")) << "hearts out of reach";
        const std::vector<Cell> shown = exposedHearts(f);
        EXPECT_TRUE(shown.empty()) << "hearts a shot flying past collects: " << cellsText(shown);
    }
    const size_t colours = f.colours().size();
    EXPECT_GE(colours, 3u);
    if (lv.number <= 10) {
        EXPECT_EQ(colours, 3u) << "the first levels use three colours";
    }
    if (lv.number <= 150) {
        EXPECT_LE(colours, 6u) << "all seven colours only in the last chapters";
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelFile, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "level" + std::to_string(info.param);
                         });

TEST(LevelSet, ModesAreMixed) {
    std::map<std::string, int> count;
    int run = 0;
    std::string prev;
    for (const LevelFiles& lv : allLevels()) {
        ++count[lv.mode];
        run = lv.mode == prev ? run + 1 : 1;
        prev = lv.mode;
        EXPECT_LE(run, 2) << "level " << lv.number << ": " << lv.mode << " three times in a row";
    }
    EXPECT_NEAR(count["clear"], kLevels / 2, kLevels * 0.05);
    EXPECT_NEAR(count["gethearts"], kLevels / 4, kLevels * 0.05);
    EXPECT_GE(count["getscore"], kLevels * 0.10);
    EXPECT_LE(count["getscore"], kLevels * 0.25);
}

// Rows, colours and score targets grow by chapter and never fall back.
TEST(LevelSet, DifficultyGrowsByChapter) {
    double prevRows = 0, prevScore = 0;
    size_t prevColours = 0;
    for (int ch = 0; ch < kLevels / 10; ++ch) {
        double rows = 0, score = 0;
        int nRows = 0, nScore = 0;
        size_t colours = 0;
        for (int i = 0; i < 10; ++i) {
            const LevelFiles& lv = allLevels()[ch * 10 + i];
            if (designed(lv)) {
                rows += Field(lv).lowestRow() + 1;  // the air written below does not count
                ++nRows;
                colours = std::max(colours, Field(lv).colours().size());
            } else {
                score += lv.value("totalscore");
                ++nScore;
            }
        }
        ASSERT_GT(nRows, 0);
        ASSERT_GT(nScore, 0);
        rows /= nRows;
        score /= nScore;
        EXPECT_GE(rows, prevRows) << "chapter " << ch + 1;
        EXPECT_GE(colours, prevColours) << "chapter " << ch + 1;
        EXPECT_GE(score, prevScore) << "chapter " << ch + 1;
        prevRows = rows;
        prevScore = score;
        prevColours = colours;
    }
    EXPECT_EQ(prevColours, kColours.size()) << "the last chapter uses all seven colours";
    EXPECT_LE(allLevels()[0].totalRows(), 8);
}

// Each special kind shows up first alone, in a simple level that is not a
// chapter's closer, before it meets the others.
TEST(LevelSet, SpecialKindsArriveOneAtATime) {
    for (const std::string& kind : kSpecials) {
        const LevelFiles* first = nullptr;
        for (const LevelFiles& lv : allLevels()) {
            if (designed(lv) && Field(lv).specials().count(kind)) {
                first = &lv;
                break;
            }
        }
        ASSERT_NE(first, nullptr) << "no level uses " << kind;
        const std::set<std::string> kinds = Field(*first).specials();
        EXPECT_EQ(kinds.size(), 1u) << kind << " arrives at level " << first->number << " with other kinds";
        EXPECT_NE(first->number % 10, 0) << kind << " arrives in a closer";
        int chapterMax = 0;
        for (int i = (first->number - 1) / 10 * 10; i < (first->number - 1) / 10 * 10 + 10; ++i)
            if (designed(allLevels()[i])) chapterMax = std::max(chapterMax, allLevels()[i].totalRows());
        EXPECT_LT(first->totalRows(), chapterMax)
            << kind << " arrives in one of the chapter's tallest fields";
    }
}

}  // namespace
