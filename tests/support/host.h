// The `bubble` host run as a child process, for the tests that drive it from outside.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"

namespace test_support {

// How one run of the host ended and what it printed.
struct HostRun {
    int status = -1;  // its exit status; -1 when it did not exit by itself (or never started)
    std::string out, err;
};

// Runs the host with `args` (no shell between) in directory `dir`, standard input from
// the file `input` (from /dev/null when empty). Its output passes through
// <dir>/stdout.txt and <dir>/stderr.txt.
HostRun runHost(const std::vector<std::string>& args, const std::string& dir, const std::string& input = "");

// An asset directory at `at`: the shipped pictures, sounds, fonts and texts (and the
// settings when asked) linked in, and `levels` as its level/ directory, linked or, for a
// test that changes the level files, copied.
void makeAssetsWithLevels(const std::string& at, const std::string& levels, bool copyLevels = false,
                          bool withSettings = false);

// `script` with every "dump NAME" line turned into "dump <dir>/NAME.json".
std::string dumpsInto(const std::string& script, const std::string& dir);

// The game run by the host on a script: a directory of the test's own, with data/ as the
// home of the host's save store, which the test may open in-process between runs.
class HostGameTest : public ::testing::Test {
protected:
    explicit HostGameTest(const std::string& dirPrefix) : tmp_(dirPrefix), dir_(tmp_.path()) {}
    void SetUp() override;
    void TearDown() override;  // the store closed again

    std::string store() const { return dir_ + "/data/UserDefault.sqlite"; }
    // Runs the host with `args` plus English, the data directory and `script` (written to
    // <dir>/script.txt); returns the exit status and keeps what was printed in output_.
    int runScript(std::vector<std::string> args, const std::string& script);

    TempDir tmp_;
    const std::string dir_;
    std::string output_;  // standard output, then standard error, of the last run
};

}  // namespace test_support
