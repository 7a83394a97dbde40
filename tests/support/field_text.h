// Small fields for rule tests, drawn as text: one string per row from row 0, one
// character per column (at most 10): g y b r p D Y (the seven colours), w water, i ice,
// c coin water, C colour water, s stone, h heart, '.' empty; spaces are ignored. Every
// bubble is in play, listed row by row, and counted.
#pragma once
#include <initializer_list>
#include <string>

#include "gameplay/FieldView.h"

namespace test_support {

// The 480 x 800 design frame at scale 1: R = 23, nothing raised.
HexGrid::GridFrame designFrame();

// Kind for a field character; -1 for one that is not in the table.
int kindForChar(char ch);
char charForKind(int kind);

// A field of the given rows (clear mode, nothing shifted or dropped).
Gameplay::FieldView fieldFromText(std::initializer_list<const char*> rows, int firstActiveRow = 0);
// The field drawn back as text, rows 0 to the last occupied one.
std::string fieldToText(const Gameplay::FieldView& v);

}  // namespace test_support
