// The 180 shipped levels read through the level record without a logged problem.
#include <gtest/gtest.h>

#include <filesystem>

#include "level/BUBBLEConfigration.h"
#include "pond/files.h"
#include "pond/log.h"

namespace {

TEST(ShippedLevels, AllReadCleanly) {
    const std::string assets = BUBBLE_ASSETS_DIR;
    if (!std::filesystem::is_regular_file(assets + "/level/level180_2.json")) GTEST_SKIP() << "levels not there yet";
    pond::FileUtils::shared().setSearchPaths({assets});
    std::vector<std::string> lines;
    pond::setLogCapture([&lines](const std::string& line) { lines.push_back(line); });
    for (int level = 1; level <= 180; ++level) {
        SCOPED_TRACE(level);
        BUBBLEConfigration* record = BUBBLEConfigration::createInstance(level);
        EXPECT_TRUE(record->gameMode == 0 || record->gameMode == 1 || record->gameMode == 4) << record->gameMode;
        EXPECT_GT(record->totalRows, 0);
        EXPECT_EQ(record->paopaoNames.size() % 10, 0u);
        // The score mode builds random rows; the other two lay out the file's field.
        if (record->gameMode != 4) {
            EXPECT_GE(record->paopaoNames.size(), std::size_t(record->totalRows) * 10);
        }
    }
    BUBBLEConfigration::deleteInstance();
    pond::setLogCapture(nullptr);
    EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
}

}  // namespace
