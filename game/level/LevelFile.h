// Level files without the engine: the text of a level's two JSON files in, plain values
// out. A level is "level/level%d_1.json" (objective and limits: an array of
// {"key": ..., "keyvalue": ...}) and "level/level%d_2.json" (the starting field: an
// array of rows, each {"col0": name, ..., "col9": name}).
#pragma once
#include <string>
#include <vector>

#include "level/PaoPaoType.h"

namespace levelfile {

// The scalar fields of the first file. Keys the file lacks keep the value they had.
struct LevelInfo {
    int gameMode = 0;
    int totalRows = 0;
    int totalBirds = 0;
    int totalShoots = 0;
    int initShowRows = 0;
    int totalHearts = 0;
    int totalTime = 0;
    int totalScore = 0;
};

std::string infoPath(int level);   // "level/level%d_1.json"
std::string fieldPath(int level);  // "level/level%d_2.json"

// The mode of a "gamemode" text: clear 0, gethearts 1, savebirds 2, time 3, getscore 4,
// shootsAndClear 5, shootsAndBirds 6, shootsAndHears 7; any other text 1. Exact match.
int gameModeForText(const std::string& text);
// The kind of a field name (exact match); anything else, "" included, is `empty`.
PaoPaoType paoPaoTypeForName(const std::string& name);

// What reading one file did. A parse failure leaves the output untouched and gives the
// parser's error code; problems inside a well-formed document (root not an array, an
// element without "key", a value of the wrong JSON type, a missing column) are skipped
// one by one and described in `problems`.
struct ReadResult {
    bool parsed = false;
    int parseError = 0;                 // the parser's error code when !parsed
    std::vector<std::string> problems;  // one line each, for the log
};

// Applies the first file's elements to `info` in order (a repeated key keeps its last value).
ReadResult applyInfo(const std::string& json, LevelInfo& info);
// Appends the second file's names row by row, ten per row, to `names`. A row that is not
// an object gives ten empty cells and a missing or non-string column reads as "" (an
// empty cell), so every row contributes exactly ten entries and entry k stays row k/10,
// column k%10.
ReadResult appendField(const std::string& json, std::vector<std::string>& names);

}  // namespace levelfile
