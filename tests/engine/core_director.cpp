// The director: the order inside mainLoop, pause, stop/start, end, scene replacement
// and its destruction order, and leaks over many replacements.
#include "core_fixture.h"

using namespace pond;
using coretest::CoreTest;

namespace {

using Log = std::vector<std::string>;

// A scene that reports its life: built, entering, exiting, cleaned up, destroyed.
struct LoggedScene : Scene {
    Log* log = nullptr;
    std::string name;
    // The log is set only after creation, so nothing may enter, leave or destroy the scene before
    // this returns: each hook writes through the pointer without a check. The caller gets a scene
    // that only the autorelease pool holds until the director takes it.
    static LoggedScene* make(Log* log, const std::string& name) {
        auto* s = createWithInit<LoggedScene>();
        s->log = log;
        s->name = name;
        log->push_back(name + " built");
        return s;
    }
    // The base class runs first here and in the two hooks below, so a line in the log means that
    // the engine's part of that step is already done.
    void onEnter() override {
        Scene::onEnter();
        log->push_back(name + " enter");
    }
    void onExit() override {
        Scene::onExit();
        log->push_back(name + " exit");
    }
    void cleanup() override {
        Scene::cleanup();
        log->push_back(name + " cleanup");
    }
    ~LoggedScene() override { log->push_back(name + " destroyed"); }
};

// Reports only its destruction, and does so unchecked, so the log must be set before the node can
// be freed.
struct LoggedNode : Node {
    Log* log = nullptr;
    std::string name;
    ~LoggedNode() override { log->push_back(name + " destroyed"); }
};

// Writes one line per drawn frame, at its start. Triangles are ignored, so the content of a scene
// cannot add lines to the log.
struct DrawLogger : Renderer {
    Log* log = nullptr;
    void beginFrame() override { log->push_back("draw"); }
    void drawTriangles(Texture*, const Vertex*, int, const int*, int) override {}
    void endFrame() override {}
};

// Handed to the autorelease pool with no other owner, so its destructor marks the moment the pool
// is drained.
struct Dropped : Ref {
    Log* log;
    explicit Dropped(Log* l) : log(l) {}
    ~Dropped() override { log->push_back("pool drained"); }
};

// The log outlives the director (scenes still write to it at tear-down).
class DirectorTest : public CoreTest {
protected:
    // A member of the fixture, not a local of the test: gtest calls TearDown() after the body's
    // locals are gone but before the fixture's members are.
    Log log;
};

TEST_F(DirectorTest, MainLoopRunsItsStepsInOrder) {
    DrawLogger renderer;
    renderer.log = &log;
    director->setRenderer(&renderer);
    LoggedScene* first = LoggedScene::make(&log, "first");
    director->runWithScene(first);
    frames(1);  // the pool lets go of what start-up made
    director->getScheduler()->scheduleUpdate(&log, 0, false, [&](float) { log.push_back("update"); });
    first->schedule(
        [&](float) {
            // Allocated inside the frame, so it belongs to the pool that this same frame drains at
            // its end.
            log.push_back("timer");
            (new Dropped(&log))->autorelease();
            // Builds the new scene at once, but the swap must wait: this call-back belongs to the
            // scene being replaced, which would otherwise be destroyed while its own timer is
            // running.
            director->replaceScene(LoggedScene::make(&log, "second"));
        },
        0.0f, 0, 0.0f, "t");
    first->runAction(CallFunc::create([&] { log.push_back("action"); }));
    director->getScheduler()->performFunctionInMainThread([&] { log.push_back("queued"); });
    // Drops the start-up lines. The steps were registered as update, timer, action, queued, so the
    // order found below comes from the loop and not from the order of registration.
    log.clear();
    frames(1);
    // The swap comes after the timers and before the draw, so the frame already draws the second
    // scene and no frame is left empty.
    EXPECT_EQ(log, (Log{"queued", "action", "update", "timer", "second built", "first exit", "first cleanup",
                        "first destroyed", "second enter", "draw", "pool drained"}));
    // The update was registered under the address of the log instead of a node, so it is taken off
    // by the same key.
    director->getScheduler()->unscheduleUpdate(&log);
    // The renderer is a local of this test and the director outlives it, so it must be detached
    // before the body ends.
    director->setRenderer(nullptr);
}

// The outgoing scene's objects are destroyed after the incoming scene was built, and
// before it enters; replacing from a touch handler takes effect in the next frame.
TEST_F(DirectorTest, SceneReplacedFromAHandlerIsDestroyedAfterTheIncomingWasBuilt) {
    struct Button : Node {
        std::function<void()> onTap;
        // Returning true claims the touch, and the end of a touch goes to the node that claimed
        // it. Position is not checked, so any point will do.
        bool onTouchBegan(Touch&) override { return true; }
        void onTouchEnded(Touch&) override { onTap(); }
    };
    LoggedScene* menu = LoggedScene::make(&log, "menu");
    auto* button = createWithInit<Button>();
    button->setTouchEnabled(true);
    auto* bubble = createWithInit<LoggedNode>();
    bubble->log = &log;
    bubble->name = "bubble";
    // An endless action is still running when the scene goes. It must not keep the node alive, or
    // its destruction would be missing from the log below.
    bubble->runAction(RepeatForever::create(MoveBy::create(1, Vec2(1, 0))));
    menu->addChild(button);
    menu->addChild(bubble);
    director->runWithScene(menu);
    button->onTap = [&] { director->replaceScene(LoggedScene::make(&log, "play")); };
    frames(5);
    log.clear();
    InputDispatcher* input = director->getInputDispatcher();
    // Touches are delivered straight away, outside any frame, which is why the log already holds
    // the built line before the loop runs again.
    input->touchBegan(0, Vec2(10, 10));
    input->touchEnded(0, Vec2(10, 10));
    EXPECT_EQ(log, (Log{"play built"}));
    EXPECT_EQ(director->getRunningScene(), menu) << "deferred to the next frame";
    frames(1);
    // The menu comes before its bubble because a destructor's own body runs first, and the base
    // class lets go of the children only afterwards.
    EXPECT_EQ(log, (Log{"play built", "menu exit", "menu cleanup", "menu destroyed", "bubble destroyed",
                        "play enter"}));
    EXPECT_EQ(director->getRunningScene()->className().find("LoggedScene") != std::string::npos, true);
}

TEST_F(DirectorTest, LastReplacementOfAFrameWinsAndTheOtherNeverEnters) {
    director->runWithScene(LoggedScene::make(&log, "a"));
    frames(1);
    log.clear();
    // Both calls fall between two frames, so the second replaces a scene that is still waiting.
    // That scene was never entered, so it must get neither an exit nor a cleanup.
    director->replaceScene(LoggedScene::make(&log, "b"));
    director->replaceScene(LoggedScene::make(&log, "c"));
    frames(1);
    // b was only held by the pool once c took its place: freed at the frame's end.
    EXPECT_EQ(log,
              (Log{"b built", "c built", "a exit", "a cleanup", "a destroyed", "c enter", "b destroyed"}));
}

TEST_F(CoreTest, PauseStopsActionsUpdatesAndTimersButNotInputOrQueue) {
    struct Tapped : Node {
        int taps = 0;
        // Counts the touch and claims it: the comma yields true whatever the count is.
        bool onTouchBegan(Touch&) override { return ++taps, true; }
    };
    Scene* scene = runScene();
    auto* n = createWithInit<Tapped>();
    n->setTouchEnabled(true);
    scene->addChild(n);
    int ticks = 0, updates = 0, queued = 0;
    n->schedule([&](float) { ++ticks; }, "t");
    // The address of the counter serves only as a key for taking the update off again.
    director->getScheduler()->scheduleUpdate(&ticks, 0, false, [&](float) { ++updates; });
    // 60 units in 1 s is one unit a frame, so x reads as the number of frames in which actions
    // ran.
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(10);
    director->pause();
    EXPECT_TRUE(director->isPaused());
    director->getScheduler()->performFunctionInMainThread([&] { ++queued; });
    frames(20);
    // Sent while still paused, and the tap must be counted immediately.
    director->getInputDispatcher()->touchBegan(0, Vec2(1, 1));
    EXPECT_EQ(n->taps, 1);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(updates, 10);
    EXPECT_NEAR(n->getPositionX(), 10.0f, 1e-3);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(framesDone(), 30) << "frames are still drawn and counted";
    director->resume();
    frames(10);
    // 20 and not 40: the time spent paused is dropped, not made up for after resume.
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(updates, 20);
    EXPECT_NEAR(n->getPositionX(), 20.0f, 1e-3);
    // The call-back refers to locals of this test, so it may not stay registered once they are
    // gone.
    director->getScheduler()->unscheduleUpdate(&ticks);
}

TEST_F(CoreTest, StoppedAnimationMakesMainLoopDoNothing) {
    Scene* scene = runScene();
    int ticks = 0, queued = 0;
    scene->schedule([&](float) { ++ticks; }, "t");
    frames(3);
    // Goes further than pause: the loop returns without counting a frame, and queued functions
    // wait too.
    director->stopAnimation();
    EXPECT_FALSE(director->isAnimating());
    director->getScheduler()->performFunctionInMainThread([&] { ++queued; });
    frames(50);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(queued, 0);
    EXPECT_EQ(framesDone(), 3);
    director->startAnimation();
    frames(1);
    // One frame after the restart there is one more tick, not 51, and the function queued during
    // the stop has been kept and runs once.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(framesDone(), 4);
}

TEST_F(DirectorTest, EndPurgesAtTheNextMainLoop) {
    director->runWithScene(LoggedScene::make(&log, "s"));
    frames(2);
    // Only marks the director, so code that is still running inside the scene can finish. The next
    // loop does the exit, the cleanup and the destruction.
    director->end();
    EXPECT_TRUE(director->isEnding());
    EXPECT_FALSE(director->hasEnded());
    EXPECT_EQ(log, (Log{"s built", "s enter"}));
    frames(1);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(log, (Log{"s built", "s enter", "s exit", "s cleanup", "s destroyed"}));
    frames(5);
    // Neither the loop that purged nor the five after it count as frames.
    EXPECT_EQ(framesDone(), 2);
    EXPECT_EQ(Ref::liveCount(), liveAtStart_ + 1) << "only the view is left";
}

TEST_F(CoreTest, SizesAndSettings) {
    EXPECT_EQ(director->getVisibleSize(), Size(480, 800));
    EXPECT_EQ(director->getVisibleOrigin(), Vec2(0, 0));
    EXPECT_EQ(director->getWinSize(), Size(480, 800));
    // ExactFit stretches the design area over the whole view, so the visible size equals the
    // design size with nothing cut off.
    director->getView()->setDesignResolutionSize(320, 480, ResolutionPolicy::ExactFit);
    EXPECT_EQ(director->getVisibleSize(), Size(320, 480));
    director->setContentScaleFactor(2.0f);
    EXPECT_EQ(director->getContentScaleFactor(), 2.0f);
    director->setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
    director->setDisplayStats(true);
    EXPECT_TRUE(director->isDisplayStats());
    // No frame has been run in this test, so nothing has been drawn.
    EXPECT_EQ(director->getRenderer()->trianglesThisFrame(), 0);
}

TEST_F(CoreTest, TakenTouchesAreForgottenWhenTheSceneChanges) {
    struct Owner : Node {
        int ends = 0;
        bool onTouchBegan(Touch&) override { return true; }
        void onTouchEnded(Touch&) override { ++ends; }
    };
    Scene* scene = runScene();
    auto* o = createWithInit<Owner>();
    o->setTouchEnabled(true);
    scene->addChild(o);
    // Keeps the node alive beyond its scene, so its counter can still be read at the end.
    RefPtr<Owner> keep = o;
    InputDispatcher* input = director->getInputDispatcher();
    input->touchBegan(3, Vec2(5, 5));
    EXPECT_EQ(input->activeTouches(), 1u);
    director->replaceScene(Scene::create());
    frames(1);
    EXPECT_EQ(input->activeTouches(), 0u);
    // The finger lifts after the change. Its claim was dropped with the old scene, so the old
    // owner must not hear of it, even though it still exists.
    input->touchEnded(3, Vec2(5, 5));
    EXPECT_EQ(o->ends, 0);
}

// A thousand scene changes, each scene with sprites, actions and timers, leave
// nothing alive (run under the sanitizers in CI as well).
TEST_F(CoreTest, NoLeakOverAThousandSceneReplacements) {
    RefPtr<Texture> texture = Texture::create("bubble.png", 46, 46);
    frames(1);
    // Taken after one frame, so the temporaries of start-up are gone from the pool. The count
    // includes the texture and the view.
    const long start = Ref::liveCount();
    auto build = [&](int i) {
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        for (int k = 0; k < 5; ++k) {
            Sprite* s = Sprite::createWithTexture(texture.get());
            // The index is passed as z-order and as tag; tag 0 is how the removal below finds its
            // sprite.
            layer->addChild(s, k, k);
            s->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(0.1f, Vec2(1, 0)), CallFuncN::create([](Node*) {})})));
            s->schedule([](float) {}, 0.5f, "blink");
        }
        // Half of them remove a child from inside its own call-back.
        if (i % 2) {
            Node* gone = layer->getChildByTag(0);
            // 0.01 s is shorter than a frame, so the delay runs out in the first step this action
            // gets.
            gone->runAction(Sequence::create({DelayTime::create(0.01f), RemoveSelf::create()}));
        }
        layer->addChild(LayerColor::create(Color4B(0, 0, 0, 100)));
        return scene;
    };
    director->runWithScene(build(0));
    for (int i = 1; i <= 1000; ++i) {
        director->replaceScene(build(i));
        // Two frames are needed: the swap comes after the actions of its frame, so the new scene's
        // actions, and with them the removal, first step in the second.
        frames(2);
    }
    Director::destroyInstance();
    // Objects made since the last frame may still be held only by the pool, so it is drained
    // before counting.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Ref::liveCount(), start - 1) << "only the texture this test holds is left (the view went too)";
}

TEST_F(CoreTest, DestroyInstanceTearsEverythingDown) {
    const long before = Ref::liveCount();
    Scene* scene = runScene();
    scene->addChild(Sprite::create());
    // An endless action on the scene itself, so the tear-down has to release something that would
    // never finish on its own.
    scene->runAction(RepeatForever::create(DelayTime::create(1)));
    frames(3);
    EXPECT_GT(Ref::liveCount(), before);
    Director::destroyInstance();
    EXPECT_EQ(Ref::liveCount(), before - 1) << "the view went with the director";
    // The old pointer is no longer valid after the destruction. getInstance() makes a new
    // director, which must start without a scene and with its frame count at zero.
    director = Director::getInstance();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getTotalFrames(), 0u);
}

}  // namespace
