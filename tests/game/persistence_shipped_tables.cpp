// The game's compiled-in tables against the shipped content: the lists the content
// generators write (tests/content/*.txt) and the files in assets/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "persistence/BUBBLEResInCodeImg.h"
#include "persistence/BUBBLEResInCodeTxt.h"
#include "persistence/BUBBLESoundMapping.h"
#include "pond/plist.h"
#include "support/files.h"

namespace {

const std::string kAssets = BUBBLE_ASSETS_DIR;
const std::string kLists = std::string(BUBBLE_SOURCE_DIR) + "/tests/content/";

// The non-comment lines of a list; false when the list does not exist.
bool readList(const std::string& file, std::vector<std::string>& lines) {
    std::ifstream in(kLists + file);
    if (!in) return false;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return true;
}

TEST(ShippedTables, ImagePathsMatchTheGeneratedList) {
    std::vector<std::string> listed;
    if (!readList("image_paths.txt", listed))
        GTEST_SKIP() << "tests/content/image_paths.txt is not there yet";
    // Lines are "<id> <path>".
    ASSERT_EQ(listed.size(), std::size_t(IMG_ID_COUNT));
    for (int id = 0; id < IMG_ID_COUNT; ++id)
        EXPECT_EQ(std::to_string(id) + " " + BUBBLEResInCodeImg::getResImgPath_en(id),
                  listed[std::size_t(id)]);
}

TEST(ShippedTables, EveryImageOfTheTableIsShipped) {
    if (!std::filesystem::is_directory(kAssets + "/image_iphone"))
        GTEST_SKIP() << "assets/image_iphone is not there yet";
    for (int id = 0; id < IMG_ID_COUNT; ++id) {
        const std::string path = BUBBLEResInCodeImg::getResImgPath_en(id);
        EXPECT_TRUE(std::filesystem::is_regular_file(kAssets + "/" + path)) << id << ' ' << path;
    }
}

TEST(ShippedTables, SoundsMatchTheListAndAreShipped) {
    std::vector<std::string> listed;
    ASSERT_TRUE(readList("sound_paths.txt", listed));
    ASSERT_EQ(listed.size(), std::size_t(SOUND_ID_COUNT));
    for (int id = 0; id < SOUND_ID_COUNT; ++id) {
        const std::string path = BUBBLESoundMapping::getSoundPath(id);
        EXPECT_EQ(path, listed[std::size_t(id)]) << id;
        EXPECT_TRUE(std::filesystem::is_regular_file(kAssets + "/" + path)) << path;
    }
}

TEST(ShippedTables, BothTextFilesHoldEveryKey) {
    std::vector<std::string> listed;
    ASSERT_TRUE(readList("text_keys.txt", listed));
    ASSERT_EQ(listed.size(), std::size_t(TXT_ID_COUNT));
    for (int id = 0; id < TXT_ID_COUNT; ++id)
        EXPECT_EQ(BUBBLEResInCodeTxt::getResTxtKey(id), listed[std::size_t(id)]) << id;
    for (const char* file : {"/text/text_en.xml", "/text/text_cn.xml"}) {
        std::string xml;
        ASSERT_TRUE(test_support::readFile(kAssets + file, xml)) << file;
        bool ok = false;
        auto texts = pond::parsePlistDictionary(xml, &ok);
        ASSERT_TRUE(ok) << file;
        for (int id = 0; id < TXT_ID_COUNT; ++id) {
            auto found = texts.find(BUBBLEResInCodeTxt::getResTxtKey(id));
            EXPECT_TRUE(found != texts.end() && !found->second.empty())
                << file << ' ' << BUBBLEResInCodeTxt::getResTxtKey(id);
        }
    }
}

}  // namespace
