// Level files and the level record.
#include <gtest/gtest.h>

#include <array>

#include "level/BUBBLEConfigration.h"
#include "level/LevelFile.h"
#include "shell_env.h"

namespace {

// Matching is exact and case-sensitive, with a fallback for whatever isn't recognised: mode text
// gives 1, the same value as "gethearts", and a cell name gives empty. So "clear" is 0, but "clear
// " with its trailing space is 1.
TEST(LevelTables, ModesAndNames) {
    struct Mode {
        const char* text;
        int mode;
    } modes[] = {
        {"clear", 0},           {"gethearts", 1},      {"savebirds", 2},      {"time", 3},  {"getscore", 4},
        {"shootsAndClear", 5},  {"shootsAndBirds", 6}, {"shootsAndHears", 7}, {"Clear", 1}, {"", 1},
        {"shootsAndHearts", 1}, {"clear ", 1}};
    for (const Mode& m : modes) EXPECT_EQ(levelfile::gameModeForText(m.text), m.mode) << m.text;

    struct Name {
        const char* name;
        PaoPaoType type;
    } names[] = {{"green", green},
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
                 {"", empty},
                 {"none", empty},
                 {"Green", empty},
                 {"rainbowProp", empty},
                 {"empty", empty}};
    for (const Name& n : names) EXPECT_EQ(levelfile::paoPaoTypeForName(n.name), n.type) << n.name;
    EXPECT_EQ(levelfile::infoPath(12), "level/level12_1.json");
    EXPECT_EQ(levelfile::fieldPath(180), "level/level180_2.json");
}

// The third text holds one complete element before it breaks off. totalRows staying 9 instead of
// becoming 3 shows that nothing is applied until the whole text has parsed.
TEST(LevelFileText, ParseErrorsLeaveTheOutputUntouched) {
    levelfile::LevelInfo info;
    info.totalRows = 9;
    for (const char* text : {"", "[", "[{\"key\":\"totalrows\",\"keyvalue\":3},", "nonsense"}) {
        levelfile::ReadResult r = levelfile::applyInfo(text, info);
        EXPECT_FALSE(r.parsed) << text;
        EXPECT_NE(r.parseError, 0) << text;
        EXPECT_EQ(info.totalRows, 9);
    }
    // Starts with one name so that clearing the list on failure would show as well as adding to
    // it.
    std::vector<std::string> names{"red"};
    EXPECT_FALSE(levelfile::appendField("[{\"col0\":", names).parsed);
    EXPECT_EQ(names.size(), 1u);
}

// A key with a NUL inside is an unknown key, not the key before the NUL.
TEST(LevelFileText, KeysMatchWholly) {
    levelfile::LevelInfo info;
    // Starts at 4 because a match on the part before the NUL would store 0 for "clear". With a
    // starting value of 0 that mistake would go unnoticed.
    info.gameMode = 4;
    levelfile::ReadResult r = levelfile::applyInfo(
        R"([{"key":"totalrows\u0000x","keyvalue":3},{"key":"gamemode\u0000","keyvalue":"clear"},)"
        R"({"key":"totalhearts","keyvalue":6}])",
        info);
    EXPECT_TRUE(r.parsed);
    // An unknown key is passed over without being reported, and reading goes on to the next
    // element, so totalhearts still arrives.
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(info.totalRows, 0);
    EXPECT_EQ(info.gameMode, 4);
    EXPECT_EQ(info.totalHearts, 6);
}

// An empty array is a valid document, unlike the empty text, which is a parse error.
TEST(LevelFileText, EmptyArraysChangeNothing) {
    levelfile::LevelInfo info;
    std::vector<std::string> names;
    EXPECT_TRUE(levelfile::applyInfo("[]", info).parsed);
    EXPECT_TRUE(levelfile::appendField("[]", names).parsed);
    EXPECT_TRUE(names.empty());
}

// The counts below are exact, so they rely on logLines_ holding just the current test's lines;
// each test gets its own fixture object.
class LevelRecord : public shell_test::GameTest {
protected:
    // Searching backwards from position 0 can match only at the start of a line, so a line that
    // merely mentions a parse error further in isn't counted.
    int parseErrors() const {
        int n = 0;
        for (const std::string& line : logLines_)
            if (line.rfind("Parse error ", 0) == 0) ++n;
        return n;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds 1.
    int linesWith(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logLines_) n += line.find(text) != std::string::npos;
        return n;
    }
    // The values go by position: mode, rows, birds, shoots, rows shown at first, hearts, time,
    // score. {7, 7, 0, 0, 0, 12, 0, 0} is therefore mode 7 with 7 rows and 12 hearts.
    static void expectScalars(const BUBBLEConfigration& r, std::array<int, 8> v) {
        EXPECT_EQ(r.gameMode, v[0]);
        EXPECT_EQ(r.totalRows, v[1]);
        EXPECT_EQ(r.totalBirds, v[2]);
        EXPECT_EQ(r.totalShoots, v[3]);
        EXPECT_EQ(r.initShowRows, v[4]);
        EXPECT_EQ(r.totalHearts, v[5]);
        EXPECT_EQ(r.totalTime, v[6]);
        EXPECT_EQ(r.totalScore, v[7]);
    }
};

TEST_F(LevelRecord, SmallestFirstFileAndATwoRowField) {
    BUBBLEConfigration* r = BUBBLEConfigration::createInstance(1);
    expectScalars(*r, {0, 5, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(r->paopaoNames.size(), 20u);
    const PaoPaoType expected[20] = {green, yellow,  blue,      red,        purple, deepblue, deepyellow,
                                     water, iceblue, coinwater, colorwater, stone,  heart,    empty,
                                     empty, empty,   empty,     green,      green,  green};
    for (int k = 0; k < 20; ++k) EXPECT_EQ(r->getPaoPaoType(k), expected[k]) << k;
    // Both of these names give the type empty, so only the stored text tells them apart: the
    // record keeps names as the file spells them.
    EXPECT_EQ(r->paopaoNames[13], "");
    EXPECT_EQ(r->paopaoNames[14], "none");
    EXPECT_EQ(parseErrors(), 0);
}

// totalrows says 5 but the field has 2 rows: the board asks for entries 20..49 too. Each
// is an empty cell, and the short field is one log line per level read, not one per cell.
TEST_F(LevelRecord, IndexOutsideTheFieldIsAnEmptyCellLoggedOncePerLevel) {
    BUBBLEConfigration* r = BUBBLEConfigration::createInstance(1);
    for (int k = 20; k < 50; ++k) EXPECT_EQ(r->getPaoPaoType(k), empty) << k;
    // Far outside and negative indexes are covered by the same single log line, which names the
    // first index that missed, 20.
    for (int k : {500, -1}) EXPECT_EQ(r->getPaoPaoType(k), empty) << k;
    EXPECT_EQ(linesWith("no field entry"), 1);
    EXPECT_TRUE(logged("level 1: no field entry 20 (the field has 20)"));

    r = BUBBLEConfigration::createInstance(1);  // a new level read logs again
    EXPECT_EQ(r->getPaoPaoType(30), empty);
    EXPECT_EQ(r->getPaoPaoType(31), empty);
    EXPECT_EQ(linesWith("no field entry"), 2);
}

// The field isn't cut to totalrows: the record says 2 rows yet holds 30 names, three rows of ten.
// Entry 20 is row 2, column 0.
TEST_F(LevelRecord, EveryKeyAndTheLastOfARepeatedKey) {
    BUBBLEConfigration* r = BUBBLEConfigration::createInstance(3);
    expectScalars(*r, {4, 2, 4, 30, 9, 11, 120, 60000});
    ASSERT_EQ(r->paopaoNames.size(), 30u);
    EXPECT_EQ(r->getPaoPaoType(19), stone);
    EXPECT_EQ(r->getPaoPaoType(20), yellow);  // members in any order: read by column name
    EXPECT_EQ(r->getPaoPaoType(28), water);
    EXPECT_EQ(r->getPaoPaoType(29), heart);
}

TEST_F(LevelRecord, ModeTextsAreExact) {
    EXPECT_EQ(BUBBLEConfigration::createInstance(2)->gameMode, 7);  // "shootsAndHears"
    EXPECT_EQ(BUBBLEConfigration::createInstance(4)->gameMode, 1);  // "Clear"
}

// The two files are applied separately, so what the first one set stays when the second can't be
// read.
TEST_F(LevelRecord, MissingSecondFileKeepsTheScalars) {
    BUBBLEConfigration* r = BUBBLEConfigration::createInstance(2);
    expectScalars(*r, {7, 7, 0, 0, 0, 12, 0, 0});
    EXPECT_TRUE(r->paopaoNames.empty());
    EXPECT_EQ(parseErrors(), 1);
    EXPECT_TRUE(logged("Parse error 1"));  // the empty document
}

// Level 3's values and its 30 names survive the failed switch to level 5. The single parse error
// shows that the second file wasn't tried.
TEST_F(LevelRecord, UnparseableFirstFileChangesNothingAndSkipsTheSecond) {
    BUBBLEConfigration* r = BUBBLEConfigration::createInstance(3);
    r->setLevel(5);
    expectScalars(*r, {4, 2, 4, 30, 9, 11, 120, 60000});
    EXPECT_EQ(r->paopaoNames.size(), 30u);
    EXPECT_EQ(parseErrors(), 1);
}

TEST_F(LevelRecord, MissingLevelKeepsAFreshRecordAtZero) {
    BUBBLEConfigration* r = BUBBLEConfigration::createInstance(999);
    expectScalars(*r, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(r->paopaoNames.empty());
    EXPECT_EQ(parseErrors(), 1);
}

// Names are added at the end, so entry 30 is the first cell of the second copy, and indexes 0 to
// 29 still give the first. A caller that wants only the new field needs a fresh record.
TEST_F(LevelRecord, SetLevelTwiceAppendsTheField) {
    BUBBLEConfigration* r = BUBBLEConfigration::createInstance(3);
    r->setLevel(3);
    expectScalars(*r, {4, 2, 4, 30, 9, 11, 120, 60000});
    ASSERT_EQ(r->paopaoNames.size(), 60u);
    EXPECT_EQ(r->getPaoPaoType(30), red);
    EXPECT_EQ(r->getPaoPaoType(59), heart);
    // Level 1 adds its 20 names to the 60. It sets mode 0 and 5 rows, while keys it lacks keep
    // level 3's values, such as 4 birds.
    r->setLevel(1);  // another level's names follow; its scalars replace those it has
    EXPECT_EQ(r->paopaoNames.size(), 80u);
    expectScalars(*r, {0, 5, 4, 30, 9, 11, 120, 60000});
}

// Valid JSON with the wrong root is no parse error, so the second file is still read after the
// first is skipped.
TEST_F(LevelRecord, RootsThatAreNotArraysAreSkippedAndLogged) {
    BUBBLEConfigration* r = BUBBLEConfigration::createInstance(6);
    expectScalars(*r, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(r->paopaoNames.empty());
    EXPECT_TRUE(logged("level/level6_1.json: the document is not an array"));
    EXPECT_TRUE(logged("level/level6_2.json: the document is not an array"));
    EXPECT_EQ(parseErrors(), 0);
}

TEST_F(LevelRecord, MalformedElementsAreSkippedOneByOne) {
    BUBBLEConfigration* r = BUBBLEConfigration::createInstance(7);
    // Only "totaltime" = -7 is well formed; everything else is skipped and logged.
    expectScalars(*r, {0, 0, 0, 0, 0, 0, -7, 0});
    for (const char* problem :
         {"element 0 has no \"key\"", "element 1 has no \"key\"", "element 2 is not an object",
          "element 3: \"gamemode\" is not text", "\"totalrows\" is not a 32-bit integer",
          "\"totalhearts\" is not a 32-bit integer", "\"totalscore\" is not a 32-bit integer",
          "\"totalshoots\" has no \"keyvalue\"", "\"totalbirds\" is not a 32-bit integer"})
        EXPECT_TRUE(logged(problem)) << problem;
    // The row with a missing and a non-text column keeps its ten places; the non-object
    // row is ten empty cells, so the blue row stays row 2.
    ASSERT_EQ(r->paopaoNames.size(), 30u);
    // Column 3 is empty while column 4 is still red: a bad column fills its own place, so later
    // ones don't shift left.
    EXPECT_EQ(r->getPaoPaoType(2), red);
    EXPECT_EQ(r->getPaoPaoType(3), empty);
    EXPECT_EQ(r->getPaoPaoType(4), red);
    EXPECT_EQ(r->getPaoPaoType(9), empty);
    for (int k = 10; k < 20; ++k) EXPECT_EQ(r->getPaoPaoType(k), empty) << k;
    for (int k = 20; k < 30; ++k) EXPECT_EQ(r->getPaoPaoType(k), blue) << k;
    EXPECT_EQ(linesWith("row 1 is not an object; ten empty cells"), 1);
    EXPECT_EQ(parseErrors(), 0);
}

TEST_F(LevelRecord, SingletonLifetime) {
    BUBBLEConfigration* shared = BUBBLEConfigration::sharedInstance();  // none yet: level 1
    EXPECT_EQ(shared->totalRows, 5);
    EXPECT_EQ(BUBBLEConfigration::sharedInstance(), shared);
    // Level 1's 20 names are not carried over; appending would have given 50.
    BUBBLEConfigration* next = BUBBLEConfigration::createInstance(3);
    EXPECT_EQ(BUBBLEConfigration::_currInstance, next);
    EXPECT_EQ(next->paopaoNames.size(), 30u);  // a fresh record, not appended
    BUBBLEConfigration::deleteInstance();
    EXPECT_EQ(BUBBLEConfigration::_currInstance, nullptr);
}

}  // namespace
