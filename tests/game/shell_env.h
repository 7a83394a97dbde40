// A fresh engine and game for each test: the game's fixture assets, a store in a
// temporary directory, a virtual clock, the recording audio backend and the null video
// backend (textures know their sizes). Everything the game keeps in statics is reset
// on both sides of a test so that tests do not leak into each other.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BUBBLEGlobalSchedule.h"
#include "app/Bubble.h"
#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "pond/pond.h"
#include "pond/backend.h"
#include "screens/BUBBLELayerSelectMainMap.h"

namespace shell_test {

constexpr int64_t kClockStart = 1700000000;   // virtual wall clock at the start of each test

inline std::string fixtureAssets() { return std::string(BUBBLE_FIXTURES_DIR) + "/game/assets"; }

inline void resetGameStatics() {
    Bubble::appEnd();
    BUBBLEConfigration::deleteInstance();
    BUBBLEGlobalSchedule::stop();
    BUBBLELayerSelectMainMap::isScaleX = false;
    BUBBLELayerSelectMainMap::scale = 1.0f;
    BUBBLELayerSelectMainMap::scaleBg = 0.0f;
    BUBBLELayerSelectMainMap::_start = 0;
    BUBBLELayerSelectMainMap::_life = 5;
    BUBBLELayerSelectMainMap::remainTime = 0;
    BUBBLELayerSelectMainMap::updateLifeNum = false;
    BUBBLEData::isGetGold = false;
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        char dirTemplate[] = "/tmp/bubble-game-test-XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate), nullptr);
        dataDir_ = dirTemplate;
        resetGameStatics();
        pond::Director::destroyInstance();
        pond::useVirtualClock(kClockStart);
        pond::setDeviceLanguage("en");
        pond::FileUtils::shared().setSearchPaths({fixtureAssets()});
        pond::FileUtils::shared().setWritablePath(dataDir_ + "/");
        ASSERT_TRUE(pond::UserDefault::shared().open(storeFile()));
        pond::AudioEngine::shared().setBackend(pond::createRecordingAudioBackend());
        video_ = pond::createNullBackend();
        pond::setLogCapture([this](const std::string& line) { logLines_.push_back(line); });
        pond::setLogQuiet(true);
    }

    void TearDown() override {
        resetGameStatics();
        pond::Director::destroyInstance();
        video_.reset();
        pond::TextureCache::shared().removeAll();
        pond::setLogCapture(nullptr);
        pond::setLogQuiet(false);
        pond::UserDefault::shared().close();
        pond::useRealClock();
        pond::setDeviceLanguage("");
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    std::string storeFile() const { return dataDir_ + "/UserDefault.sqlite"; }

    // Installs a view of the given frame size, as the host does before launch.
    void useFrame(float width, float height) {
        pond::View::setPlatformFrameSize(pond::Size(width, height));
        pond::View* view = pond::View::create("test");
        view->setFrameSize(pond::Size(width, height));
        view->setDesignResolutionSize(480, 800, pond::ResolutionPolicy::ExactFit);
        pond::Director::getInstance()->setView(view);
    }

    // Runs n frames of 1/60 s, moving the virtual clock as the hosts do.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            pond::advanceVirtualClock(1.0 / 60.0);
            pond::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }

    bool logged(const std::string& text) const {
        for (const std::string& line : logLines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::string dataDir_;
    std::unique_ptr<pond::VideoBackend> video_;
    std::vector<std::string> logLines_;
};

}  // namespace shell_test
