// The timing table: at 60 frames per second, the frame in which each kind of timer
// fires and each kind of action ends (frame 1 is the first mainLoop).
#include <functional>
#include <map>

#include "core_fixture.h"

using namespace pond;
using coretest::CoreTest;

namespace {

struct Ctx {
    Director* director;
    Scene* scene;                                // runs from before frame 1
    std::vector<int> hits;                       // frames in which something fired
    std::map<int, std::function<void()>> after;  // after[k]: between frame k and k + 1
    int now() const { return int(director->getTotalFrames()) + 1; }
    std::function<void()> hit() {
        return [this] { hits.push_back(now()); };
    }
    Node::Callback hitDt() {
        return [this](float) { hits.push_back(now()); };
    }
};

struct TimingCase {
    const char* name;
    std::function<void(Ctx&)> setup;
    std::vector<int> expected;
    int frames = 200;
};

// A small object that is not a node, like a game-wide timer owner.
struct PlainTarget {};
PlainTarget g_plain;

const TimingCase kCases[] = {
    {"LogoOneShotOneSecond", [](Ctx& c) { c.scene->scheduleOnce(c.hitDt(), 1.0f, "startSprite"); }, {60}},
    {"RepeatingOneSecondTimerFirstTickAfterOneSecond",
     [](Ctx& c) { c.scene->schedule(c.hitDt(), 1.0f, "tick"); },
     {60, 120, 180}},
    {"DelayThenIntervalWithRepeat",
     [](Ctx& c) { c.scene->schedule(c.hitDt(), 1.0f, 2, 0.5f, "d"); },
     {30, 90, 150},
     300},
    {"IntervalZeroIsEveryFrame", [](Ctx& c) { c.scene->schedule(c.hitDt(), 0.0f, 2, 0.0f, "e"); }, {1, 2, 3}},
    {"PlainTargetTimerOnTheScheduler",
     [](Ctx& c) {
         c.director->getScheduler()->schedule(c.hitDt(), &g_plain, 1.0f, kRepeatForever, 0.0f, false, "g");
     },
     {60, 120},
     150},
    {"CallbackHalfASecondAfterAQueuedFunctionRan",
     [](Ctx& c) {
         // Queued between frames 10 and 11 (as the host's thread would): runs at the
         // start of frame 11 and schedules a one-shot with interval 0, no repeat, delay 0.5.
         c.after[10] = [&c] {
             c.director->getScheduler()->performFunctionInMainThread([&c] {
                 c.hits.push_back(c.now());
                 c.director->getScheduler()->schedule(c.hitDt(), &g_plain, 0.0f, 0, 0.5f, false,
                                                      "onVideoComplete");
             });
         };
     },
     {11, 40}},
    {"TimerScheduledFromATimerCountsFromTheNextFrame",
     [](Ctx& c) {
         c.scene->scheduleOnce(
             [&c](float) {
                 c.hits.push_back(c.now());
                 c.scene->scheduleOnce(c.hitDt(), 0.5f, "second");
             },
             1.0f, "first");
     },
     {60, 90}},
    {"MoveOfPointThreeSecondsThenCallback",
     [](Ctx& c) {
         Node* n = Node::create();
         c.scene->addChild(n);
         n->runAction(Sequence::create({MoveBy::create(0.3f, Vec2(90, 0)), CallFunc::create(c.hit())}));
     },
     {18}},
    {"CallbacksBetweenDelays",
     [](Ctx& c) {
         c.scene->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create(c.hit()),
                                              DelayTime::create(0.5f), CallFunc::create(c.hit())}));
     },
     {30, 60}},
    {"LeadingCallbackRunsInTheFirstFrame",
     [](Ctx& c) {
         c.scene->runAction(Sequence::create({CallFunc::create(c.hit()), DelayTime::create(0.1f)}));
     },
     {1}},
    {"ActionsOfANodeCreatedBeforeItIsAdded",
     [](Ctx& c) {
         // Runs its action off the scene; added between frames 10 and 11, the
         // 0.3 s then start counting.
         RefPtr<Node> n = Node::create();
         n->runAction(Sequence::create({MoveBy::create(0.3f, Vec2(0, 50)), CallFunc::create(c.hit())}));
         c.after[10] = [&c, n] { c.scene->addChild(n.get()); };
     },
     {28}},
    {"RemovalFromInsideItsOwnCallback",
     [](Ctx& c) {
         Node* n = Node::create();
         c.scene->addChild(n);
         n->runAction(
             Sequence::create({MoveBy::create(0.3f, Vec2(10, 0)), CallFuncN::create([&c](Node* self) {
                                   self->removeFromParentAndCleanup(true);
                                   c.hits.push_back(c.now());
                               }),
                               CallFunc::create(c.hit())}));  // stopped with the node: never runs
     },
     {18}},
    {"SceneReplacedFromATimerEntersInTheSameFrame",
     [](Ctx& c) {
         c.scene->scheduleOnce(
             [&c](float) {
                 struct Entering : Scene {
                     Ctx* ctx = nullptr;
                     void onEnter() override {
                         Scene::onEnter();
                         ctx->hits.push_back(ctx->now());
                     }
                 };
                 auto* next = createWithInit<Entering>();
                 next->ctx = &c;
                 c.director->replaceScene(next);
             },
             1.0f, "logo");
     },
     {60}},
    {"RepeatForeverCarriesTheExcessTime",
     [](Ctx& c) {
         // 0.025 s rounds are 1.5 frames: carrying the excess gives ends in frames
         // 2, 3, 5, 6, ... (restarting from zero would give 2, 4, 6, ...).
         c.scene->runAction(
             RepeatForever::create(Sequence::create({DelayTime::create(0.025f), CallFunc::create(c.hit())})));
     },
     {2, 3, 5, 6, 8, 9, 11, 12},
     12},
    {"RepeatRunsItsRoundsBackToBack",
     [](Ctx& c) {
         c.scene->runAction(
             Repeat::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create(c.hit())}), 3));
     },
     {15, 30, 45}},
    {"RepeatOfAShortMoveThenCallback",
     [](Ctx& c) {
         c.scene->runAction(Sequence::create(
             {Repeat::create(MoveBy::create(0.1f, Vec2(10, 0)), 3), CallFunc::create(c.hit())}));
     },
     {18}},
    {"RepeatForeverWithALeadingCallback",
     [](Ctx& c) {
         // The call-back is at 0, 0.1, 0.2 s of the rounds; time 0 falls in frame 1.
         c.scene->runAction(
             RepeatForever::create(Sequence::create({CallFunc::create(c.hit()), DelayTime::create(0.1f)})));
     },
     {1, 6, 12, 18},
     20},
    {"RepeatLengthenedWhileRunning",
     [](Ctx& c) {
         // 2 x 0.5 s made 2 x 1 s after frame 10: the first round ends at 1 s, not 0.5 s.
         auto* r = Repeat::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create(c.hit())}), 2);
         c.scene->runAction(r);
         RefPtr<Repeat> keep(r);
         c.after[10] = [keep] { keep->setDuration(2.0f); };
     },
     {60, 120}},
    {"ScheduleOnceWithNoDelayRunsInTheNextFrame",
     [](Ctx& c) {
         c.scene->scheduleOnce(
             [&c](float) {
                 c.hits.push_back(c.now());
                 c.scene->scheduleOnce(c.hitDt(), 0.0f, "again");  // from a timer: the frame after
             },
             0.0f, "now");
     },
     {1, 2}},
    {"TimersWaitWhileTheNodeIsOffTheScene",
     [](Ctx& c) {
         RefPtr<Node> n = Node::create();
         n->scheduleOnce(c.hitDt(), 0.5f, "late");
         c.after[20] = [&c, n] { c.scene->addChild(n.get()); };
     },
     {50}},
};

class TimingTable : public CoreTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TimingTable, FiresOrEndsInTheExpectedFrame) {
    const TimingCase& tc = GetParam();
    Ctx c{director, Scene::create(), {}, {}};
    tc.setup(c);
    director->runWithScene(c.scene);
    if (c.after.count(0)) c.after[0]();
    for (int f = 1; f <= tc.frames; ++f) {
        director->mainLoop(coretest::kDt);
        auto it = c.after.find(f);
        if (it != c.after.end()) it->second();
    }
    EXPECT_EQ(c.hits, tc.expected);
}

INSTANTIATE_TEST_SUITE_P(At60Hz, TimingTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TimingCase>& info) {
                             return std::string(info.param.name);
                         });

// The end state of a 0.3 s move is reached exactly in frame 18, not before.
TEST_F(CoreTest, MoveReachesItsEndStateInFrameEighteen) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(0.3f, Vec2(90, 0)));
    frames(17);
    EXPECT_LT(n->getPositionX(), 90.0f);
    EXPECT_NEAR(n->getPositionX(), 85.0f, 1e-3);
    frames(1);
    EXPECT_EQ(n->getPositionX(), 90.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// A one-second timer stays on the beat for a long run (no drift from float frames).
TEST_F(CoreTest, OneSecondTimerDoesNotDriftOverAnHour) {
    Scene* scene = runScene();
    int ticks = 0, lastFrame = 0;
    bool onBeat = true;
    scene->schedule(
        [&](float) {
            ++ticks;
            onBeat = onBeat && frameNow() - lastFrame == 60;
            lastFrame = frameNow();
        },
        1.0f, "tick");
    frames(60 * 3600);
    EXPECT_EQ(ticks, 3600);
    EXPECT_TRUE(onBeat);
}

}  // namespace
