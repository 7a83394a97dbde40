#include "pond/director.h"

#include <atomic>

#include "core/internal.h"
#include "pond/log.h"
#include "pond/scene.h"
#include "pond/view.h"

namespace pond {
namespace {
// Created and destroyed on the game thread; atomic because the host's callback
// threads read it to reach the scheduler's hand-over queue.
std::atomic<Director*> g_director{nullptr};
}  // namespace

Director* priv::currentDirector() {
    return g_director.load(std::memory_order_acquire);
}

Director* Director::getInstance() {
    Director* d = g_director.load(std::memory_order_acquire);
    if (!d) {
        d = new Director();
        g_director.store(d, std::memory_order_release);
    }
    return d;
}

void Director::destroyInstance() {
    Director* d = g_director.load(std::memory_order_acquire);
    if (!d) return;
    // The pointer stays valid during teardown so that node destructors unregister
    // from this director's scheduler and action manager.
    delete d;
    g_director.store(nullptr, std::memory_order_release);
}

Director::Director() = default;

Director::~Director() {
    purge();
    view_.reset();
}

void Director::purge() {
    input_.reset();
    next_.reset();
    if (running_) {
        RefPtr<Scene> outgoing = std::move(running_);
        if (outgoing->isRunning()) outgoing->onExit();
        outgoing->cleanup();
    }
    actions_.removeAllActions();
    // Game-wide timers too. Done here rather than by the members' destructors: a
    // callback may hold the last reference to a node, whose destructor unregisters
    // from the scheduler and the action manager, which must both still exist.
    scheduler_.unscheduleAll();
    // Objects released by the pool may release more; a few rounds settle it.
    for (int i = 0; i < 16 && AutoreleasePool::shared().size() > 0; ++i) AutoreleasePool::shared().drain();
}

void Director::setView(View* view) {
    view_ = view;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene");
        return;
    }
    if (running_) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    input_.reset();
    running_ = scene;
    ended_ = endRequested_ = false;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene");
        return;
    }
    if (scene == running_.get()) {
        log("Director::replaceScene: the scene is already running");
        next_.reset();
        return;
    }
    next_ = scene;  // the last request of a frame wins
}

void Director::setNextScene() {
    RefPtr<Scene> incoming = std::move(next_);
    RefPtr<Scene> outgoing = std::move(running_);
    // Touches taken on the old scene end nowhere.
    input_.reset();
    running_ = incoming;
    if (outgoing) {
        if (outgoing->isRunning()) outgoing->onExit();
        outgoing->cleanup();
        // Released here, so its objects' destructors run while the incoming scene
        // already exists (it was built by the caller of replaceScene) but before it enters.
        outgoing.reset();
    }
    if (running_ == incoming) incoming->onEnter();
}

void Director::pause() {
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}
void Director::stopAnimation() {
    animating_ = false;
}
void Director::startAnimation() {
    animating_ = true;
}

void Director::end() {
    endRequested_ = true;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size(480, 800);
}
Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2(0, 0);
}
Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size(480, 800);
}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer ? renderer : &nullRenderer_;
}

void Director::mainLoop(float dt) {
    if (ended_) return;
    if (endRequested_) {
        // Honoured even while the animation is stopped, so a host waiting for
        // hasEnded() is never left hanging.
        purge();
        ended_ = true;
        return;
    }
    if (!animating_) return;
    scheduler_.runQueuedFunctions();
    if (!paused_) {
        actions_.update(dt);
        scheduler_.update(dt);
    }
    if (next_) setNextScene();
    renderer_->beginFrame();
    if (running_) running_->visit(*renderer_, AffineTransform::identity(), 255);
    renderer_->endFrame();
    ++frames_;
    AutoreleasePool::shared().drain();
}

}  // namespace pond
