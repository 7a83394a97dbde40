// The scheduler: update priorities, changes from inside callbacks, keys, pause per
// target, and the queue of functions for the main thread.
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "core_fixture.h"

using namespace pond;
using coretest::CoreTest;

namespace {

class SchedulerTest : public CoreTest {
protected:
    Scheduler s;  // a scheduler of its own, driven directly
    int a = 0, b = 0, c = 0;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
    std::vector<int> order;
    s.scheduleUpdate(&a, 5, false, [&](float) { order.push_back(1); });
    s.scheduleUpdate(&b, -2, false, [&](float) { order.push_back(2); });
    s.scheduleUpdate(&c, 5, false, [&](float) { order.push_back(3); });
    s.update(coretest::kDt);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
    // Re-scheduling replaces the target's update (and its place).
    order.clear();
    s.scheduleUpdate(&a, -5, false, [&](float) { order.push_back(4); });
    s.update(coretest::kDt);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 3}));
}

TEST_F(SchedulerTest, ChangesFromInsideCallbacksTakeEffectSafely) {
    std::vector<int> order;
    s.scheduleUpdate(&a, 0, false, [&](float) {
        order.push_back(1);
        s.unscheduleUpdate(&b);                                                // a later one
        s.scheduleUpdate(&c, -10, false, [&](float) { order.push_back(3); });  // waits a frame
        s.unscheduleUpdate(&a);                                                // itself
    });
    s.scheduleUpdate(&b, 1, false, [&](float) { order.push_back(2); });
    s.update(coretest::kDt);
    EXPECT_EQ(order, (std::vector<int>{1}));
    s.update(coretest::kDt);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));

    // A timer that unschedules itself, one that replaces itself, one that kills another.
    int self = 0, replaced = 0, victim = 0;
    s.schedule(
        [&](float) {
            ++self;
            s.unschedule("self", &a);
        },
        &a, 0, kRepeatForever, 0, false, "self");
    s.schedule(
        [&](float) {
            ++replaced;
            s.schedule([&](float) { replaced += 100; }, &a, 0, 0, 0, false, "re");
        },
        &a, 0, kRepeatForever, 0, false, "re");
    s.schedule([&](float) { s.unschedule("victim", &b); }, &a, 0, kRepeatForever, 0, false, "killer");
    s.schedule([&](float) { ++victim; }, &b, 0, kRepeatForever, 0, false, "victim");
    for (int i = 0; i < 4; ++i) s.update(coretest::kDt);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(replaced, 101);
    EXPECT_EQ(victim, 0);
    EXPECT_FALSE(s.isScheduled("re", &a));
    EXPECT_TRUE(s.isScheduled("killer", &a));
}

TEST_F(SchedulerTest, KeysAreSeparatePerTargetAndSchedulingAgainStartsAfresh) {
    int x = 0, y = 0;
    s.schedule([&](float) { ++x; }, &a, 1.0f, kRepeatForever, 0, false, "k");
    s.schedule([&](float) { ++y; }, &b, 1.0f, kRepeatForever, 0, false, "k");
    for (int i = 0; i < 30; ++i) s.update(coretest::kDt);
    s.schedule([&](float) { ++x; }, &a, 1.0f, kRepeatForever, 0, false, "k");  // restarts
    for (int i = 0; i < 30; ++i) s.update(coretest::kDt);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);
    for (int i = 0; i < 30; ++i) s.update(coretest::kDt);
    EXPECT_EQ(x, 1);
    s.unscheduleAllForTarget(&b);
    EXPECT_FALSE(s.isScheduled("k", &b));
    EXPECT_TRUE(s.isScheduled("k", &a));
}

TEST_F(SchedulerTest, PausedTargetsStandStillAndResumeWhereTheyWere) {
    int ticks = 0, updates = 0;
    s.schedule([&](float) { ++ticks; }, &a, 0.5f, kRepeatForever, 0, false, "t");
    s.scheduleUpdate(&a, 0, false, [&](float) { ++updates; });
    for (int i = 0; i < 20; ++i) s.update(coretest::kDt);
    s.pauseTarget(&a);
    EXPECT_TRUE(s.isTargetPaused(&a));
    for (int i = 0; i < 100; ++i) s.update(coretest::kDt);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(updates, 20);
    s.resumeTarget(&a);
    EXPECT_FALSE(s.isTargetPaused(&a));
    for (int i = 0; i < 10; ++i) s.update(coretest::kDt);
    EXPECT_EQ(ticks, 1) << "20 frames before the pause and 10 after make 0.5 s";
    EXPECT_EQ(updates, 30);
}

// Among many targets, pausing, resuming and unscheduling some (between frames and from
// inside a timer) leaves the others firing in order of scheduling.
TEST_F(SchedulerTest, ManyTargetsComeAndGoWithoutDisturbingTheRest) {
    constexpr int kTargets = 120;
    int targets[kTargets] = {};
    std::vector<int> fired;
    for (int i = 0; i < kTargets; ++i)
        s.schedule([&fired, i](float) { fired.push_back(i); }, &targets[i], 0, kRepeatForever, 0, false, "t");
    auto firedOnce = [&]() {
        fired.clear();
        s.update(coretest::kDt);
        return fired;
    };
    std::vector<int> expected;
    for (int i = 0; i < kTargets; ++i) expected.push_back(i);
    EXPECT_EQ(firedOnce(), expected);

    // Two thirds go between frames, one in four of the rest pauses.
    expected.clear();
    for (int i = 0; i < kTargets; ++i) {
        if (i % 3 != 0)
            s.unschedule("t", &targets[i]);
        else if (i % 4 == 0)
            s.pauseTarget(&targets[i]);
        else
            expected.push_back(i);
    }
    EXPECT_EQ(firedOnce(), expected);
    EXPECT_FALSE(s.isScheduled("t", &targets[1]));
    EXPECT_TRUE(s.isScheduled("t", &targets[0]));
    EXPECT_TRUE(s.isTargetPaused(&targets[0]));
    EXPECT_FALSE(s.isTargetPaused(&targets[1]));

    // Resumed ones fire in their old places; a key scheduled again goes last.
    for (int i = 0; i < kTargets; i += 12) s.resumeTarget(&targets[i]);
    s.schedule([&fired](float) { fired.push_back(1000); }, &targets[3], 0, kRepeatForever, 0, false, "t");
    expected.clear();
    for (int i = 0; i < kTargets; i += 3)
        if (i != 3 && (i % 4 != 0 || i % 12 == 0)) expected.push_back(i);
    expected.push_back(1000);
    EXPECT_EQ(firedOnce(), expected);

    // An update that drops a target's update and timers (from inside the walk) stops
    // them in this very frame.
    int updates = 0;
    s.scheduleUpdate(&targets[6], 1, false, [&](float) { ++updates; });
    firedOnce();
    EXPECT_EQ(updates, 1);
    s.scheduleUpdate(&targets[0], 0, false, [&](float) { s.unscheduleAllForTarget(&targets[6]); });
    std::vector<int> now = firedOnce();
    EXPECT_EQ(std::count(now.begin(), now.end(), 6), 0);
    EXPECT_EQ(std::count(now.begin(), now.end(), 9), 1);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(s.isScheduled("t", &targets[6]));
}

// Keys come and go in rounds (the index grows, and reuses what removal leaves behind):
// every key stays findable exactly while it is scheduled.
TEST_F(SchedulerTest, ManyKeysComeAndGoAndStayFindable) {
    int fired = 0;
    auto key = [](int i) { return "key " + std::to_string(i); };
    std::vector<bool> on(400, false);
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 400; ++i) {
            const bool want = (i + round) % 3 != 0;
            void* target = i % 2 ? static_cast<void*>(&a) : static_cast<void*>(&b);
            if (want && !on[i])
                s.schedule([&](float) { ++fired; }, target, 0, kRepeatForever, 0, false, key(i));
            if (!want && on[i]) s.unschedule(key(i), target);
            on[i] = want;
        }
        fired = 0;
        s.update(coretest::kDt);
        int expected = 0;
        for (int i = 0; i < 400; ++i) {
            void* target = i % 2 ? static_cast<void*>(&a) : static_cast<void*>(&b);
            EXPECT_EQ(s.isScheduled(key(i), target), bool(on[i])) << round << " " << i;
            EXPECT_FALSE(s.isScheduled(key(i), &c));
            expected += on[i] ? 1 : 0;
        }
        EXPECT_EQ(fired, expected) << round;
    }
    s.unscheduleAllForTarget(&a);
    EXPECT_FALSE(s.isScheduled(key(1), &a));
    EXPECT_EQ(s.isScheduled(key(2), &b), bool(on[2]));
}

TEST_F(SchedulerTest, FunctionsQueuedFromOtherThreadsRunOnceInOrderPerThread) {
    constexpr int kThreads = 4, kEach = 500;
    std::vector<int> seen[kThreads];
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                s.performFunctionInMainThread([&, t, i] { seen[t].push_back(i); });
        });
    int total = 0;
    std::atomic<bool> done{false};
    std::thread joiner([&] {
        for (auto& th : threads) th.join();
        done = true;
    });
    while (!done) s.runQueuedFunctions();
    joiner.join();
    s.runQueuedFunctions();
    for (int t = 0; t < kThreads; ++t) {
        total += int(seen[t].size());
        for (int i = 0; i < int(seen[t].size()); ++i) ASSERT_EQ(seen[t][i], i);
    }
    EXPECT_EQ(total, kThreads * kEach);

    // One queued from a queued function waits for the next round.
    int rounds = 0;
    s.performFunctionInMainThread([&] {
        ++rounds;
        s.performFunctionInMainThread([&] { ++rounds; });
    });
    s.runQueuedFunctions();
    EXPECT_EQ(rounds, 1);
    s.runQueuedFunctions();
    EXPECT_EQ(rounds, 2);
}

// A node's own pause holds its timers and actions; resume lets them go.
TEST_F(CoreTest, NodePauseHoldsItsTimersAndActions) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "t");
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(5);
    n->pause();
    n->schedule([&](float) { ticks += 100; }, "u");  // joins the pause
    frames(5);
    EXPECT_EQ(ticks, 5);
    EXPECT_NEAR(n->getPositionX(), 5.0f, 1e-3);
    n->resume();
    frames(5);
    EXPECT_EQ(ticks, 510);
    EXPECT_NEAR(n->getPositionX(), 10.0f, 1e-3);
}

TEST_F(CoreTest, UpdateCallsTheNodesUpdateEveryFrameWithDt) {
    struct Counter : Node {
        int calls = 0;
        float last = 0;
        void update(float dt) override {
            ++calls;
            last = dt;
        }
    };
    Scene* scene = runScene();
    RefPtr<Counter> c = createWithInit<Counter>();
    c->scheduleUpdate();  // off the scene: waits
    frames(3);
    scene->addChild(c.get());
    frames(4);
    EXPECT_EQ(c->calls, 4);
    EXPECT_FLOAT_EQ(c->last, coretest::kDt);
    c->unscheduleUpdate();
    frames(2);
    EXPECT_EQ(c->calls, 4);
}

}  // namespace

namespace {

// Dropping a callback may drop the last reference to a node that has timers and an
// update of its own; its destructor then unschedules them while the scheduler is busy
// removing. Each way of dropping must leave the lists whole: the node destroyed, the
// holder's other timer gone or kept as asked, bystanders still ticking.
struct DropCase {
    const char* name;
    bool inUpdate;           // the reference lives in the holder's update, else in a timer
    bool holderKeepsOthers;  // the holder's other timer is still there afterwards
    void (*drop)(Director* d, void* holder);
};
const DropCase kDropCases[] = {
    {"UnscheduleKey", false, true, [](Director* d, void* h) { d->getScheduler()->unschedule("holds", h); }},
    {"UnscheduleUpdate", true, true, [](Director* d, void* h) { d->getScheduler()->unscheduleUpdate(h); }},
    {"OneShotFiresAndIsFreed", false, true, [](Director* d, void*) { d->mainLoop(coretest::kDt); }},
    {"UnscheduleAllForTarget", false, false,
     [](Director* d, void* h) { d->getScheduler()->unscheduleAllForTarget(h); }},
    {"UnscheduleAll", true, false, [](Director* d, void*) { d->getScheduler()->unscheduleAll(); }},
    {"DirectorEnd", false, false,
     [](Director* d, void*) {
         d->end();
         d->mainLoop(coretest::kDt);
     }},
    {"DestroyInstance", true, false, [](Director*, void*) { Director::destroyInstance(); }},
};

class CallbackHoldsLastReference : public CoreTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(CallbackHoldsLastReference, DroppingItIsSafe) {
    const DropCase& c = GetParam();
    Scheduler* s = director->getScheduler();
    int holder = 0, bystander = 0;
    struct Held : Node {
        bool* gone = nullptr;
        ~Held() override { *gone = true; }
    };
    bool gone = false;
    {
        Held* held = createWithInit<Held>();  // off the scene: its entries wait, ahead of the holder's
        held->gone = &gone;
        held->scheduleOnce([](float) {}, 5.0f, "own1");
        held->scheduleUpdate();
        held->schedule([](float) {}, 1.0f, "own2");
        RefPtr<Node> keep(held);
        if (c.inUpdate)
            s->scheduleUpdate(&holder, 0, false, [keep](float) {});
        else
            s->schedule([keep](float) {}, &holder, 0.0f, 0, 0.0f, false, "holds");
    }
    s->schedule([](float) {}, &holder, 1.0f, kRepeatForever, 0.0f, false, "other");
    s->schedule([&](float) { ++bystander; }, &bystander, 0.0f, kRepeatForever, 0.0f, false, "by");
    AutoreleasePool::shared().drain();
    ASSERT_FALSE(gone);

    c.drop(director, &holder);
    EXPECT_TRUE(gone);
    director = Director::getInstance();
    s = director->getScheduler();
    EXPECT_EQ(s->isScheduled("other", &holder), c.holderKeepsOthers);
    if (c.holderKeepsOthers) {
        const int ticks = bystander;
        director->mainLoop(coretest::kDt);
        EXPECT_EQ(bystander, ticks + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, CallbackHoldsLastReference, ::testing::ValuesIn(kDropCases),
                         [](const ::testing::TestParamInfo<DropCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
