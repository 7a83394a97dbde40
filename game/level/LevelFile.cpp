/*
 * Turns the text of a level's two JSON files into scalar settings and a flat list of cell names,
 * and maps mode and bubble names to their numbers. Both readers parse first and give up on a
 * syntax error, reporting its code. After that a bad element only adds a line to the result's
 * problems and reading goes on, so a partly wrong file still gives what it can. Nothing here opens
 * files or logs; the caller does both.
 */
#include "level/LevelFile.h"

#include <cstdio>

#include <rapidjson/document.h>

#include "level/GameMode.h"

namespace levelfile {

namespace {

struct NameType {
    const char* name;
    PaoPaoType type;
};

const NameType kNames[] = {
    {"green", green},
    {"yellow", yellow},
    {"blue", blue},
    {"red", red},
    {"purple", purple},
    {"deepblue", deepblue},
    {"deepyellow", deepyellow},
    {"water", water},
    {"iceblue", iceblue},
    {"coinwater", coinwater},
    {"colorwater", colorwater},
    {"stone", stone},
    {"heart", heart},
};

// The position in this list is the mode number, so the order must agree with GameMode: "getscore"
// sits at index 4, which is kGameModeScore. Inserting or moving an entry renumbers the modes after
// it.
const char* const kModes[] = {"clear",    "gethearts",      "savebirds",      "time",
                              "getscore", "shootsAndClear", "shootsAndBirds", "shootsAndHears"};

// Formats with a single %d are fine too: printf ignores surplus arguments. Output longer than 159
// characters is cut, so names from the file are appended by the callers and not formatted in here.
std::string formatted(const char* format, int a, int b = 0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

// Parses with the default flags; a failure gives the parser's error code.
bool parse(const std::string& json, rapidjson::Document& doc, ReadResult& result) {
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError()) {
        result.parseError = int(doc.GetParseError());
        return false;
    }
    // Means only that the text was well-formed JSON. A document of the wrong shape still returns
    // with this set and explains itself in `problems`.
    result.parsed = true;
    return true;
}

// The result points into `info` and is valid only as long as that object. Null means the key is
// not a numeric setting.
int* numericField(LevelInfo& info, const std::string& key) {
    if (key == "totalrows") return &info.totalRows;
    if (key == "totalbirds") return &info.totalBirds;
    if (key == "totalshoots") return &info.totalShoots;
    if (key == "initshowrows") return &info.initShowRows;
    if (key == "totalhearts") return &info.totalHearts;
    if (key == "totaltime") return &info.totalTime;
    if (key == "totalscore") return &info.totalScore;
    return nullptr;
}

}  // namespace

std::string infoPath(int level) {
    return formatted("level/level%d_1.json", level);
}
std::string fieldPath(int level) {
    return formatted("level/level%d_2.json", level);
}

// The comparison is exact and case-sensitive; any text not in the list becomes the hearts mode,
// not mode 0.
int gameModeForText(const std::string& text) {
    for (int mode = 0; mode < int(sizeof kModes / sizeof kModes[0]); ++mode)
        if (text == kModes[mode]) return mode;
    return kGameModeHearts;
}

PaoPaoType paoPaoTypeForName(const std::string& name) {
    for (const NameType& entry : kNames)
        if (name == entry.name) return entry.type;
    return empty;
}

ReadResult applyInfo(const std::string& json, LevelInfo& info) {
    ReadResult result;
    rapidjson::Document doc;
    if (!parse(json, doc, result)) return result;
    if (!doc.IsArray()) {
        result.problems.push_back("the document is not an array; nothing read");
        return result;
    }
    // Starts from the present values, so a setting the file does not mention keeps what `info`
    // had. When a key occurs twice, the later valid element wins.
    LevelInfo out = info;
    for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
        const rapidjson::Value& element = doc[i];
        if (!element.IsObject()) {
            result.problems.push_back(formatted("element %d is not an object; skipped", int(i)));
            continue;
        }
        auto key = element.FindMember("key");
        if (key == element.MemberEnd() || !key->value.IsString()) {
            result.problems.push_back(formatted("element %d has no \"key\" text; skipped", int(i)));
            continue;
        }
        // Compared with its length: a key with a NUL inside is another key, not a shorter one.
        const std::string name(key->value.GetString(), key->value.GetStringLength());
        bool isMode = name == "gamemode";
        int* field = isMode ? nullptr : numericField(out, name);
        // Decided before the value is looked up, so an unknown key is skipped without a problem
        // line even if its value is missing or malformed.
        if (!isMode && !field) continue;  // keys the game does not know are ignored
        auto value = element.FindMember("keyvalue");
        if (value == element.MemberEnd()) {
            result.problems.push_back(formatted("element %d: \"", int(i)) + name +
                                      "\" has no \"keyvalue\"; skipped");
            continue;
        }
        if (isMode) {
            if (!value->value.IsString()) {
                result.problems.push_back(formatted("element %d: \"gamemode\" is not text; skipped", int(i)));
                continue;
            }
            out.gameMode =
                gameModeForText(std::string(value->value.GetString(), value->value.GetStringLength()));
        } else {
            // GetInt may be called only on a value that passes this test. The text "12", the
            // number 12.0 and 3000000000 are all refused, and the setting keeps its earlier value.
            if (!value->value.IsInt()) {
                result.problems.push_back(formatted("element %d: \"keyvalue\" of \"", int(i)) + name +
                                          "\" is not a 32-bit integer; skipped");
                continue;
            }
            *field = value->value.GetInt();
        }
    }
    info = out;
    return result;
}

ReadResult appendField(const std::string& json, std::vector<std::string>& names) {
    ReadResult result;
    rapidjson::Document doc;
    if (!parse(json, doc, result)) return result;
    if (!doc.IsArray()) {
        result.problems.push_back("the document is not an array; no rows read");
        return result;
    }
    for (rapidjson::SizeType row = 0; row < doc.Size(); ++row) {
        const rapidjson::Value& element = doc[row];
        if (!element.IsObject()) {
            // Ten empty cells keep every later row in its place.
            result.problems.push_back(formatted("row %d is not an object; ten empty cells", int(row)));
            // Starting from an empty list, a bad row 2 fills entries 20 to 29, and row 3 still
            // begins at 30.
            names.insert(names.end(), 10, std::string());
            continue;
        }
        // Each row adds exactly ten entries, whatever members the object has, because readers find
        // a cell by its position in the list. Members other than col0 to col9 are ignored.
        for (int col = 0; col < 10; ++col) {
            char member[8];
            std::snprintf(member, sizeof member, "col%d", col);
            auto cell = element.FindMember(member);
            if (cell == element.MemberEnd() || !cell->value.IsString()) {
                result.problems.push_back(
                    formatted("row %d, column %d is missing or not text; empty cell", int(row), col));
                // The blank entry holds the column's place; without it the rest of the row and all
                // later rows would shift left by one.
                names.emplace_back();
                continue;
            }
            names.emplace_back(cell->value.GetString(), cell->value.GetStringLength());
        }
    }
    return result;
}

}  // namespace levelfile
