/*
 * Converts between rows of text and a FieldView, so tests can write fields and compare them as
 * strings. A character's index in kChars is its kind in both directions, so reordering the table
 * changes what every drawn field means.
 */
#include "support/field_text.h"

#include <cstring>

namespace test_support {

namespace {
const char kChars[] = "gybrpDYwicCsh";
}

HexGrid::GridFrame designFrame() {
    return HexGrid::GridFrame();
}

int kindForChar(char ch) {
    const char* p = std::strchr(kChars, ch);
    // strchr also matches the terminator, so without the `ch` test '\0' would give kind 13 instead
    // of -1.
    return (p && ch) ? int(p - kChars) : -1;
}

char charForKind(int kind) {
    return (kind >= 0 && kind < int(sizeof(kChars)) - 1) ? kChars[kind] : '.';
}

Gameplay::FieldView fieldFromText(std::initializer_list<const char*> rows, int firstActiveRow) {
    Gameplay::FieldView v;
    v.frame = designFrame();
    v.firstActiveRow = firstActiveRow;
    v.clear();
    int r = 0;
    for (const char* text : rows) {
        int c = 0;
        for (const char* p = text; *p; ++p) {
            if (*p == ' ') continue;
            const int kind = kindForChar(*p);
            if (kind >= 0) v.place(RowCol(r, c), kind, 7, nullptr, r >= firstActiveRow);
            // Characters without a kind still take a column: "..r" places kind 3 at column 2.
            ++c;
        }
        ++r;
    }
    return v;
}

std::string fieldToText(const Gameplay::FieldView& v) {
    // Stays -1 for an empty field, which then gives an empty string.
    int last = -1;
    for (int r = 0; r < Gameplay::kRows; ++r) {
        for (int c = 0; c < Gameplay::kCols; ++c) {
            if (v.occupied(r, c)) last = r;
        }
    }
    std::string out;
    for (int r = 0; r <= last; ++r) {
        for (int c = 0; c < Gameplay::kCols; ++c) out += charForKind(v.kindAt(r, c));
        out += '\n';
    }
    return out;
}

}  // namespace test_support
