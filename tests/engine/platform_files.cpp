// Files (search paths, whole-file reads, the writable path) and the plist reader.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "pond/files.h"
#include "pond/log.h"
#include "pond/plist.h"
#include "support/env_guard.h"
#include "support/files.h"

namespace {

using test_support::EnvGuard;
using test_support::writeFile;

// A path that does not exist gives false: stat fails and st, still unset, is not read.
bool isDir(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Builds two directories, a and b, that both hold both.txt with different text, so the content
// read shows which search path served it. The FileUtils object is shared by the whole program: its
// search paths are saved before a test changes them and put back afterwards, and the writable path
// is reset to empty. Log lines are collected so that tests can count them.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.ok());
        dir = tmp.path() + "/";
        ::mkdir((dir + "a").c_str(), 0700);
        ::mkdir((dir + "b").c_str(), 0700);
        ::mkdir((dir + "b/text").c_str(), 0700);
        writeFile(dir + "a/only_a.txt", "from a");
        writeFile(dir + "a/both.txt", "a wins");
        writeFile(dir + "b/both.txt", "b loses");
        writeFile(dir + "b/text/deep.txt", "deep");
        // The length is given because the data starts with a NUL and has another inside; without
        // it the file would be empty.
        writeFile(dir + "b/bytes.bin", std::string("\0\x01\xff\x00z", 5));
        saved = files().getSearchPaths();
        // The lambda points at this fixture, so TearDown has to remove it before the fixture goes.
        pond::setLogCapture([this](const std::string& line) { logs.push_back(line); });
        pond::setLogQuiet(true);
    }
    void TearDown() override {
        files().setSearchPaths(saved);
        files().setWritablePath("");
        pond::setLogCapture(nullptr);
        pond::setLogQuiet(false);
    }
    static pond::FileUtils& files() { return pond::FileUtils::shared(); }

    test_support::TempDir tmp{"pond-files"};
    std::string dir;
    std::vector<std::string> saved, logs;
};

TEST_F(FilesTest, SearchPathsAreTriedInOrder) {
    // One path ends in a slash and the other does not; both must join correctly, so the first
    // result below has exactly one slash after a.
    files().setSearchPaths({dir + "a", dir + "b/"});
    EXPECT_EQ(files().fullPathForFilename("both.txt"), dir + "a/both.txt");
    EXPECT_EQ(files().getStringFromFile("both.txt"), "a wins");
    EXPECT_EQ(files().getStringFromFile("only_a.txt"), "from a");
    EXPECT_EQ(files().getStringFromFile("text/deep.txt"), "deep");
    EXPECT_TRUE(files().isFileExist("text/deep.txt"));
    EXPECT_FALSE(files().isFileExist("text"));  // a directory is not a file
    EXPECT_EQ(files().fullPathForFilename(dir + "b/both.txt"), dir + "b/both.txt");  // absolute: as is
    EXPECT_EQ(files().getStringFromFile(dir + "b/both.txt"), "b loses");

    // The content must come back byte for byte, with neither NUL ending the read.
    std::vector<uint8_t> bytes = files().getDataFromFile("bytes.bin");
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 0xff, 0, 'z'}));
}

TEST_F(FilesTest, MissingFilesReadAsEmpty) {
    files().setSearchPaths({dir + "a"});
    // Covers a missing relative name, an empty name, a missing absolute path, and a path that
    // treats the regular file both.txt as a directory.
    for (const std::string& path :
         {std::string("nope.txt"), std::string(""), dir + "b/nope.txt", std::string("../b/both.txt/x")}) {
        EXPECT_EQ(files().fullPathForFilename(path), "") << path;
        EXPECT_FALSE(files().isFileExist(path)) << path;
        EXPECT_EQ(files().getStringFromFile(path), "") << path;
        EXPECT_TRUE(files().getDataFromFile(path).empty()) << path;
    }
    // An empty file reads the same as a missing one, so isFileExist is the way to tell them apart.
    writeFile(dir + "a/empty.txt", "");
    EXPECT_TRUE(files().isFileExist("empty.txt"));
    EXPECT_EQ(files().getStringFromFile("empty.txt"), "");
}

TEST_F(FilesTest, AMissingSearchPathIsLoggedOnce) {
    logs.clear();
    files().setSearchPaths({dir + "missing", dir + "a"});
    // Checked before any file is read: the complaint comes from setting the paths, not from a
    // later lookup.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(dir + "missing"), std::string::npos);
    EXPECT_EQ(files().getStringFromFile("only_a.txt"), "from a");  // the others still serve
}

TEST_F(FilesTest, WritablePathFollowsXdgThenHomeAndIsCreated) {
    EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
    setenv("XDG_DATA_HOME", (dir + "xdg").c_str(), 1);
    setenv("HOME", (dir + "home").c_str(), 1);
    // Setting an empty path drops an earlier choice, so the next getWritablePath works from the
    // variables as they are now. The test repeats this after each change to the environment.
    files().setWritablePath("");
    EXPECT_EQ(files().getWritablePath(), dir + "xdg/bubble/");
    EXPECT_TRUE(isDir(dir + "xdg/bubble"));
    EXPECT_TRUE(files().isWritablePathUsable());

    for (const char* xdgValue : {"", "relative/dir"}) {  // not absolute: ignored
        setenv("XDG_DATA_HOME", xdgValue, 1);
        files().setWritablePath("");
        EXPECT_EQ(files().getWritablePath(), dir + "home/.local/share/bubble/") << xdgValue;
    }
    unsetenv("XDG_DATA_HOME");
    files().setWritablePath("");
    EXPECT_EQ(files().getWritablePath(), dir + "home/.local/share/bubble/");
    // SetUp created nothing below home, so the whole chain home/.local/share/bubble had to be
    // made, not just its last part.
    EXPECT_TRUE(isDir(dir + "home/.local/share/bubble"));

    // A path set by hand gets its closing slash but no bubble directory, unlike the ones taken
    // from the environment.
    files().setWritablePath(dir + "override");
    EXPECT_EQ(files().getWritablePath(), dir + "override/");
    EXPECT_TRUE(isDir(dir + "override"));
}

TEST_F(FilesTest, AnUnusableWritablePathIsReportedOnceAndTheRunGoesOn) {
    // A directory cannot be created below a regular file, whoever runs the test; taking away write
    // permission would not stop root.
    writeFile(dir + "file", "x");
    files().setWritablePath(dir + "file/sub");
    logs.clear();
    EXPECT_EQ(files().getWritablePath(), dir + "file/sub/");
    // Asked a second time on purpose: the path is still returned, and the single log line expected
    // below must cover both calls.
    EXPECT_EQ(files().getWritablePath(), dir + "file/sub/");
    EXPECT_FALSE(files().isWritablePathUsable());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(dir + "file/sub"), std::string::npos) << logs[0];
}

// --- plist -------------------------------------------------------------------------------

TEST_F(FilesTest, PlistDictionaryOfStrings) {
    // Only string values reach the map: the integer and the flag are skipped without a log line,
    // and the keys after them still pair with their own values. The entity &amp; is decoded, and
    // an empty string element gives an empty value rather than no entry.
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>title</key><string>Bubble &amp; friends</string>
    <key>count</key><integer>3</integer>
    <key>empty</key><string/>
    <key>chinese</key><string>泡泡</string>
    <key>flag</key><true/>
    <key>last</key><string>end</string>
</dict>
</plist>)";
    writeFile(dir + "a/strings.plist", xml);
    files().setSearchPaths({dir + "a"});
    // Starts at the opposite of the expected result, so the check fails if the reader does not
    // write to it.
    bool ok = false;
    auto map = pond::readPlistDictionary("strings.plist", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(map, (std::map<std::string, std::string>{
                       {"title", "Bubble & friends"}, {"empty", ""}, {"chinese", "泡泡"}, {"last", "end"}}));
    EXPECT_TRUE(logs.empty());
}

TEST_F(FilesTest, BadPlistsGiveAnEmptyMapAndOneLineNamingTheFile) {
    // In order: text cut off inside a closing tag, well-formed XML whose root value is an array,
    // binary data and an empty file. The binary case passes its length, 11, because it ends in NUL
    // bytes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"truncated.plist", "<plist><dict><key>a</key><string>b</str"},
        {"array.plist", "<plist><array><string>a</string></array></plist>"},
        {"png.plist", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
        {"empty.plist", ""},
    };
    files().setSearchPaths({dir + "a"});
    for (const auto& [name, content] : cases) {
        writeFile(dir + "a/" + name, content);
        // Cleared for each file, so the count of one holds per file and not for the whole loop.
        logs.clear();
        bool ok = true;
        auto map = pond::readPlistDictionary(name, &ok);
        EXPECT_FALSE(ok) << name;
        EXPECT_TRUE(map.empty()) << name;
        ASSERT_EQ(logs.size(), 1u) << name;
        EXPECT_NE(logs[0].find(name), std::string::npos) << logs[0];
    }
    logs.clear();
    bool ok = true;
    // A missing file follows the same contract as a damaged one: an empty map, ok set to false and
    // one line with the name.
    EXPECT_TRUE(pond::readPlistDictionary("missing.plist", &ok).empty());
    EXPECT_FALSE(ok);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("missing.plist"), std::string::npos);
}

}  // namespace
