// Reference counting: ownership rules, the autorelease pool, RefPtr, and leak checks.
#include "core_fixture.h"

using namespace pond;
using coretest::CoreTest;

namespace {

struct Probe : Ref {
    int* destroyed;
    explicit Probe(int* d) : destroyed(d) {}
    ~Probe() override { ++*destroyed; }
};

TEST_F(CoreTest, NewObjectsHaveOneReferenceAndDieAtZero) {
    int destroyed = 0;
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
    RefPtr<Probe> kept = static_cast<Probe*>((new Probe(&destroyed))->autorelease());
    EXPECT_EQ(destroyed, 0);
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
        RefPtr<Probe> a = RefPtr<Probe>::adopt(new Probe(&destroyed));
        EXPECT_EQ(a->referenceCount(), 1);
        RefPtr<Probe> b = a;
        EXPECT_EQ(a->referenceCount(), 2);
        RefPtr<Probe> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(c->referenceCount(), 2);
        RefPtr<Ref> base = c;   // converts to a base pointer
        EXPECT_EQ(a->referenceCount(), 3);
        c = nullptr;
        EXPECT_EQ(a->referenceCount(), 2);
        EXPECT_TRUE(base == RefPtr<Ref>(a.get()));
    }
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CoreTest, FactoriesThatFailReturnNullAndLeakNothing) {
    struct Failing : Node {
        bool init() override { return false; }
    };
    const long live = Ref::liveCount();
    EXPECT_EQ(createWithInit<Failing>(), nullptr);
    EXPECT_EQ(Ref::liveCount(), live);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

// Nodes retain children, the action manager retains running actions and their
// targets, composite actions retain their parts: when everything stops, all is freed.
TEST_F(CoreTest, AGraphWithActionsIsFreedOnceItStops) {
    Scene* scene = runScene();
    frames(1);
    const long live = Ref::liveCount();
    Node* parent = Node::create();
    scene->addChild(parent);
    for (int i = 0; i < 20; ++i) {
        Sprite* s = Sprite::createWithTexture(Texture::create("t.png", 4, 4));
        parent->addChild(s);
        s->runAction(Sequence::create({MoveBy::create(0.2f, Vec2(1, 1)), CallFunc::create([] {})}));
        s->runAction(RepeatForever::create(Spawn::create({RotateBy::create(0.1f, 5), FadeTo::create(0.1f, 9)})));
    }
    frames(5);
    EXPECT_GT(Ref::liveCount(), live);
    parent->removeFromParent();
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
    n->cleanup();
    EXPECT_EQ(Ref::liveCount(), live);
}

}  // namespace
