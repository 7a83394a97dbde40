// A fresh engine for tests that run game code in-process: the search path over a set of
// fixture assets, a user-defaults store and the writable path in a temporary directory, a
// virtual wall clock, English as the device language, the recording audio backend, the
// null video backend (textures know their sizes, nothing is drawn) and the engine's log
// captured and kept quiet. The game's own statics are each test group's business: reset
// them before startEngine and before stopEngine.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pond/backend.h"
#include "support/files.h"

namespace test_support {

constexpr int64_t kClockStart = 1700000000;  // the virtual wall clock when a test starts

class EngineTest : public ::testing::Test {
protected:
    // From SetUp, inside ASSERT_NO_FATAL_FAILURE: a fresh director and all of the above.
    void startEngine(const std::string& assetsDir, const std::string& dirPrefix);
    // From TearDown: the director destroyed, the backends and the store closed, the
    // clock, the language and the log back to normal, the directory removed.
    void stopEngine();

    std::string storeFile() const { return dataDir_ + "/UserDefault.sqlite"; }
    // Installs a view of the given frame size over the 480 x 800 design area, as the host does.
    void useFrame(float width, float height);
    // Runs n frames of 1/60 s, moving the virtual clock as the hosts do.
    static void frames(int n);
    // Whether some captured log line contains `text`.
    bool logged(const std::string& text) const;

    std::string dataDir_;
    std::vector<std::string> logLines_;

private:
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<pond::VideoBackend> video_;
};

}  // namespace test_support
