// A fresh engine and game for each test of the shell, persistence and level groups: the
// game's fixture assets (tests/fixtures/game/assets) over the shared engine fixture, and
// everything the game keeps in statics reset on both sides of a test so that tests do
// not leak into each other.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/BUBBLEGlobalSchedule.h"
#include "app/Bubble.h"
#include "app/GameStatics.h"
#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "pond/pond.h"
#include "screens/BUBBLELayerSelectMainMap.h"
#include "support/engine_fixture.h"

namespace shell_test {

using test_support::kClockStart;

inline std::string fixtureAssets() {
    return std::string(BUBBLE_FIXTURES_DIR) + "/game/assets";
}

class GameTest : public test_support::EngineTest {
protected:
    void SetUp() override {
        resetGameStatics();
        ASSERT_NO_FATAL_FAILURE(startEngine(fixtureAssets(), "bubble-game-test"));
    }

    void TearDown() override {
        resetGameStatics();
        stopEngine();
    }

    // The saved times and lives a launch starts from, written straight into the store.
    static void seedSaved(int32_t pauseTime, int32_t resumeTime, int lives) {
        pond::UserDefault& store = pond::UserDefault::shared();
        store.setStringForKey("PAUSE_TIME", std::to_string(pauseTime));
        store.setStringForKey("RESUME_TIME", std::to_string(resumeTime));
        store.setIntegerForKey("LIFE_COUNT", lives);
    }
};

}  // namespace shell_test
