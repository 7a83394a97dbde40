/*
 * Swaps process-wide engine state for controlled parts around a test body and puts it back
 * afterwards. startEngine comes first; then useFrame gives the director a view and frames drives
 * its main loop. Lines the engine logs in between collect in logLines_, which logged searches by
 * substring.
 */
#include "support/engine_fixture.h"

#include "pond/pond.h"

namespace test_support {

void EngineTest::startEngine(const std::string& assetsDir, const std::string& dirPrefix) {
    dir_ = std::make_unique<TempDir>(dirPrefix);
    ASSERT_TRUE(dir_->ok()) << "no temporary directory for " << dirPrefix;
    dataDir_ = dir_->path();
    pond::Director::destroyInstance();
    pond::useVirtualClock(kClockStart);
    pond::setDeviceLanguage("en");
    pond::FileUtils::shared().setSearchPaths({assetsDir});
    pond::FileUtils::shared().setWritablePath(dataDir_ + "/");
    // storeFile() is built from dataDir_, so the directory must be set by now.
    ASSERT_TRUE(pond::UserDefault::shared().open(storeFile()));
    pond::AudioEngine::shared().setBackend(pond::createRecordingAudioBackend());
    video_ = pond::createNullBackend();
    // The callback holds `this`, so stopEngine has to clear it before the fixture is destroyed.
    pond::setLogCapture([this](const std::string& line) { logLines_.push_back(line); });
    pond::setLogQuiet(true);
}

void EngineTest::stopEngine() {
    pond::Director::destroyInstance();
    video_.reset();
    pond::TextureCache::shared().removeAll();
    pond::setLogCapture(nullptr);
    pond::setLogQuiet(false);
    pond::UserDefault::shared().close();
    pond::useRealClock();
    pond::setDeviceLanguage("");
    // Goes last because the store lies inside this directory and is closed first.
    dir_.reset();
}

void EngineTest::useFrame(float width, float height) {
    pond::View::setPlatformFrameSize(pond::Size(width, height));
    pond::View* view = pond::View::create("test");
    view->setFrameSize(pond::Size(width, height));
    view->setDesignResolutionSize(480, 800, pond::ResolutionPolicy::ExactFit);
    pond::Director::getInstance()->setView(view);
}

void EngineTest::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves before the loop runs, so the first frame already sees the advanced time.
        pond::advanceVirtualClockFrames(1);
        pond::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
}

bool EngineTest::logged(const std::string& text) const {
    for (const std::string& line : logLines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace test_support
