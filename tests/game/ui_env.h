// A fresh engine and game for tests of the play widgets and result screens: the shipped
// assets (so positions follow the real picture sizes), a chosen frame size over the
// 480 x 800 design area, and a running scene to put widgets on.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "bridge/HostClasses.h"
#include "persistence/BUBBLEData.h"
#include "pond/hostcall.h"
#include "pond/pond.h"
#include "support/engine_fixture.h"

namespace ui_test {

class UiTest : public test_support::EngineTest {
protected:
    void SetUp() override {
        resetStatics();
        ASSERT_NO_FATAL_FAILURE(startEngine(BUBBLE_ASSETS_DIR, "bubble-ui-test"));
        useFrame(480, 800);
        // A fresh host-call recorder whose first network always has an interstitial.
        pond::setHostCalls(nullptr);
        pond::hostCallRecorder()->setAnswer(host_classes::kAdControlAdmob, "HasInterstitial", true);
        scene_ = pond::Scene::create();
        pond::Director::getInstance()->runWithScene(scene_.get());
    }

    void TearDown() override {
        scene_ = nullptr;
        pond::Director::destroyInstance();  // screens go before the statics they use
        resetStatics();
        stopEngine();
    }

    static void resetStatics() { resetGameStatics(); }

    static void seconds(double s) { frames(int(s * 60.0 + 0.5)); }

    pond::Scene* scene() const { return scene_.get(); }

    pond::RefPtr<pond::Scene> scene_;
};

// The path of a sprite's texture ("" when it has none).
inline std::string texturePath(const pond::Node* node) {
    auto* sprite = dynamic_cast<const pond::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->path() : std::string();
}

// The sound files asked for since the last call.
inline std::vector<std::string> takeSounds() {
    std::vector<std::string> paths;
    for (const pond::PlayedSound& s : pond::AudioEngine::shared().takePlayedEffects())
        paths.push_back(s.path);
    return paths;
}

// How many interstitials reached the host since the last call.
inline int takeInterstitials() {
    int n = 0;
    for (const pond::RecordedHostCall& c : pond::hostCallRecorder()->takeNewCalls())
        if (c.method == "ShowIntersititial") ++n;
    return n;
}

constexpr const char* kClick = "sound/android/buttom.ogg";

}  // namespace ui_test
