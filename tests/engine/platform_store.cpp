// The save store: typed round trips, defaults, durability across SIGKILL, damaged and
// foreign files set aside, two processes on one file, and a directory where nothing
// can be saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pond/files.h"
#include "pond/log.h"
#include "pond/store.h"
#include "support/files.h"

namespace {

using test_support::exists;
using test_support::readFile;
using test_support::writeFile;

// Files in dir whose names start with prefix.
std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    std::string cmd = "ls -1 '" + dir + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    char line[4096];
    while (p && fgets(line, sizeof line, p)) {
        std::string name(line);
        if (!name.empty() && name.back() == '\n') name.pop_back();
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    if (p) pclose(p);
    return out;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.ok());
        dir = tmp.path() + "/";
        file = dir + "UserDefault.sqlite";
        pond::setLogCapture([this](const std::string& line) { logs.push_back(line); });
        pond::setLogQuiet(true);
    }
    void TearDown() override {
        store().close();
        pond::setLogCapture(nullptr);
        pond::setLogQuiet(false);
    }
    static pond::UserDefault& store() { return pond::UserDefault::shared(); }
    int logsContaining(const std::string& needle) const {
        int n = 0;
        for (const auto& l : logs) n += l.find(needle) != std::string::npos;
        return n;
    }

    test_support::TempDir tmp{"pond-store"};
    std::string dir, file;
    std::vector<std::string> logs;
};

TEST_F(StoreTest, EveryTypeSurvivesReopening) {
    ASSERT_TRUE(store().open(file));
    const std::string nasty = "it's \"quoted\"; DROP TABLE pond_defaults; -- \xe4\xb8\xad";
    const std::string withNul("a\0b", 3);
    store().setBoolForKey("bool.true", true);
    store().setBoolForKey("bool.false", false);
    store().setIntegerForKey("int.max", INT_MAX);
    store().setIntegerForKey("int.min", INT_MIN);
    store().setFloatForKey("float", 0.1f);
    store().setFloatForKey("float.tiny", FLT_MIN);
    store().setDoubleForKey("double", 0.1);
    store().setDoubleForKey("double.big", 1.7976931348623157e308);
    store().setStringForKey("string", nasty);
    store().setStringForKey("string.empty", "");
    store().setStringForKey(nasty, "key with SQL in it");
    store().setStringForKey(withNul, withNul);
    store().close();

    ASSERT_TRUE(store().open(file));
    EXPECT_TRUE(store().getBoolForKey("bool.true", false));
    EXPECT_FALSE(store().getBoolForKey("bool.false", true));
    EXPECT_EQ(store().getIntegerForKey("int.max"), INT_MAX);
    EXPECT_EQ(store().getIntegerForKey("int.min"), INT_MIN);
    EXPECT_EQ(store().getFloatForKey("float"), 0.1f);
    EXPECT_EQ(store().getFloatForKey("float.tiny"), FLT_MIN);
    EXPECT_EQ(store().getDoubleForKey("double"), 0.1);
    EXPECT_EQ(store().getDoubleForKey("double.big"), 1.7976931348623157e308);
    EXPECT_EQ(store().getStringForKey("string"), nasty);
    EXPECT_EQ(store().getStringForKey("string.empty", "default"), "");
    EXPECT_EQ(store().getStringForKey(nasty), "key with SQL in it");
    EXPECT_EQ(store().getStringForKey(withNul), withNul);
    EXPECT_EQ(store().getStringForKey(std::string("a")), "");  // the NUL is part of the key
    EXPECT_EQ(store().allEntries().size(), 12u);
}

TEST_F(StoreTest, MissingAndMismatchedValuesGiveTheDefault) {
    ASSERT_TRUE(store().open(file));
    EXPECT_EQ(store().getIntegerForKey("missing", 42), 42);
    EXPECT_EQ(store().getStringForKey("missing", "d"), "d");
    EXPECT_TRUE(store().getBoolForKey("missing", true));

    store().setStringForKey("word", "abc");
    EXPECT_EQ(store().getIntegerForKey("word", 7), 7);
    EXPECT_EQ(store().getDoubleForKey("word", 2.5), 2.5);
    EXPECT_FALSE(store().getBoolForKey("word", false));
    store().setStringForKey("huge", "99999999999");
    EXPECT_EQ(store().getIntegerForKey("huge", -1), -1);  // beyond int: not wrapped
    store().setStringForKey("numeric", "12");
    EXPECT_EQ(store().getIntegerForKey("numeric"), 12);  // text that is a number reads as one

    // A key written again with another type takes the new type; deleting forgets it.
    store().setIntegerForKey("k", 5);
    store().setStringForKey("k", "five");
    auto entries = store().allEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "huge");
    EXPECT_EQ(entries[1].key, "k");
    EXPECT_EQ(entries[1].type, pond::UserDefault::Type::String);
    EXPECT_EQ(entries[1].text, "five");
    store().deleteValueForKey("k");
    EXPECT_EQ(store().getStringForKey("k", "gone"), "gone");
}

// The child writes and is killed the moment the call returns: no close, no exit
// handlers, no checkpoint. The value must still be there.
TEST_F(StoreTest, AWriteSurvivesSigkillRightAfterItReturns) {
    for (int round = 0; round < 3; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            pond::UserDefault::shared().open(file);
            pond::UserDefault::shared().setIntegerForKey("gold", 1000 + round);
            pond::UserDefault::shared().setStringForKey("last", "round " + std::to_string(round));
            raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL);

        ASSERT_TRUE(store().open(file));
        EXPECT_EQ(store().getIntegerForKey("gold"), 1000 + round);
        EXPECT_EQ(store().getStringForKey("last"), "round " + std::to_string(round));
        EXPECT_TRUE(store().setAsidePath().empty());
        store().close();
    }
}

// The values a store was left holding, by key.
using Values = std::map<std::string, std::string>;

// What each damaged case leaves on disk before the store opens it, and the values it
// held before the damage (empty when none were ours).
struct Damage {
    const char* name;
    Values (*make)(const std::string& file);
    bool keepsAll;  // every value can still be read from what is left
};

Values garbage(const std::string& file) {
    writeFile(file, std::string(5000, 'x'));
    writeFile(file + "-wal", "not a wal");
    writeFile(file + "-shm", "not a shm");
    return {};
}

Values foreignDatabase(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return {};
}

Values manyKeys(const std::string& file, char fill) {
    pond::UserDefault& s = pond::UserDefault::shared();
    s.open(file);
    Values values;
    for (int i = 0; i < 400; ++i) {
        const std::string key = "key" + std::to_string(i);
        values[key] = std::string(200, fill ? fill : char('a' + i % 26));
        s.setStringForKey(key, values[key]);
    }
    s.close();
    return values;
}

Values truncatedStore(const std::string& file) {
    Values values = manyKeys(file, 0);
    std::string bytes = readFile(file);
    writeFile(file, bytes.substr(0, bytes.size() / 2));
    return values;
}

Values badPageInStore(const std::string& file) {
    Values values = manyKeys(file, 'v');
    std::string bytes = readFile(file);
    // Scribble over the second page (a b-tree page of the table).
    for (std::size_t i = 4096; i < 4096 + 600 && i < bytes.size(); ++i) bytes[i] = char(0xA5);
    writeFile(file, bytes);
    return values;
}

// A small store as the game leaves it, written in this order, closed (so all of it is
// in the file): three pages of 4096 bytes, the schema, the table, the key index, with
// the cell of the first key written at the very end of the index page.
Values gameStore(const std::string& file) {
    pond::UserDefault& s = pond::UserDefault::shared();
    s.open(file);
    s.setIntegerForKey("LIFE_COUNT", 3);
    s.setIntegerForKey("GOLD", 2500);
    s.setIntegerForKey("LEVEL", 7);
    s.setStringForKey("PAUSE_TIME", "1800000000");
    s.setBoolForKey("IS_SOUND_ON", false);
    s.close();
    return {{"LIFE_COUNT", "3"},
            {"GOLD", "2500"},
            {"LEVEL", "7"},
            {"PAUSE_TIME", "1800000000"},
            {"IS_SOUND_ON", "false"}};
}

// What SQLite itself reads from a file: quick_check's answer, the value found through
// the key index, and every key listed in key order.
struct RawView {
    std::string quickCheck, value;
    std::vector<std::string> keys;
};

RawView rawView(const std::string& file, const std::string& key) {
    RawView v;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    auto each = [db](const std::string& sql, const std::function<void(sqlite3_stmt*)>& fn) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
        while (s && sqlite3_step(s) == SQLITE_ROW) fn(s);
        sqlite3_finalize(s);
    };
    auto text = [](sqlite3_stmt* s) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                           size_t(sqlite3_column_bytes(s, 0)));
    };
    each("PRAGMA quick_check", [&](sqlite3_stmt* s) { v.quickCheck = text(s); });
    each("SELECT value FROM pond_defaults WHERE key = '" + key + "'",
         [&](sqlite3_stmt* s) { v.value = text(s); });
    each("SELECT key FROM pond_defaults ORDER BY key", [&](sqlite3_stmt* s) { v.keys.push_back(text(s)); });
    sqlite3_close(db);
    return v;
}

// The game store cut by its last byte: SQLite reads the missing byte as zero, so the
// first key's index entry names another key. quick_check passes; a lookup of lives
// finds nothing (the game would read its default, 20) and a listing shows a key that
// was never written.
Values cutByOneByte(const std::string& file) {
    Values values = gameStore(file);
    std::string bytes = readFile(file);
    EXPECT_EQ(bytes.size(), 3u * 4096u);
    writeFile(file, bytes.substr(0, bytes.size() - 1));
    RawView raw = rawView(file, "LIFE_COUNT");
    EXPECT_EQ(raw.quickCheck, "ok");
    EXPECT_EQ(raw.value, "") << "the fixture no longer shows a lost value";
    EXPECT_EQ(std::count(raw.keys.begin(), raw.keys.end(), std::string("LIFE_COUN\0", 10)), 1)
        << "the fixture no longer shows a ghost key";
    return values;
}

// One letter of a key changed in the key index only: the rows are intact, a lookup of
// the key misses and a listing shows the changed key.
Values damagedIndex(const std::string& file) {
    Values values = gameStore(file);
    std::string bytes = readFile(file);
    const std::size_t at = bytes.find("GOLD", 2 * 4096);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) bytes[at + 3] = 'F';
    writeFile(file, bytes);
    RawView raw = rawView(file, "GOLD");
    EXPECT_EQ(raw.quickCheck, "ok");
    EXPECT_EQ(raw.value, "");
    EXPECT_EQ(std::count(raw.keys.begin(), raw.keys.end(), "GOLF"), 1);
    return values;
}

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<Damage> {};

// The damaged file is kept as found, one line says where it went, and the fresh store
// holds only values that were written, each as it was written.
TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreKeepsWhatCanBeRead) {
    const Values written = GetParam().make(file);
    store().close();
    const std::string before = readFile(file);
    const bool hadWal = exists(file + "-wal");
    logs.clear();

    EXPECT_TRUE(store().open(file));
    const std::string aside = store().setAsidePath();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(aside.rfind(file + ".damaged-", 0), 0u) << aside;
    EXPECT_TRUE(readFile(aside) == before) << "the damaged file is kept byte for byte";
    if (hadWal) {
        EXPECT_TRUE(exists(aside + "-wal"));
    }
    EXPECT_EQ(logsContaining(aside), 1) << "one line says where it went";
    for (const auto& name : filesStartingWith(dir, "UserDefault"))
        EXPECT_EQ(name.find("salvage"), std::string::npos) << "a working copy was left: " << name;

    EXPECT_TRUE(store().isPersistent());
    const auto kept = store().allEntries();
    for (const auto& e : kept) {
        auto it = written.find(e.key);
        EXPECT_TRUE(it != written.end() && it->second == e.text) << "not written as such: " << e.key;
    }
    if (GetParam().keepsAll) {
        EXPECT_EQ(kept.size(), written.size());
    }
    if (written.count("LIFE_COUNT")) {
        EXPECT_EQ(store().getIntegerForKey("LIFE_COUNT", 20), 3);
        EXPECT_EQ(store().getIntegerForKey("GOLD", 1000), 2500);
    }

    // The fresh store works and is persistent.
    store().setIntegerForKey("level", 3);
    store().close();
    ASSERT_TRUE(store().open(file));
    EXPECT_EQ(store().getIntegerForKey("level"), 3);
    EXPECT_TRUE(store().setAsidePath().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreTest,
    ::testing::Values(Damage{"garbage", garbage, true}, Damage{"foreign", foreignDatabase, true},
                      Damage{"truncated", truncatedStore, false}, Damage{"badPage", badPageInStore, false},
                      Damage{"cutByOneByte", cutByOneByte, true}, Damage{"damagedIndex", damagedIndex, true}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The file passed its checks at open and is damaged while the store is in use (another
// process writes to it, so the store reads the damaged page afresh): the read that
// meets the damage sets the file aside and still answers from what could be read.
TEST_F(StoreTest, DamageMetByAReadSetsTheFileAsideAndKeepsTheValues) {
    gameStore(file);
    ASSERT_TRUE(store().open(file));
    EXPECT_EQ(store().getIntegerForKey("GOLD"), 2500);
    std::string bytes = readFile(file);
    ASSERT_EQ(bytes.size(), 3u * 4096u);
    std::fill(bytes.begin() + 2 * 4096, bytes.end(), char(0xA5));  // the key index
    writeFile(file, bytes);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA user_version=7", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    logs.clear();

    EXPECT_EQ(store().getIntegerForKey("LIFE_COUNT", 20), 3);
    EXPECT_EQ(logsContaining("damage found while reading 'LIFE_COUNT'"), 1);
    EXPECT_FALSE(store().setAsidePath().empty());
    EXPECT_TRUE(store().isPersistent());
    EXPECT_EQ(store().allEntries().size(), 5u);
    store().setIntegerForKey("GOLD", 2400);
    store().close();
    ASSERT_TRUE(store().open(file));
    EXPECT_EQ(store().getIntegerForKey("GOLD"), 2400);
    EXPECT_EQ(store().getIntegerForKey("LEVEL"), 7);
}

// Things at the store's path that SQLite cannot write (or must not be handed): the run
// gets the saved values in memory, a write reads back, one line names the file, and
// what is on disk is left as it was.
TEST_F(StoreTest, WhatCannotBeOpenedForWritingGivesAMemoryStoreWithTheSavedValues) {
    struct Case {
        const char* name;
        std::function<Values()> make;
        std::function<bool()> unchanged;
    };
    std::string header;
    const std::vector<Case> cases = {
        // Bytes 18 and 19: the file format versions to write and to read. A write
        // version past 2 lets this SQLite only read the file, which it finds once it
        // has read the header (after the file has opened for writing).
        {"read-only format",
         [&] {
             Values v = gameStore(file);
             std::string bytes = readFile(file);
             bytes[18] = 3;
             writeFile(file, bytes);
             header = bytes;
             return v;
         },
         [&] { return readFile(file) == header; }},
        {"directory as its -wal",
         [&] {
             Values v = gameStore(file);
             ::mkdir((file + "-wal").c_str(), 0700);
             header = readFile(file);
             return v;
         },
         [&] {
             struct stat st;
             return readFile(file) == header && ::stat((file + "-wal").c_str(), &st) == 0 &&
                    S_ISDIR(st.st_mode);
         }},
        // Reading a FIFO blocks until someone writes to it: start-up would hang.
        {"FIFO",
         [&] {
             ::mkfifo(file.c_str(), 0600);
             return Values{};
         },
         [&] {
             struct stat st;
             return ::lstat(file.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* suffix : {"", "-wal", "-shm"})
            std::system(("rm -rf '" + file + suffix + "'").c_str());
        const Values saved = c.make();
        logs.clear();
        alarm(60);  // a hang fails the test instead of stalling the suite
        EXPECT_FALSE(store().open(file));
        alarm(0);
        EXPECT_FALSE(store().isPersistent());
        EXPECT_TRUE(store().setAsidePath().empty());
        for (const auto& [key, value] : saved) EXPECT_EQ(store().getStringForKey(key), value) << key;
        EXPECT_EQ(store().allEntries().size(), saved.size());
        store().setIntegerForKey("LIFE_COUNT", 2);
        EXPECT_EQ(store().getIntegerForKey("LIFE_COUNT"), 2);
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(file), std::string::npos) << logs[0];
        EXPECT_NE(logs[0].find(saved.empty() ? "cannot open" : "values are used in memory"),
                  std::string::npos)
            << logs[0];
        store().close();
        EXPECT_TRUE(c.unchanged());
        EXPECT_TRUE(filesStartingWith(dir, "UserDefault.sqlite.damaged").empty());
    }
}

TEST_F(StoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    for (int i = 0; i < 3; ++i) {
        writeFile(file, "garbage number " + std::to_string(i) + std::string(600, '#'));
        ASSERT_TRUE(store().open(file));
        store().close();
    }
    auto aside = filesStartingWith(dir, "UserDefault.sqlite.damaged-");
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    for (const auto& name : aside) contents.push_back(readFile(dir + name).substr(0, 16));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], "garbage number 0");
    EXPECT_EQ(contents[2], "garbage number 2");
}

// Two processes start on a store that does not exist yet and write at the same time.
TEST_F(StoreTest, TwoProcessesShareOneStore) {
    constexpr int kKeys = 150;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(go[1]);
            char c;
            if (read(go[0], &c, 1) != 1) _exit(3);
            pond::setLogQuiet(false);
            pond::UserDefault& s = pond::UserDefault::shared();
            if (!s.open(file)) _exit(4);
            for (int i = 0; i < kKeys; ++i) {
                s.setIntegerForKey("p" + std::to_string(p) + ".k" + std::to_string(i), i);
                if (s.getIntegerForKey("p" + std::to_string(p) + ".k" + std::to_string(i), -1) != i) _exit(5);
            }
            _exit(s.setAsidePath().empty() ? 0 : 6);
        }
        children.push_back(pid);
    }
    close(go[0]);
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    close(go[1]);
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    ASSERT_TRUE(store().open(file));
    EXPECT_TRUE(store().setAsidePath().empty());
    EXPECT_EQ(store().allEntries().size(), size_t(2 * kKeys));
    EXPECT_EQ(store().getIntegerForKey("p1.k149", -1), 149);
    EXPECT_TRUE(filesStartingWith(dir, "UserDefault.sqlite.damaged").empty());
}

TEST_F(StoreTest, ADirectoryWhereNothingCanBeSavedGivesAMemoryStore) {
    writeFile(dir + "plainfile", "x");
    pond::FileUtils::shared().setWritablePath(dir + "plainfile/sub");
    store().close();  // the next use opens <writable>/UserDefault.sqlite
    logs.clear();
    store().setIntegerForKey("gold", 900);
    EXPECT_EQ(store().getIntegerForKey("gold"), 900) << "the run goes on with its values";
    EXPECT_FALSE(store().isPersistent());
    EXPECT_EQ(logs.size(), 1u) << "one line, not one per write";
    if (!logs.empty()) {
        EXPECT_NE(logs[0].find("plainfile/sub"), std::string::npos) << logs[0];
    }

    // Opening a file in a missing directory says so and falls back the same way.
    logs.clear();
    EXPECT_FALSE(store().open(dir + "missing/dir/store.sqlite"));
    EXPECT_EQ(logs.size(), 1u);
    store().setBoolForKey("sound", true);
    EXPECT_TRUE(store().getBoolForKey("sound"));
    pond::FileUtils::shared().setWritablePath("");
}

// Runs fn where file permissions hold: in a child as "nobody" when the tests run as
// root (root writes anywhere), else here. fn returns what went wrong ("" for nothing).
std::string asUnprivileged(const std::string& dir, const std::function<std::string()>& fn) {
    if (::geteuid() != 0) return fn();
    if (::chown(dir.c_str(), 65534, 65534) != 0) return "cannot hand the directory over";
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string failure = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? fn() : "cannot drop root";
        if (::write(fds[1], failure.data(), failure.size()) < 0) _exit(3);
        _exit(0);
    }
    ::close(fds[1]);
    std::string failure;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) failure.append(buf, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failure += " (child failed)";
    return failure;
}

// A store that cannot be written (the file or its directory read-only) is not reported
// as open: the run gets the saved values in memory, a write reads back, one log line
// says nothing is saved, and the file keeps what it had.
TEST_F(StoreTest, AStoreThatCannotBeWrittenGivesItsValuesInMemory) {
    struct Case {
        const char* name;
        bool dirReadOnly;  // else the file
    };
    for (Case c : {Case{"read-only file", false}, Case{"read-only directory", true}}) {
        SCOPED_TRACE(c.name);
        std::string failure = asUnprivileged(dir, [&]() -> std::string {
            const std::string weird("quote\"'\0nul", 10);
            if (!store().open(file)) return "cannot make the store";
            store().setIntegerForKey("gold", 900);
            store().setStringForKey(weird, std::string("v\0al", 4));
            store().close();
            const std::string locked = c.dirReadOnly ? dir : file;
            ::chmod(locked.c_str(), c.dirReadOnly ? 0555 : 0444);
            logs.clear();
            std::string why;
            if (store().open(file)) why += " reported as open;";
            if (store().isPersistent()) why += " reported as persistent;";
            if (store().getIntegerForKey("gold") != 900) why += " saved value not read;";
            if (store().getStringForKey(weird) != std::string("v\0al", 4)) why += " odd key not read;";
            store().setIntegerForKey("gold", 5);
            if (store().getIntegerForKey("gold") != 5) why += " write does not read back;";
            if (logs.size() != 1 || logs[0].find(file) == std::string::npos)
                why += " not one line naming the file;";
            store().close();
            ::chmod(locked.c_str(), c.dirReadOnly ? 0700 : 0600);
            if (!store().open(file) || store().getIntegerForKey("gold") != 900)
                why += " file changed or unwritable after;";
            store().setIntegerForKey("gold", 901);
            if (store().getIntegerForKey("gold") != 901) why += " not writable again;";
            store().deleteValueForKey("gold");
            store().close();
            return why;
        });
        EXPECT_EQ(failure, "");
        logs.clear();
    }
}

// Creating the store fails part way (here a file may not grow past one page, as on a
// full disk): the line says what failed, not what undoing it said.
TEST_F(StoreTest, AStoreThatCannotBeCreatedLogsWhy) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        store().open(file);
        std::string all;
        for (const auto& l : logs) all += l + "\n";
        if (::write(fds[1], all.data(), all.size()) < 0) _exit(3);
        _exit(0);
    }
    ::close(fds[1]);
    std::string lines;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) lines.append(buf, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(lines.find("cannot open '" + file + "'"), std::string::npos) << lines;
    EXPECT_TRUE(lines.find("disk is full") != std::string::npos ||
                lines.find("I/O error") != std::string::npos)
        << lines;
    EXPECT_EQ(lines.find("rollback"), std::string::npos) << lines;
}

TEST_F(StoreTest, TheDefaultStoreLivesInTheWritablePath) {
    pond::FileUtils::shared().setWritablePath(dir + "data");
    store().close();
    store().setIntegerForKey("x", 1);
    EXPECT_EQ(store().path(), dir + "data/UserDefault.sqlite");
    EXPECT_TRUE(exists(dir + "data/UserDefault.sqlite"));
    pond::FileUtils::shared().setWritablePath("");
}

}  // namespace
