// The 180 shipped levels read through the level record: no logged problem, and every
// level gives the mode, rows, targets and field that its two files say (read here on
// their own with RapidJSON, so a fault in the record's reading shows as a difference).
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "level/BUBBLEConfigration.h"
#include "pond/files.h"
#include "pond/log.h"
#include "support/files.h"

namespace {

using test_support::readFile;

std::string levelPath(int level, int part) {
    char name[64];
    std::snprintf(name, sizeof name, "/level/level%d_%d.json", level, part);
    return std::string(BUBBLE_ASSETS_DIR) + name;
}

// The first file as key -> value, numbers and the mode text alike.
std::map<std::string, rapidjson::Value> readInfo(int level, rapidjson::Document& doc) {
    doc.Parse(readFile(levelPath(level, 1)).c_str());
    std::map<std::string, rapidjson::Value> out;
    if (doc.HasParseError() || !doc.IsArray()) return out;
    for (auto& element : doc.GetArray()) out[element["key"].GetString()] = element["keyvalue"];
    return out;
}

int modeOf(const std::string& text) {
    static const std::map<std::string, int> modes = {{"clear", 0}, {"gethearts", 1}, {"getscore", 4}};
    auto it = modes.find(text);
    return it == modes.end() ? -1 : it->second;
}

TEST(ShippedLevels, RecordSaysWhatTheFilesSay) {
    if (!std::filesystem::is_regular_file(levelPath(180, 2))) GTEST_SKIP() << "levels not there yet";
    pond::FileUtils::shared().setSearchPaths({BUBBLE_ASSETS_DIR});
    std::vector<std::string> lines;
    pond::setLogCapture([&lines](const std::string& line) { lines.push_back(line); });
    for (int level = 1; level <= 180; ++level) {
        SCOPED_TRACE(level);
        rapidjson::Document infoDoc;
        auto info = readInfo(level, infoDoc);
        ASSERT_EQ(info.count("gamemode"), 1u);
        BUBBLEConfigration* record = BUBBLEConfigration::createInstance(level);
        EXPECT_EQ(record->gameMode, modeOf(info["gamemode"].GetString()));
        EXPECT_EQ(record->totalRows, info["totalrows"].GetInt());
        EXPECT_EQ(record->totalHearts, info["totalhearts"].GetInt());
        EXPECT_EQ(record->totalScore, info["totalscore"].GetInt());
        EXPECT_EQ(record->initShowRows, info["initshowrows"].GetInt());

        rapidjson::Document field;
        field.Parse(readFile(levelPath(level, 2)).c_str());
        ASSERT_TRUE(field.IsArray());
        ASSERT_EQ(record->paopaoNames.size(), std::size_t(field.Size()) * 10);
        for (rapidjson::SizeType row = 0; row < field.Size(); ++row) {
            for (int col = 0; col < 10; ++col) {
                const std::string key = "col" + std::to_string(col);
                EXPECT_EQ(record->paopaoNames[row * 10 + col], field[row][key.c_str()].GetString())
                    << "row " << row << " col " << col;
            }
        }
    }
    BUBBLEConfigration::deleteInstance();
    pond::setLogCapture(nullptr);
    EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
}

}  // namespace
