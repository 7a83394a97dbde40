// A fresh engine for board tests: the board's tiny fixture assets (flat pictures at the
// real paths, a digits font, a few levels), a store in a temporary directory, a virtual
// clock, the null video backend (textures know their sizes) and a running scene that
// nodes can be added to so that their actions run.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Bubble.h"
#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEResManage.h"
#include "pond/backend.h"
#include "pond/pond.h"
#include "screens/BUBBLELayerSelectMainMap.h"

namespace board_test {

inline std::string boardAssets() { return std::string(BUBBLE_FIXTURES_DIR) + "/board/assets"; }

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        char dirTemplate[] = "/tmp/bubble-board-test-XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate), nullptr);
        dataDir_ = dirTemplate;
        resetStatics();
        pond::Director::destroyInstance();
        pond::useVirtualClock(1700000000);
        pond::setDeviceLanguage("en");
        pond::FileUtils::shared().setSearchPaths({boardAssets()});
        pond::FileUtils::shared().setWritablePath(dataDir_ + "/");
        ASSERT_TRUE(pond::UserDefault::shared().open(dataDir_ + "/UserDefault.sqlite"));
        pond::AudioEngine::shared().setBackend(pond::createRecordingAudioBackend());
        video_ = pond::createNullBackend();
        pond::setLogCapture([this](const std::string& line) { logLines_.push_back(line); });
        pond::setLogQuiet(true);
        useFrame(480, 800);
        scene_ = pond::Scene::create();
        pond::Director::getInstance()->runWithScene(scene_.get());
        srand48(12345);
    }

    void TearDown() override {
        scene_ = nullptr;
        pond::Director::destroyInstance();
        resetStatics();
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

    static void resetStatics() {
        Bubble::appEnd();
        BUBBLEConfigration::deleteInstance();
        BUBBLEResManage::deleteInstance();
        BUBBLELayerSelectMainMap::isScaleX = false;
        BUBBLELayerSelectMainMap::scale = 1.0f;
        BUBBLELayerSelectMainMap::scaleBg = 0.0f;
    }

    void useFrame(float width, float height) {
        pond::View::setPlatformFrameSize(pond::Size(width, height));
        pond::View* view = pond::View::create("test");
        view->setFrameSize(pond::Size(width, height));
        view->setDesignResolutionSize(480, 800, pond::ResolutionPolicy::ExactFit);
        pond::Director::getInstance()->setView(view);
    }

    // n frames of 1/60 s with the virtual clock, as the hosts run them.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            pond::advanceVirtualClock(1.0 / 60.0);
            pond::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }
    static void seconds(double s) { frames(int(s * 60.0 + 0.5)); }

    bool logged(const std::string& text) const {
        for (const std::string& line : logLines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    pond::Scene* scene() const { return scene_.get(); }

    std::string dataDir_;
    std::unique_ptr<pond::VideoBackend> video_;
    std::vector<std::string> logLines_;
    pond::RefPtr<pond::Scene> scene_;
};

}  // namespace board_test
