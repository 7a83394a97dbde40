// The game's compiled-in tables against the shipped content: the lists the content
// generators write (tests/content/*.txt) and the files in assets/.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The one list the image table is expanded from, as (identifier name, value, path).
struct ImageRow {
    const char* name;
    int id;
    const char* path;
};
const ImageRow kImageList[] = {
#define BUBBLE_RES_IMG(id, path) {#id, id, path},
#include "persistence/BUBBLEResImgList.def"
#undef BUBBLE_RES_IMG
};

// The identifier a path is named by: IMG_ + the path without "image_iphone/" and the
// extension, upper-cased, other characters as '_'.
std::string identifierFor(std::string path) {
    const std::string prefix = "image_iphone/";
    if (path.compare(0, prefix.size(), prefix) == 0) path.erase(0, prefix.size());
    const std::size_t dot = path.rfind('.');
    if (dot != std::string::npos) path.erase(dot);
    std::string id = "IMG_";
    for (char c : path) id += std::isalnum(static_cast<unsigned char>(c)) ? char(std::toupper(c)) : '_';
    return id;
}

// Identifiers, both language tables and the catalogue's list agree row by row.
TEST(ShippedTables, ImagePathsMatchTheGeneratedList) {
    std::vector<std::string> listed;
    if (!readList("image_paths.txt", listed))
        GTEST_SKIP() << "tests/content/image_paths.txt is not there yet";
    // Lines are "<id> <path>".
    ASSERT_EQ(listed.size(), std::size_t(IMG_ID_COUNT));
    ASSERT_EQ(std::size(kImageList), std::size_t(IMG_ID_COUNT));
    for (int id = 0; id < IMG_ID_COUNT; ++id) {
        const ImageRow& row = kImageList[id];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.id, id);
        EXPECT_EQ(std::to_string(id) + " " + row.path, listed[std::size_t(id)]);
        EXPECT_EQ(identifierFor(row.path), row.name);
        EXPECT_STREQ(BUBBLEResInCodeImg::getResImgPath_en(id), row.path);
        EXPECT_STREQ(BUBBLEResInCodeImg::getResImgPath_cn(id), row.path);
    }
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
