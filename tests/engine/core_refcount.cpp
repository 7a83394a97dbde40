// Reference counting: ownership rules, the autorelease pool, RefPtr, and leak checks.
#include <random>

#include "core_fixture.h"

using namespace pond;
using coretest::CoreTest;

namespace {

// Counts destructor calls through a pointer, so the count can still be read after the object is
// gone. The int must outlive every probe that points to it.
struct Probe : Ref {
    int* destroyed;
    explicit Probe(int* d) : destroyed(d) {}
    ~Probe() override { ++*destroyed; }
};

TEST_F(CoreTest, NewObjectsHaveOneReferenceAndDieAtZero) {
    int destroyed = 0;
    // Taken as a baseline because the fixture's director and view are counted too; the checks
    // compare against it and not against zero.
    const long live = Ref::liveCount();
    auto* p = new Probe(&destroyed);
    EXPECT_EQ(p->referenceCount(), 1);
    EXPECT_EQ(Ref::liveCount(), live + 1);
    p->retain();
    p->release();
    EXPECT_EQ(destroyed, 0);
    p->release();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Ref::liveCount(), live);
}

TEST_F(CoreTest, AutoreleasedObjectsLiveUntilTheFrameEnds) {
    int destroyed = 0;
    (new Probe(&destroyed))->autorelease();
    // The RefPtr adds its own reference to the one the pool will give back, so this probe stands
    // at 2 until the frame ends. The first probe has nothing but the pool's.
    RefPtr<Probe> kept = static_cast<Probe*>((new Probe(&destroyed))->autorelease());
    EXPECT_EQ(destroyed, 0);
    // Ending the frame drains the pool: the first probe drops to 0 and dies, the kept one drops to
    // 1 and survives.
    frames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->referenceCount(), 1);
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
    kept.reset();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(CoreTest, RefPtrOwnsCopiesMovesAndAdopts) {
    int destroyed = 0;
    {
        // adopt() takes over the reference that `new` already gave, so the count stays 1. Adding
        // another here would leave one that no RefPtr gives back.
        RefPtr<Probe> a = RefPtr<Probe>::adopt(new Probe(&destroyed));
        EXPECT_EQ(a->referenceCount(), 1);
        RefPtr<Probe> b = a;
        EXPECT_EQ(a->referenceCount(), 2);
        // A move passes the reference on: the count stays 2 and `b` is left empty.
        RefPtr<Probe> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(c->referenceCount(), 2);
        RefPtr<Ref> base = c;  // converts to a base pointer
        EXPECT_EQ(a->referenceCount(), 3);
        // Drops one of three references, leaving `a` and `base`.
        c = nullptr;
        EXPECT_EQ(a->referenceCount(), 2);
        EXPECT_TRUE(base == RefPtr<Ref>(a.get()));
    }
    // Leaving the scope releases `base` and `a`; the probe must die exactly once, at the last of
    // them.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CoreTest, FactoriesThatFailReturnNullAndLeakNothing) {
    struct Failing : Node {
        bool init() override { return false; }
    };
    const long live = Ref::liveCount();
    // The node has been constructed by the time init() fails, so the factory has to free it before
    // returning null; the live count shows whether it did.
    EXPECT_EQ(createWithInit<Failing>(), nullptr);
    EXPECT_EQ(Ref::liveCount(), live);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

// Nodes retain children, the action manager retains running actions and their
// targets, composite actions retain their parts: when everything stops, all is freed.
TEST_F(CoreTest, AGraphWithActionsIsFreedOnceItStops) {
    Scene* scene = runScene();
    // Running a frame first clears whatever set-up left in the pool, so the baseline holds lasting
    // objects and later drains cannot lower it.
    frames(1);
    const long live = Ref::liveCount();
    Node* parent = Node::create();
    scene->addChild(parent);
    for (int i = 0; i < 20; ++i) {
        Sprite* s = Sprite::createWithTexture(Texture::create("t.png", 4, 4));
        parent->addChild(s);
        s->runAction(Sequence::create({MoveBy::create(0.2f, Vec2(1, 1)), CallFunc::create([] {})}));
        s->runAction(
            RepeatForever::create(Spawn::create({RotateBy::create(0.1f, 5), FadeTo::create(0.1f, 9)})));
    }
    // Five frames are about 0.083 s, less than the 0.2 s sequence and the 0.1 s spawn, so
    // everything is still in mid-run when the parent is removed.
    frames(5);
    EXPECT_GT(Ref::liveCount(), live);
    parent->removeFromParent();
    // The removal stops the actions, but the factories' pool references last until a frame ends,
    // so the count is right only after this.
    frames(1);
    EXPECT_EQ(Ref::liveCount(), live);
}

// A node off the scene holding a never-ending action stays alive with it (the
// manager holds it) until it is cleaned up: removal without clean-up keeps it.
TEST_F(CoreTest, CleanupReleasesWhatTheActionManagerHeld) {
    Scene* scene = runScene();
    frames(1);
    const long live = Ref::liveCount();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(RepeatForever::create(DelayTime::create(1)));
    scene->removeChild(n, false);
    frames(1);
    EXPECT_EQ(Ref::liveCount(), live + 3) << "node, repeat and delay wait for it to come back";
    // `n` is still valid here because the action manager retains it. The clean-up drops that last
    // hold and the count falls at once, without another frame, so `n` must not be used afterwards.
    n->cleanup();
    EXPECT_EQ(Ref::liveCount(), live);
}

// Seeded structural churn from inside callbacks: actions, timers, updates and touch
// handlers remove, re-add, clean up, stop, pause, re-arm and drop nodes, and replace the
// scene, while the action manager, scheduler and dispatcher walk. Every run ends with
// end() or destroyInstance(); the sanitizer build checks the memory, the count here
// checks that teardown frees everything (callbacks hold references to their nodes).
class Churn {
public:
    // The seed fixes the generator's sequence, so the seed named in a failure's trace is what is
    // needed to repeat that run.
    Churn(unsigned seed, Director* d) : rng_(seed), d_(d) {}

    // Each handler changes the graph while the dispatcher is in the middle of calling it. The
    // plain `churn` pointer means the Churn object must outlive any call into these nodes.
    struct Toucher : Node {
        Churn* churn = nullptr;
        bool onTouchBegan(Touch&) override {
            churn->act();
            return churn->pick(2) == 0;
        }
        void onTouchMoved(Touch&) override { churn->act(); }
        void onTouchEnded(Touch&) override { churn->act(); }
        void onKeyReleased(KeyCode) override { churn->act(); }
    };

    // Gives 0 to n - 1. n must be above zero, since it is the divisor.
    int pick(int n) { return int(rng_() % unsigned(n)); }
    Node* make() {
        Toucher* n = createWithInit<Toucher>();
        n->churn = this;
        n->setTouchEnabled(pick(2));
        n->setKeypadEnabled(pick(4) == 0);
        n->setSwallowTouches(pick(2));
        // This reference lets a node survive the pool's drain even if it is never given a parent,
        // so act() can pick detached nodes too.
        nodes_.emplace_back(n);
        return n;
    }
    void keep(Node* n) { nodes_.emplace_back(n); }
    void arm(Node* n) {
        // Captured by the timer below and by one of the actions, this keeps the node alive for as
        // long as the callback is stored, even after nodes_ has dropped it.
        RefPtr<Node> self(n);
        Action* a = nullptr;
        switch (pick(5)) {
            case 0:
                // Delays run from 0 to 0.09 s. The second act() works on whatever the first one
                // left, possibly with this action's own node already stopped or removed.
                a = Sequence::create({DelayTime::create(0.01f * float(pick(10))), CallFunc::create([this] {
                                          act();
                                          act();
                                      })});
                break;
            case 1:
                a = RepeatForever::create(Sequence::create(
                    {MoveBy::create(0.02f, Vec2(1, 0)), CallFuncN::create([this](Node*) { act(); })}));
                break;
            case 2:
                a = Spawn::create({DelayTime::create(0.03f), CallFunc::create([this] { act(); })});
                break;
            case 3:
                a = Repeat::create(
                    Sequence::create({CallFunc::create([this] { act(); }), DelayTime::create(0.02f)}), 3);
                break;
            default:
                a = EaseSineOut::create(
                    Sequence::create({DelayTime::create(0.02f), CallFunc::create([this, self] { act(); })}));
                break;
        }
        // Tags 0 to 2 are the same range act() searches, so its stop-by-tag cases hit running
        // actions often.
        a->setTag(pick(3));
        n->runAction(a);
        // Three timer names shared by repeated arming make collisions common, and act()
        // unschedules by the same names, sometimes from within the timer being removed.
        n->schedule([this, self](float) { act(); }, 0.01f * float(pick(4)), unsigned(pick(3)), 0.0f,
                    "t" + std::to_string(pick(3)));
        if (pick(4) == 0) n->scheduleUpdate();
    }
    // One random structural change.
    void act() {
        ++ops;
        // nodes_ is never empty here: it starts with the scene and 20 nodes, and neither of the
        // erasing steps below takes it under 5.
        Node* n = nodes_[std::size_t(pick(int(nodes_.size())))].get();
        Scene* s = d_->getRunningScene();
        InputDispatcher* input = d_->getInputDispatcher();
        switch (pick(17)) {
            case 0:
                n->removeFromParentAndCleanup(pick(2));
                break;
            case 1:
                n->stopAllActions();
                break;
            case 2:
                n->stopActionByTag(pick(3));
                break;
            case 3:
                // The guards keep the addition legal: a scene must be running, the node must have
                // no parent, and a scene must not be added to itself. The z range is -2 to 2.
                if (s && !n->getParent() && n != s) s->addChild(n, pick(5) - 2);
                break;
            case 4: {
                Node* c = make();
                n->addChild(c);
                arm(c);
            } break;
            case 5:
                arm(n);
                break;
            case 6:
                n->unscheduleAllCallbacks();
                break;
            case 7:
                pick(2) ? n->pause() : n->resume();
                break;
            case 8:
                // Scene changes are kept rare, about one act in a hundred (1/17 x 1/6), so each
                // scene has time to fill with nodes and callbacks.
                if (pick(6) == 0) {
                    Scene* next = Scene::create();
                    keep(next);
                    arm(next);
                    d_->replaceScene(next);
                }
                break;
            case 9:
                if (n->getParent()) n->setLocalZOrder(pick(7) - 3);
                break;
            case 10:
                n->removeAllChildrenWithCleanup(pick(2));
                break;
            case 11:
                n->unschedule("t" + std::to_string(pick(3)));
                break;
            case 12:
                if (Action* a = n->getActionByTag(pick(3))) n->stopAction(a);
                break;
            case 13:
                // Dropping a reference may free the node if nothing else holds it. The lower limit
                // of 5 keeps the pick above valid.
                if (nodes_.size() > 5) nodes_.erase(nodes_.begin() + pick(int(nodes_.size())));
                break;
            case 14:
                n->runAction(Sequence::create({MoveBy::create(0.05f, Vec2(1, 1)), RemoveSelf::create()}));
                break;
            // Fingers and phases are drawn without regard to what is held, so moves without a
            // begin and repeated begins occur. When act() itself came from a touch handler, this
            // re-enters the dispatcher.
            case 15: {
                const int id = pick(3);
                switch (pick(4)) {
                    case 0:
                        input->touchBegan(id, Vec2(10, 10));
                        break;
                    case 1:
                        input->touchMoved(id, Vec2(12, 10));
                        break;
                    case 2:
                        input->touchEnded(id, Vec2(12, 12));
                        break;
                    default:
                        input->touchCancelled(id, Vec2(12, 12));
                        break;
                }
            } break;
            default:
                if (pick(4) == 0) input->keyReleased(KeyCode::Back);
                break;
        }
        // Cuts the list from 301 or more by its 100 oldest entries, which bounds it and frees old
        // nodes that nothing else holds.
        if (nodes_.size() > 300) nodes_.erase(nodes_.begin(), nodes_.begin() + 100);
    }
    int ops = 0;

private:
    std::mt19937 rng_;
    Director* d_;
    std::vector<RefPtr<Node>> nodes_;
};

TEST_F(CoreTest, StructuralChurnFromInsideCallbacksIsSafeAndFreesEverything) {
    int ops = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        {
            // The inner scope makes the Churn, and the references in its nodes_, go away before
            // the pool is drained and the live objects are counted.
            Churn churn(seed, director);
            churn.keep(scene);
            for (int i = 0; i < 20; ++i) {
                Node* n = churn.make();
                scene->addChild(n);
                churn.arm(n);
            }
            for (int f = 0; f < 120; ++f) {
                director->mainLoop(coretest::kDt);
                // One more change between frames, so that changes from outside any callback are
                // mixed with those from within.
                churn.act();
            }
            // Odd seeds leave through end() and one further frame, even seeds are torn down with
            // the scene still running, so both ways out meet the same count check.
            if (seed % 2) {
                director->end();
                director->mainLoop(coretest::kDt);
            }
            Director::destroyInstance();  // before the churn goes: callbacks point at it
            ops += churn.ops;
        }
        AutoreleasePool::shared().drain();
        // The baseline was taken in SetUp while no director existed, so this comparison has to
        // come before the next getInstance().
        EXPECT_EQ(Ref::liveCount(), liveAtStart_);
        director = Director::getInstance();
    }
    EXPECT_GT(ops, 5000) << "the churn must actually churn";
}

}  // namespace
