// The scene graph: child order, tags, transforms and conversions, life on the running
// scene, removal, opacity, class names, and what nodes draw.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "core_fixture.h"

using namespace pond;
using coretest::CoreTest;
using coretest::RecordingRenderer;

namespace {

::testing::AssertionResult near(Vec2 a, Vec2 b, float tol = 1e-3f) {
    // Each axis is compared on its own, and a difference equal to the tolerance passes. On failure
    // the message carries both points, which a plain bool would not show.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// Reads the tags in the order getChildren() gives, so tests can compare the draw order with a
// plain list of ints.
std::vector<int> tagsOf(const Node* n) {
    std::vector<int> tags;
    for (Node* c : n->getChildren()) tags.push_back(c->getTag());
    return tags;
}

TEST_F(CoreTest, ChildrenAreOrderedByZThenArrival) {
    Node* parent = Node::create();
    // The arguments are child, z and tag. Sorted by z the tags are 2 and 5 (-1), 4 (0), then 1 and
    // 3 (5), with equal z kept in order of arrival.
    parent->addChild(Node::create(), 5, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    parent->addChild(Node::create(), -1, 5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 4, 1, 3}));
    // A re-ordered child goes last among its new equals.
    parent->getChildByTag(1)->setLocalZOrder(5);
    // Tag 1 already had z 5, yet setting the same value again moves it behind tag 3: the order of
    // arrival is renewed even when z does not change.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 4, 3, 1}));
    parent->reorderChild(parent->getChildByTag(2), 10);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{5, 4, 3, 1, 2}));
    EXPECT_EQ(parent->getChildByTag(4)->getLocalZOrder(), 0);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    EXPECT_EQ(parent->getChildByTag(kInvalidTag), nullptr);
    parent->removeChildByTag(3);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{5, 4, 1, 2}));
}

// Removing many children keeps the rest in draw order, whatever the pattern, with
// other changes (re-ordering, re-adding, a removal from a sibling's exit) in between.
TEST_F(CoreTest, RemovingManyChildrenKeepsTheRestInOrder) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        bool (*removed)(int tag);
    };
    const Case cases[] = {
        {"first added first", [](int t) { return t < 70; }},
        {"last added first", [](int t) { return t >= 10; }},
        {"every third", [](int t) { return t % 3 == 0; }},
        {"a block in the middle", [](int t) { return t >= 20 && t < 60; }},
        {"all", [](int) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Scene::create();
        director->replaceScene(scene);
        // The scene change takes effect in a frame. The check below stops the case if it did not,
        // since removal from a scene that is not running would never exercise the exit path.
        frames(1);
        ASSERT_TRUE(scene->isRunning());
        std::vector<Node*> nodes;
        for (int tag = 0; tag < 80; ++tag) {
            Node* n = Node::create();
            scene->addChild(n, tag % 4, tag);  // z 0..3: draw order differs from arrival
            nodes.push_back(n);
        }
        // In draw order; "last added first" walks it backwards.
        std::vector<Node*> order(scene->getChildren());
        // True for one case alone, "last added first", which removes tag 79 but keeps tag 0. "All"
        // removes both, and the other three keep 79.
        if (c.removed(79) && !c.removed(0)) std::reverse(order.begin(), order.end());
        std::vector<int> expected;
        // The survivors are noted in draw order before anything is removed, so the expectation
        // does not depend on the removal code.
        for (Node* n : scene->getChildren())
            if (!c.removed(n->getTag())) expected.push_back(n->getTag());
        // The loop walks a copy, because each removal changes the scene's own list.
        for (Node* n : order) {
            if (!c.removed(n->getTag())) continue;
            // Holds the node across its removal so that its parent and running state can still be
            // read; the release below balances it.
            n->retain();
            scene->removeChild(n);
            EXPECT_EQ(n->getParent(), nullptr);
            EXPECT_FALSE(n->isRunning());
            n->release();
        }
        EXPECT_EQ(scene->getChildrenCount(), expected.size());
        EXPECT_EQ(tagsOf(scene), expected);
        // The "all" case leaves nothing to look up, and back() on an empty vector would be
        // undefined.
        if (!expected.empty()) {
            EXPECT_EQ(scene->getChildByTag(expected.back())->getTag(), expected.back());
        }
        EXPECT_EQ(scene->getChildByTag(-2), nullptr);

        // Removed between a re-order and the next walk: both take effect.
        if (expected.size() >= 2) {
            Node* moved = scene->getChildByTag(expected.front());
            scene->reorderChild(moved, 10);
            // Nothing reads the children between the re-order and this removal, so both are
            // pending together. In the first case the survivors start 72, 76, 73: 72 moves to the
            // end, 76 goes, and the list starts with 73.
            scene->removeChildByTag(expected[1]);
            std::vector<int> now(expected.begin() + 2, expected.end());
            now.push_back(expected.front());
            EXPECT_EQ(tagsOf(scene), now);
        }
        Node* back = Node::create();
        // z 20 is above the 10 given to the moved child, so the new node must come last in every
        // case, including the emptied scene.
        scene->addChild(back, 20, 500);
        EXPECT_EQ(tagsOf(scene).back(), 500);
    }
}

// A child whose exit removes the sibling after it: both leave, neither twice.
TEST_F(CoreTest, RemovingASiblingFromOnExitIsSafe) {
    struct Remover : Node {
        Node* other = nullptr;
        // The base exit runs first, so this node has already left the running state when it
        // removes its sibling. The parent test skips a sibling that is already out.
        void onExit() override {
            Node::onExit();
            if (other && other->getParent()) other->removeFromParent();
        }
    };
    Scene* scene = runScene();
    auto* first = createWithInit<Remover>();
    Node* second = Node::create();
    Node* third = Node::create();
    first->other = second;
    scene->addChild(first, 0, 1);
    scene->addChild(second, 0, 2);
    scene->addChild(third, 0, 3);
    // One call takes out two children: the exit of `first` removes `second` while the scene is
    // still busy removing `first`. Only tag 3 may remain.
    first->removeFromParent();
    EXPECT_EQ(tagsOf(scene), std::vector<int>{3});
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frames(1);
}

TEST_F(CoreTest, BadAdditionsAreRefusedWithALogLine) {
    std::vector<std::string> lines;
    setLogQuiet(true);
    // The lambda writes to the local `lines`, so the capture must be reset before this test
    // returns.
    setLogCapture([&](const std::string& l) { lines.push_back(l); });
    Node* a = Node::create();
    Node* b = Node::create();
    // The one valid addition. The four after it each fail for a different reason, a null child, a
    // second parent, a cycle and a node added to itself, and give one log line apiece.
    a->addChild(b);
    a->addChild(nullptr);
    Node::create()->addChild(b);  // already has a parent
    b->addChild(a);               // would make a cycle
    a->addChild(a);
    setLogCapture(nullptr);
    setLogQuiet(false);
    EXPECT_EQ(lines.size(), 4u);
    // The refused additions must leave the graph as it was: `b` still under `a`, and `a` with
    // neither a parent nor a second child.
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

// Transforms: anchor, scale, clockwise rotation, and both conversions.
TEST_F(CoreTest, TransformsPlaceContentAndConvertBothWays) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(10, 10);
    parent->addChild(n);
    // The anchor (centre) sits at the position.
    EXPECT_TRUE(near(n->convertToWorldSpace(Vec2(20, 10)), Vec2(110, 210)));
    // The AR variants measure from the anchor, so (0, 0) is the node's position itself; the plain
    // ones measure from the lower-left corner.
    EXPECT_TRUE(near(n->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(110, 210)));
    // The corner lies half the content away from the anchor: 110 - 20 = 90 and 210 - 10 = 200.
    EXPECT_TRUE(near(n->convertToWorldSpace(Vec2(0, 0)), Vec2(90, 200)));
    // The box is in the parent's space, so the parent's (100, 200) does not enter: 10 - 20 = -10
    // and 10 - 10 = 0.
    EXPECT_EQ(n->getBoundingBox().origin, Vec2(-10, 0));
    EXPECT_EQ(n->getBoundingBox().size, Size(40, 20));

    // 90 degrees clockwise (y up): the content's +x axis points down.
    n->setRotation(90);
    EXPECT_TRUE(near(n->convertToWorldSpaceAR(Vec2(10, 0)), Vec2(110, 200)));
    // The content's +y axis turns to point right, so 10 units up become 10 units of x: 110 + 10 =
    // 120.
    EXPECT_TRUE(near(n->convertToWorldSpaceAR(Vec2(0, 10)), Vec2(120, 210)));
    // Scale x and y separately.
    n->setRotation(0);
    n->setScale(2.0f, 3.0f);
    // The offset (5, 5) grows to (10, 15) around the anchor at (110, 210).
    EXPECT_TRUE(near(n->convertToWorldSpaceAR(Vec2(5, 5)), Vec2(120, 225)));
    // With different x and y scales the single-value getter gives the x scale.
    EXPECT_EQ(n->getScale(), 2.0f);
    EXPECT_EQ(n->getBoundingBox().size, Size(80, 60));

    // Round trips through a rotated, scaled chain.
    parent->setRotation(-30);
    parent->setScale(0.5f);
    n->setRotation(45);
    for (Vec2 p : {Vec2(0, 0), Vec2(13, -7), Vec2(300, 420)}) {
        // Starts from a world point, goes into the node and back; the next line makes the trip in
        // the other direction and with the anchor-relative pair, so the two inverses are both
        // checked.
        EXPECT_TRUE(near(n->convertToWorldSpace(n->convertToNodeSpace(p)), p));
        EXPECT_TRUE(near(n->convertToNodeSpaceAR(n->convertToWorldSpaceAR(p)), p));
    }
}

TEST_F(CoreTest, LayersAndScenesArePlacedByTheirCornerAndScaleAboutTheirCentre) {
    Layer* layer = Layer::create();
    // The two settings work together: the flag makes the position refer to the corner, while the
    // centred anchor still serves as the fixed point for scaling.
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(layer->getContentSize(), Size(480, 800));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(480, 800));
    layer->setPosition(10, 20);
    EXPECT_TRUE(near(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 20)));
    layer->setScale(0.5f);
    EXPECT_TRUE(near(layer->convertToWorldSpace(Vec2(240, 400)), Vec2(250, 420)));  // the centre stays
    // At half scale the corner moves in towards the fixed centre (250, 420) by half of (240, 400):
    // 250 - 120 = 130 and 420 - 200 = 220.
    EXPECT_TRUE(near(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(130, 220)));
}

TEST_F(CoreTest, EnterAndExitReachTheWholeSubtree) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    // Neither node is on a scene yet, so attaching `b` must not start it. Adding `a` to the
    // running scene later enters both at once, with no frame in between.
    a->addChild(b);
    EXPECT_FALSE(b->isRunning());
    scene->addChild(a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    a->removeFromParentAndCleanup(false);  // not freed: the pool still holds it this frame
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
}

// A child that removes a sibling while the parent enters does not break the walk.
TEST_F(CoreTest, RemovingASiblingFromOnEnterIsSafe) {
    struct Remover : Node {
        Node* victim = nullptr;
        // The base call comes first so that this node is running before it changes its parent's
        // list of children, which is being walked at that moment.
        void onEnter() override {
            Node::onEnter();
            if (victim && victim->getParent()) victim->removeFromParent();
        }
    };
    Scene* scene = Scene::create();
    auto* r = createWithInit<Remover>();
    Node* victim = Node::create();
    r->victim = victim;
    scene->addChild(r);
    scene->addChild(victim);
    // `r` was added first and so enters first, removing `victim` before its turn. The walk must
    // then leave `victim` out, not enter it after it has gone.
    director->runWithScene(scene);
    EXPECT_TRUE(r->isRunning());
    EXPECT_FALSE(victim->isRunning());
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(CoreTest, RemovalWithCleanupStopsActionsAndTimersWithoutItTheyWait) {
    Scene* scene = runScene();
    Node* kept = Node::create();
    Node* cleaned = Node::create();
    // Both nodes are taken off the scene and frames are run, so the test needs its own references
    // to go on inspecting them.
    RefPtr<Node> keepAlive = kept;
    RefPtr<Node> keepAlive2 = cleaned;
    int ticks = 0;
    for (Node* n : {kept, cleaned}) {
        scene->addChild(n);
        n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
        n->schedule([&](float) { ++ticks; }, "tick");
    }
    frames(10);
    // Both timers add to the same counter: two nodes times ten frames. A timer without an interval
    // fires every frame.
    EXPECT_EQ(ticks, 20);
    kept->removeFromParentAndCleanup(false);
    cleaned->removeFromParentAndCleanup(true);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(kept->isScheduled("tick"));
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(cleaned->isScheduled("tick"));
    frames(10);
    // Unchanged after ten more frames: one timer is gone and the other is waiting.
    EXPECT_EQ(ticks, 20);
    // 60 units per second for ten frames of 1/60 s is 10, and the waiting action has not moved the
    // node since.
    EXPECT_NEAR(kept->getPositionX(), 10.0f, 1e-3);
    // Back on the scene, the waiting action and timer go on.
    scene->addChild(kept);
    frames(10);
    EXPECT_EQ(ticks, 30);
    // The action goes on from where it stopped: 10 units from before the removal and 10 from now,
    // with the time off the scene left out.
    EXPECT_NEAR(kept->getPositionX(), 20.0f, 1e-3);
}

TEST_F(CoreTest, NodeDestroyedWithTimersLeavesNothingBehind) {
    int ticks = 0;
    Scene* scene = runScene();
    Node* n = Node::create();
    // The node will be freed below, so only its address is kept, as the key under which the
    // scheduler files its timers.
    void* raw = n;
    scene->addChild(n);
    n->schedule([&](float) { ++ticks; }, 0.0f, "t");
    n->scheduleUpdate();
    scene->removeChild(n, false);  // no clean-up: paused, and freed by the pool after frame 1
    frames(1);
    Scheduler* s = director->getScheduler();
    EXPECT_FALSE(s->isScheduled("t", raw)) << "the destructor unregisters what was left";
    s->resumeTarget(raw);  // would call into the freed node if anything were left
    frames(3);
    EXPECT_EQ(ticks, 0);
}

TEST_F(CoreTest, DisplayedOpacityCascadesOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setCascadeOpacityEnabled(true);
    // Integer arithmetic: 200 x 128 = 25600, divided by 255 gives 100 with the fraction dropped.
    // The child's own opacity stays 200; only the displayed value changes.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
}

TEST_F(CoreTest, ClassNameComesFromTheDynamicType) {
    struct PaoPaoLike : Sprite {};
    EXPECT_EQ(Node::create()->className(), "Node");
    EXPECT_EQ(Sprite::create()->className(), "Sprite");
    EXPECT_EQ(LayerColor::create(Color4B(0, 0, 0, 255))->className(), "LayerColor");
    // The type is local to a function, so its full name may carry the enclosing scope. The test
    // therefore looks for the name within the string and does not ask for equality.
    const std::string local = createWithInit<PaoPaoLike>()->className();
    EXPECT_NE(local.find("PaoPaoLike"), std::string::npos) << local;
}

// --- drawing ------------------------------------------------------------------------------

TEST_F(CoreTest, VisitDrawsInZOrderSkipsHiddenSubtreesAndAppliesOpacity) {
    RecordingRenderer r;
    director->setRenderer(&r);
    Scene* scene = runScene();
    RefPtr<Texture> t = Texture::create("t.png", 64, 32);
    // Every sprite shares one texture and differs in x and z, so the x of a recorded quad tells
    // which sprite it came from.
    auto sprite = [&](float x, int z) {
        Sprite* s = Sprite::createWithTexture(t.get());
        s->setPosition(x, 0);
        scene->addChild(s, z);
        return s;
    };
    Sprite* front = sprite(3, 2);
    sprite(1, -1);
    Sprite* mid = sprite(2, 0);
    Sprite* hiddenParent = sprite(9, 1);
    // The child itself stays visible; it must be skipped because its parent is hidden. That leaves
    // three quads from five sprites.
    hiddenParent->addChild(Sprite::createWithTexture(t.get()));
    hiddenParent->setVisible(false);
    mid->setOpacity(100);
    mid->setColor(Color3B(10, 20, 30));
    frames(1);
    ASSERT_EQ(r.calls.size(), 3u);
    // Corner bl of each quad: x - 32 (anchor at the centre).
    EXPECT_FLOAT_EQ(r.calls[0].vertices[0].x, 1 - 32);
    EXPECT_FLOAT_EQ(r.calls[1].vertices[0].x, 2 - 32);
    EXPECT_FLOAT_EQ(r.calls[2].vertices[0].x, 3 - 32);
    // The sprite's colour fills the first three channels and its opacity the alpha.
    EXPECT_EQ(r.calls[1].vertices[0].color, Color4B(10, 20, 30, 100));
    EXPECT_EQ(r.calls[2].texture, t.get());
    // Three quads of two triangles each.
    EXPECT_EQ(r.trianglesThisFrame(), 6);
    (void)front;
}

TEST_F(CoreTest, SpriteQuadCoversItsContentWithTheTextureRect) {
    RecordingRenderer r;
    director->setRenderer(&r);
    Scene* scene = runScene();
    RefPtr<Texture> t = Texture::create("sheet.png", 100, 50);
    Sprite* s = Sprite::createWithTexture(t.get());
    EXPECT_EQ(s->getContentSize(), Size(100, 50));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setTextureRect(Rect(50, 0, 50, 25));  // the top-right quarter
    // With the anchor at the corner, the position is the bottom-left vertex and the sums below
    // need no half-size offset.
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(10, 10);
    scene->addChild(s);
    frames(1);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;
    // bl, br, tl, tr
    EXPECT_FLOAT_EQ(v[0].x, 10);
    EXPECT_FLOAT_EQ(v[0].y, 10);
    // The content has shrunk to the 50 x 25 rectangle, so the far corner is at 10 + 50 = 60 and 10
    // + 25 = 35.
    EXPECT_FLOAT_EQ(v[3].x, 60);
    EXPECT_FLOAT_EQ(v[3].y, 35);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    // The rectangle's y is counted down from the top of the texture, so the lower edge is at 25 /
    // 50 = 0.5 and the upper edge at 0.
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[3].u, 1.0f);
    EXPECT_FLOAT_EQ(v[3].v, 0.0f);

    // A new texture brings its own rectangle and size.
    RefPtr<Texture> other = Texture::create("other.png", 30, 40);
    s->setTexture(other.get());
    EXPECT_EQ(s->getTextureRect().size, Size(30, 40));
    EXPECT_EQ(s->getContentSize(), Size(30, 40));
    s->setTexture(nullptr);
    frames(1);
    // The recorder clears its calls when a frame begins, so an empty list means that this frame
    // drew nothing for the sprite.
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(CoreTest, LayerColorDrawsItsColourTimesItsOpacity) {
    RecordingRenderer r;
    director->setRenderer(&r);
    Scene* scene = runScene();
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 150));
    EXPECT_EQ(dim->getContentSize(), Size(480, 800));
    LayerColor* box = LayerColor::create(Color4B(255, 0, 0, 255), 100, 50);
    box->setPosition(20, 30);
    box->setOpacity(128);
    scene->addChild(dim);
    scene->addChild(box);
    frames(1);
    ASSERT_EQ(r.calls.size(), 2u);
    // A null texture marks a quad of plain colour. This is `dim`, drawn first because it was added
    // first at the same z.
    EXPECT_EQ(r.calls[0].texture, nullptr);
    EXPECT_EQ(r.calls[0].vertices[0].color, Color4B(0, 0, 0, 150));
    EXPECT_FLOAT_EQ(r.calls[0].vertices[3].x, 480);
    EXPECT_FLOAT_EQ(r.calls[0].vertices[3].y, 800);
    // The alpha is the colour's own times the opacity: 255 x 128 / 255 = 128. For `dim`, at full
    // opacity, the 150 comes through unchanged.
    EXPECT_EQ(r.calls[1].vertices[0].color, Color4B(255, 0, 0, 128));
    EXPECT_FLOAT_EQ(r.calls[1].vertices[0].x, 20);
    EXPECT_FLOAT_EQ(r.calls[1].vertices[3].y, 80);
    director->setRenderer(nullptr);
}

// Popups derive from the colour layer and call its init(): that must leave them
// transparent over the whole visible area, not an opaque white sheet.
TEST_F(CoreTest, PlainColourLayerIsTransparentOverTheVisibleArea) {
    struct Popup : LayerColor {
        bool init() override { return LayerColor::init(); }
    };
    RecordingRenderer r;
    director->setRenderer(&r);
    Scene* scene = runScene();
    LayerColor* plain = LayerColor::create();
    Popup* popup = createWithInit<Popup>();
    ASSERT_NE(popup, nullptr);
    // The cast gives both entries of the braced list the same type, which the range-for needs in
    // order to deduce it.
    for (LayerColor* layer : {plain, static_cast<LayerColor*>(popup)}) {
        EXPECT_EQ(layer->getContentSize(), Size(480, 800));
        EXPECT_EQ(layer->getColorAlpha(), 0);
        scene->addChild(layer);
    }
    frames(1);
    // The layers are visible and on the running scene, yet with alpha 0 they do not send a quad at
    // all.
    EXPECT_TRUE(r.calls.empty());
    popup->setColorAlpha(100);  // still a colour layer when asked to show
    frames(1);
    // Just one quad, because `plain` was left at alpha 0.
    EXPECT_EQ(r.calls.size(), 1u);
    director->setRenderer(nullptr);
}

TEST_F(CoreTest, TextureCacheResolvesLoadsOnceAndLogsEachFailureOnce) {
    const std::string file = ::testing::TempDir() + "core_cache_probe.png";
    const std::string broken = ::testing::TempDir() + "core_cache_broken.png";
    // The files need to exist so that their paths resolve, but their contents do not matter: the
    // loader set below never reads them.
    std::ofstream(file) << "x";
    std::ofstream(broken) << "x";
    int loads = 0, brokenLoads = 0;
    // The loader captures local counters by reference, so it has to be taken out again before the
    // test returns.
    TextureCache::shared().setLoader([&](const std::string& asset, const std::string& full) -> Texture* {
        EXPECT_EQ(full, asset);  // an absolute path resolves to itself
        // The comma expression counts the attempt and then returns null, which stands for a file
        // that cannot be decoded.
        if (asset == broken) return ++brokenLoads, nullptr;
        ++loads;
        return Texture::create(asset, 16, 8);
    });
    Sprite* a = Sprite::create(file);
    Sprite* b = Sprite::create(file);
    ASSERT_NE(a, nullptr);
    // Both sprites hold the same texture object, not two equal ones, so the loader ran once.
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(a->getContentSize(), Size(16, 8));
    EXPECT_EQ(loads, 1);

    // A missing file and one the loader cannot decode, each asked for again and again
    // (as a sprite rebuilt every frame would): one line each, one decode attempt.
    std::vector<std::string> lines;
    setLogQuiet(true);
    setLogCapture([&](const std::string& l) { lines.push_back(l); });
    // Each round asks twice for the missing file, by two different routes, and once for the broken
    // one. Nine requests must give two log lines and one decode attempt.
    for (int use = 0; use < 3; ++use) {
        EXPECT_EQ(Sprite::create("no/such/image.png"), nullptr);
        EXPECT_FALSE(a->setTexture(std::string("no/such/image.png")));
        EXPECT_EQ(TextureCache::shared().addImage(broken), nullptr);
    }
    EXPECT_EQ(a->getTexture()->path(), file) << "a failed replacement keeps the texture";
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no/such/image.png"), std::string::npos);
    EXPECT_NE(lines[1].find("cannot decode image: " + broken), std::string::npos);
    EXPECT_EQ(brokenLoads, 1);

    // Emptying the cache forgets the failures: the file may have been mended since.
    TextureCache::shared().removeAll();
    // The broken file is tried and logged afresh, which raises the attempts to 2 and the lines to
    // 3.
    EXPECT_EQ(TextureCache::shared().addImage(broken), nullptr);
    EXPECT_EQ(brokenLoads, 2);
    EXPECT_EQ(lines.size(), 3u);
    setLogCapture(nullptr);
    setLogQuiet(false);
    TextureCache::shared().setLoader(nullptr);
    // The one request since removeAll() failed, and a failure must not count as a stored texture.
    EXPECT_EQ(TextureCache::shared().count(), 0u);
    std::remove(file.c_str());
    std::remove(broken.c_str());
}

}  // namespace
