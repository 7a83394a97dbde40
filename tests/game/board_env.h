// A fresh engine for board tests over the shared engine fixture: the board's tiny fixture
// assets (flat pictures at the real paths, a digits font, a few levels), a 480 x 800 view
// and a running scene that nodes can be added to so that their actions run.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app/Bubble.h"
#include "app/GameStatics.h"
#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEResManage.h"
#include "pond/pond.h"
#include "screens/BUBBLELayerSelectMainMap.h"
#include "support/engine_fixture.h"

namespace board_test {

inline std::string boardAssets() {
    return std::string(BUBBLE_FIXTURES_DIR) + "/board/assets";
}

class BoardTest : public test_support::EngineTest {
protected:
    void SetUp() override {
        resetStatics();
        ASSERT_NO_FATAL_FAILURE(startEngine(boardAssets(), "bubble-board-test"));
        useFrame(480, 800);
        scene_ = pond::Scene::create();
        pond::Director::getInstance()->runWithScene(scene_.get());
        srand48(12345);
    }

    void TearDown() override {
        scene_ = nullptr;
        pond::Director::destroyInstance();  // boards go before the statics they use
        resetStatics();
        stopEngine();
    }

    static void resetStatics() { resetGameStatics(); }

    static void seconds(double s) { frames(int(s * 60.0 + 0.5)); }

    pond::Scene* scene() const { return scene_.get(); }

    pond::RefPtr<pond::Scene> scene_;
};

}  // namespace board_test
