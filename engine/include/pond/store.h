// The user-defaults store: typed values by string key, in SQLite under the writable
// path. Every write is durable when the call returns. A damaged or foreign file (found
// at open, or by a later read or write) is renamed aside (with its -wal/-shm), logged,
// and a fresh store is used, holding the values that could still be read from it. Two
// processes on one store are safe (SQLite locking with a busy timeout). Reads of a
// missing key, or of a value that does not parse as the asked type, give the default.
// A directory where no store can be made, a store that cannot be written, or something
// other than a regular file at its path gives one log line and an in-memory store for
// the run (with the saved values where they can be read). Keys only ever reach SQLite
// as bound parameters.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace pond {

class UserDefault {
public:
    static UserDefault& shared();  // opens <writable>/UserDefault.sqlite on first use
    // Opens (or reopens) the store at `file`. False when no store could be made there:
    // an in-memory store then serves the run (one log line; nothing survives the exit).
    bool open(const std::string& file);
    void close();                                      // the next use reopens <writable>/UserDefault.sqlite
    const std::string& path() const { return path_; }  // "" while in memory
    bool isPersistent() const;
    // The name a damaged file was moved to when this open set one aside, else "".
    const std::string& setAsidePath() const { return setAside_; }

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);
    void flush() {}  // writes are already durable

    // Every stored key with its value as text, sorted by key (dumps, tests).
    std::vector<std::pair<std::string, std::string>> allValues();

    enum class Type { Bool, Integer, Float, Double, String };
    struct Entry {
        std::string key;
        Type type = Type::String;
        std::string text;  // as allValues gives it
    };
    std::vector<Entry> allEntries();  // sorted by key, with the type last written

    ~UserDefault();
    struct Impl;

private:
    UserDefault();
    bool startAfresh(const std::string& file, const std::string& why);
    void fallBackToMemory(const std::string& file, const std::string& why);
    void recoverFromDamage(const std::string& what, const std::string& error);
    Impl* impl_;
    std::string path_;
    std::string setAside_;
};

}  // namespace pond
