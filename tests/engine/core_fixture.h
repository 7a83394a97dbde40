// Shared set-up for the engine-core tests: a fresh director with a 480 x 800 view per
// test, frames of exactly 1/60 s, and small helpers to observe what happened when.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pond/pond.h"

namespace coretest {

constexpr float kDt = 1.0f / 60.0f;

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        pond::Director::destroyInstance();
        pond::AutoreleasePool::shared().drain();
        liveAtStart_ = pond::Ref::liveCount();
        director = pond::Director::getInstance();
        pond::View* view = pond::View::create("test");
        view->setFrameSize(pond::Size(480, 800));
        view->setDesignResolutionSize(480, 800, pond::ResolutionPolicy::ExactFit);
        director->setView(view);
    }

    void TearDown() override {
        pond::Director::destroyInstance();
        pond::AutoreleasePool::shared().drain();
    }

    // Runs n frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) director->mainLoop(kDt);
    }

    // The number of the frame being run, counting the first mainLoop as frame 1
    // (inside a callback) or the last frame run (between frames).
    int frameNow() const { return int(director->getTotalFrames()) + 1; }
    int framesDone() const { return int(director->getTotalFrames()); }

    // A scene that is already running, to put nodes on.
    pond::Scene* runScene() {
        pond::Scene* scene = pond::Scene::create();
        director->runWithScene(scene);
        return scene;
    }

    long liveAtStart_ = 0;
    pond::Director* director = nullptr;
};

// A renderer that remembers every quad it was given.
class RecordingRenderer : public pond::Renderer {
public:
    struct Call {
        pond::Texture* texture;
        std::vector<pond::Vertex> vertices;
    };
    std::vector<Call> calls;
    int frames = 0;
    void beginFrame() override {
        calls.clear();
        triangles_ = 0;
    }
    void drawTriangles(pond::Texture* texture, const pond::Vertex* v, int n, const int*,
                       int indexCount) override {
        calls.push_back({texture, std::vector<pond::Vertex>(v, v + n)});
        triangles_ += indexCount / 3;
    }
    void endFrame() override { ++frames; }
};

}  // namespace coretest
