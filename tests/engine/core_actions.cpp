// Actions: stacking of position actions, easing curves, changing a running action's
// duration, composites, frame animation, tags.
#include <cmath>

#include "core_fixture.h"

using namespace pond;
using coretest::CoreTest;

namespace {

constexpr double kPi = 3.14159265358979323846;

class Actions : public CoreTest {
protected:
    // The base SetUp() is called by hand because gtest runs only the most derived override. The
    // node ends up at the origin with nothing running, so most tests can read its position
    // directly as the displacement made by their actions.
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // Plain pointers that own nothing: the running scene holds the node as its child, so both stay
    // valid for as long as that scene is up.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(Actions, TwoMovesOnOneNodeAddTheirDisplacements) {
    // A start away from the origin shows that both moves are relative. After 30 frames (0.5 s) the
    // first has done half, 10 + 50 = 60, and the second all of it, 20 + 60 = 80. The next 30
    // frames add only the rest of the first, and the finished move must not write its own end
    // position over it.
    node->setPosition(10, 20);
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 60)));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 80.0f, 1e-3);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 110.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 80.0f, 1e-3);
}

TEST_F(Actions, JumpAndMoveStackAndMoveToKeepsAnOutsideShift) {
    // The jump has no displacement of its own, so x comes from the move alone and y from the jump
    // alone. If either action wrote absolute positions, the one stepped last would wipe out the
    // other's axis.
    node->runAction(JumpBy::create(1.0f, Vec2(0, 0), 40.0f, 1));
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 40.0f, 1e-3);  // top of the jump
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3);

    // Game code moving a node during a MoveTo shifts the rest of the path with it.
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    frames(30);
    // At half time the node is at (50, 0), and the push makes that (50, 10). The remaining half
    // adds (50, 0), so it ends at (100, 10) rather than at the (100, 0) it was given as its
    // target.
    other->setPosition(other->getPosition() + Vec2(0, 10));
    frames(30);
    EXPECT_NEAR(other->getPositionX(), 100.0f, 1e-3);
    EXPECT_NEAR(other->getPositionY(), 10.0f, 1e-3);
}

TEST_F(Actions, JumpByWithSeveralJumpsTouchesDownBetweenThem) {
    node->runAction(JumpBy::create(1.0f, Vec2(120, 0), 30.0f, 2));
    frames(15);  // a quarter: the top of the first jump
    EXPECT_NEAR(node->getPositionY(), 30.0f, 1e-3);
    frames(15);  // half: between the jumps
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3);
    frames(30);
    // Compared exactly, unlike the points on the way: the end must be free of rounding left over
    // from 60 separate steps.
    EXPECT_EQ(node->getPosition(), Vec2(120, 0));
}

// --- easing ---------------------------------------------------------------------------

struct EaseCase {
    const char* name;
    // A plain function pointer is enough, since lambdas without captures convert to it. Each call
    // wraps the given action in a new ease.
    ActionEase* (*make)(ActionInterval*);
    double at25, at50;  // standard values at t = 0.25 and 0.5
};

// The expected values are worked out here from the formulas, not taken from the engine. For
// elastic curves the phase shift is a quarter of the period, 0.3 / 4 = 0.075, and the exponent is
// 10(t - 1) for In and -10t for Out: at t = 0.25 that gives -7.5 and -2.5.
const EaseCase kEases[] = {
    {"SineIn", [](ActionInterval* a) -> ActionEase* { return EaseSineIn::create(a); }, 1 - std::cos(kPi / 8),
     1 - std::cos(kPi / 4)},
    {"SineOut", [](ActionInterval* a) -> ActionEase* { return EaseSineOut::create(a); }, std::sin(kPi / 8),
     std::sin(kPi / 4)},
    {"SineInOut", [](ActionInterval* a) -> ActionEase* { return EaseSineInOut::create(a); },
     0.5 * (1 - std::cos(kPi / 4)), 0.5},
    // Elastic, period 0.3: at t = 0.5 the sine term is sin(30 degrees) = 0.5 and 2^-5 scales it.
    {"ElasticIn", [](ActionInterval* a) -> ActionEase* { return EaseElasticIn::create(a); },
     -std::pow(2.0, -7.5) * std::sin((-0.75 - 0.075) * 2 * kPi / 0.3), -0.015625},
    {"ElasticOut", [](ActionInterval* a) -> ActionEase* { return EaseElasticOut::create(a); },
     std::pow(2.0, -2.5) * std::sin((0.25 - 0.075) * 2 * kPi / 0.3) + 1, 1.015625},
};

// Actions supplies the scene and the node, WithParamInterface supplies GetParam(). Both bases are
// needed for TEST_P to run the table on the same fixture as the other tests.
class Easing : public Actions, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Easing, CurveMatchesTheStandardFormulaAtEndsAndMidpoints) {
    const EaseCase& ec = GetParam();
    ActionEase* ease = ec.make(MoveBy::create(1.0f, Vec2(100, 0)));
    // The ends are compared exactly because the bare elastic formulas miss them. ElasticIn at t =
    // 0 would give -2^-10 * sin(150 degrees), about -0.0005, and ElasticOut at t = 1 would give
    // about 1.0005, so a node would start or stop slightly off its place.
    EXPECT_EQ(ease->ease(0.0f), 0.0f);
    EXPECT_EQ(ease->ease(1.0f), 1.0f);
    EXPECT_NEAR(ease->ease(0.25f), ec.at25, 1e-6);
    EXPECT_NEAR(ease->ease(0.5f), ec.at50, 1e-6);

    // Driving a move: the node follows the curve and lands exactly on the end.
    node->runAction(ease);
    frames(30);
    // Elastic curves leave the range 0 to 1, and the move has to follow them there: at half time
    // ElasticOut puts the node at 101.5625 and ElasticIn at -1.5625. Clamping the eased time would
    // break this.
    EXPECT_NEAR(node->getPositionX(), 100 * ec.at50, 1e-3);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Curves, Easing, ::testing::ValuesIn(kEases),
                         [](const ::testing::TestParamInfo<EaseCase>& i) {
                             // gtest appends this to the test's name, so each name in the table
                             // must be unique and consist of letters, digits or underscores.
                             return std::string(i.param.name);
                         });

TEST_F(Actions, ElasticTakesItsPeriod) {
    // The delay only gives the ease something to wrap; the curve is asked for directly and nothing
    // runs. With period 0.6 the shift is 0.15 and the angle at t = 0.5 is 210 degrees, so the
    // value is 1 - 0.5 / 32 = 0.984375. The period of 0.3 used in the table gives 1.015625 at the
    // same point, so an ignored argument would show.
    EaseElasticOut* e = EaseElasticOut::create(DelayTime::create(1), 0.6f);
    const double expect = std::pow(2.0, -5.0) * std::sin((0.5 - 0.15) * 2 * kPi / 0.6) + 1;
    EXPECT_NEAR(e->ease(0.5f), expect, 1e-6);
}

// --- duration changes ------------------------------------------------------------------

TEST_F(Actions, ShorteningARunningActionContinuesFromTheElapsedTime) {
    auto* move = MoveBy::create(1.0f, Vec2(60, 0));
    node->runAction(move);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    // The elapsed time is kept, not the fraction done. Frame 31 is therefore 31/45 of the way and
    // x goes from 30 to about 41.3 in a single frame, instead of continuing smoothly from one
    // half.
    move->setDuration(0.75f);  // 45 frames in all
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 60.0f * 31 / 45, 1e-3);
    frames(13);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "ends in frame 45";
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

// A flight is a sequence (move, then a call-back); shortening the sequence scales its parts.
TEST_F(Actions, ShorteningAWholeRunningSequenceMovesItsCallback) {
    int endFrame = 0;
    auto* seq = Sequence::create(
        {MoveBy::create(1.0f, Vec2(60, 0)), CallFunc::create([&] { endFrame = frameNow(); })});
    node->runAction(seq);
    frames(30);
    // Scaling by 0.75 turns the move's 1 s into 0.75 s and leaves the call-back at zero length, so
    // the call-back falls in frame 45 instead of 60. The 30 frames that follow run past that
    // point, which also shows that the node stays put once the sequence is over.
    seq->setDuration(0.75f);
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.75f);
    frames(30);
    EXPECT_EQ(endFrame, 45);
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(Actions, LengtheningARunningEaseReachesTheSameEnd) {
    auto* ease = EaseSineOut::create(MoveBy::create(0.5f, Vec2(100, 0)));
    node->runAction(ease);
    frames(10);
    // Ten frames have passed, so the new length of 60 frames leaves 50 to go. After 49 of them the
    // sine curve is at about 0.9997, still just short of 100, and only the last frame may reach
    // the end. An ease that kept its first length would have arrived at frame 30.
    ease->setDuration(1.0f);
    frames(49);
    EXPECT_LT(node->getPositionX(), 100.0f);
    frames(1);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

// --- composites and simple actions ---------------------------------------------------------

TEST_F(Actions, SpawnRunsPartsTogetherAndEndsWithTheLongest) {
    int endFrame = 0;
    // The spawn lasts as long as its longest part, 1 s, so the call-back must wait for the fade
    // although the move is done at 0.5 s.
    node->runAction(
        Sequence::create({Spawn::create({MoveBy::create(0.5f, Vec2(50, 0)), FadeOut::create(1.0f)}),
                          CallFunc::create([&] { endFrame = frameNow(); })}));
    frames(30);
    EXPECT_EQ(node->getPositionX(), 50.0f);
    // Half of 255 is 127.5 and opacity is a whole number, so either neighbour is accepted.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    frames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(endFrame, 60);
}

TEST_F(Actions, SimpleActionsReachTheirEndStates) {
    node->setOpacity(0);
    node->setRotation(350);
    node->runAction(ScaleTo::create(0.5f, 2.0f, 3.0f));
    node->runAction(FadeIn::create(0.5f));
    // From 350 to 10 the short way is +20 degrees, which passes 360 at half time. The end is the
    // angle that was asked for, 10, and not the running sum 370.
    node->runAction(RotateTo::create(0.5f, 10.0f));  // the short way: through 360
    frames(15);
    EXPECT_NEAR(node->getRotation(), 360.0f, 1e-3);
    frames(15);
    EXPECT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(node->getScaleY(), 3.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getRotation(), 10.0f);

    // The By actions start from what the first group left: scale 2 and 3 halve to 1 and 1.5, and
    // rotation 10 - 30 gives -20, which is not wrapped to 340. The three timed parts take 45
    // frames, and Hide has no length, so it takes effect in that same last frame.
    node->runAction(Sequence::create({ScaleBy::create(0.25f, 0.5f), FadeTo::create(0.25f, 100),
                                      RotateBy::create(0.25f, -30.0f), Hide::create()}));
    frames(45);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 1.5f);
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_EQ(node->getRotation(), -20.0f);
    EXPECT_FALSE(node->isVisible());
    // Hiding a node must not stop its actions from stepping, or Show could never bring it back.
    node->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(Actions, NestedSequencesRunCallbacksOnTime) {
    std::vector<int> hits;
    auto hit = [&] { hits.push_back(frameNow()); };
    // Parts without length run in the frame in which the part before them ends. The inner delay
    // ends in frame 6, so its call-back and the first one of the repeat both hit there. Each round
    // then waits 12 frames, which puts the second hit at 18 and the outer call-back at 30.
    node->runAction(Sequence::create(
        {Sequence::create({DelayTime::create(0.1f), CallFunc::create(hit)}),
         Repeat::create(Sequence::create({CallFunc::create(hit), DelayTime::create(0.2f)}), 2),
         CallFunc::create(hit)}));
    frames(60);
    EXPECT_EQ(hits, (std::vector<int>{6, 6, 18, 30}));
}

TEST_F(Actions, CallbackCanStopItsOwnSequenceAndOthers) {
    int after = 0;
    node->setTag(7);
    // The stop happens inside the sequence's own step. The next call-back has no length and would
    // be due in the same frame, so the sequence has to notice that it was stopped and must stay
    // alive until that step returns.
    auto* seq =
        Sequence::create({DelayTime::create(0.1f), CallFuncN::create([](Node* n) { n->stopAllActions(); }),
                          CallFunc::create([&] { ++after; })});
    node->runAction(seq);
    // Turns 6 degrees a frame and steps after the sequence, having been started second. It gets
    // five steps, 30 degrees, before the call-back of frame 6 stops it.
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    frames(10);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(5);
    EXPECT_NEAR(node->getRotation(), 30.0f, 1e-3) << "stopped in frame 6 before its own step";
}

TEST_F(Actions, RemoveSelfTakesTheNodeOffAndFreesIt) {
    // Reports its destruction through a flag in the test, so the pointer must be set before the
    // node can be freed, and the flag must outlive the node.
    struct Probe : Node {
        bool* gone = nullptr;
        ~Probe() override { *gone = true; }
    };
    bool gone = false;
    auto* probe = createWithInit<Probe>();
    probe->gone = &gone;
    scene->addChild(probe);
    // The fade takes 12 frames, so the removal falls in frame 12. It drops the parent's hold on
    // the node while the node's own action is still stepping; the node may go only after that, but
    // by the end of the same frame.
    probe->runAction(Sequence::create({FadeOut::create(0.2f), RemoveSelf::create()}));
    frames(11);
    EXPECT_FALSE(gone);
    frames(1);
    EXPECT_TRUE(gone);
    // The child that is left is the fixture's own node.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// Stopping the actions of most of many targets between frames leaves the rest stepping
// in order of their first action; a stopped target that runs again comes last.
TEST_F(Actions, ManyTargetsStoppedBetweenFramesLeaveTheRestInOrder) {
    std::vector<int> ended;
    std::vector<Node*> nodes;
    for (int i = 0; i < 90; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        // The index is captured by value because the loop goes on changing it, the list by
        // reference because all call-backs write to the same one. Every sequence ends in frame 30,
        // so the list records the order in which targets are stepped within one frame.
        n->runAction(Sequence::create(
            {DelayTime::create(0.5f), CallFunc::create([&ended, i] { ended.push_back(i); })}));
        nodes.push_back(n);
    }
    frames(1);
    std::vector<int> expected;
    for (int i = 0; i < 90; ++i) {
        // Keeps 18 of the 90 and stops 72, many of them next to each other, so the list of targets
        // has to close large gaps without disturbing the order of the others.
        if (i % 5 == 0)
            expected.push_back(i);
        else
            nodes[i]->stopAllActions();
    }
    // One frame has passed, so a delay of 29 frames also ends in frame 30, together with the nodes
    // that were kept. Only the stepping order then decides where 1 lands: last, after 85, and not
    // in its old place behind 0.
    nodes[1]->runAction(Sequence::create(
        {DelayTime::create(29 * coretest::kDt), CallFunc::create([&ended] { ended.push_back(1); })}));
    expected.push_back(1);
    EXPECT_EQ(nodes[2]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(nodes[1]->getNumberOfRunningActions(), 1u);
    frames(29);
    EXPECT_EQ(ended, expected);
    EXPECT_EQ(nodes[0]->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, TagsFindAndStopActions) {
    auto* a = MoveBy::create(1.0f, Vec2(10, 0));
    a->setTag(3);
    auto* b = FadeOut::create(1.0f);
    b->setTag(4);
    node->runAction(a);
    node->runAction(b);
    EXPECT_EQ(node->getActionByTag(3), a);
    EXPECT_EQ(node->getActionByTag(4), b);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Only the fade is left to step. The move was stopped before its first frame, so x must still
    // be 0.
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    node->stopAction(b);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(1);
    // The fade was stopped at half time, and one more frame neither completes nor undoes it.
    EXPECT_NEAR(node->getOpacity(), 127, 1) << "stopped actions leave the node where it was";
}

// --- frame animation ------------------------------------------------------------------------

TEST_F(Actions, AnimateShowsEachFrameForItsDelayAndCanRestore) {
    // Held here: the sprites that use them come and go.
    RefPtr<Texture> original = Texture::create("orig.png", 10, 10);
    RefPtr<Texture> f0 = Texture::create("f0.png", 20, 20);
    RefPtr<Texture> f1 = Texture::create("f1.png", 30, 30);
    RefPtr<Texture> f2 = Texture::create("f2.png", 40, 40);
    for (bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "restoring" : "keeping the last frame");
        Sprite* sprite = Sprite::createWithTexture(original.get());
        scene->addChild(sprite);
        // The sizes 10, 20, 30 and 40 all differ, so the check on the content size can tell which
        // texture was set last.
        Animation* anim = Animation::create({f0.get(), f1.get(), f2.get()}, 0.1f);
        anim->setRestoreOriginalFrame(restore);
        std::vector<std::string> shown;
        sprite->runAction(Animate::create(anim));
        // After this loop shown[f - 1] is the texture seen once frame f is done. Two of the 20
        // frames lie beyond the animation's 18.
        for (int f = 0; f < 20; ++f) {
            frames(1);
            shown.push_back(sprite->getTexture()->path());
        }
        // Frames 1-5 show f0, 6-11 f1, 12-17 f2; the animation ends in frame 18.
        for (int f = 1; f <= 5; ++f) EXPECT_EQ(shown[f - 1], "f0.png") << f;
        for (int f = 6; f <= 11; ++f) EXPECT_EQ(shown[f - 1], "f1.png") << f;
        for (int f = 12; f <= 17; ++f) EXPECT_EQ(shown[f - 1], "f2.png") << f;
        // Index 18 is frame 19, the first one after the end, so it shows what the animation leaves
        // behind.
        EXPECT_EQ(shown[18], restore ? "orig.png" : "f2.png");
        EXPECT_EQ(sprite->getContentSize(), restore ? Size(10, 10) : Size(40, 40));
        sprite->removeFromParent();
    }
}

// However the animation is wrapped, stopping it puts back the frame the sprite had
// before it started (a round that ends must not count as the original).
TEST_F(Actions, RestoringAnimationRestoresTheOriginalWhateverWrapsIt) {
    RefPtr<Texture> original = Texture::create("orig.png", 10, 10);
    RefPtr<Texture> f0 = Texture::create("f0.png", 20, 20);
    RefPtr<Texture> f1 = Texture::create("f1.png", 30, 30);
    struct Wrap {
        const char* name;
        Action* (*make)(Animate*);
    };
    // Each wrapper starts or repeats the animation at a different moment: at once, a fixed number
    // of times, after a delay, or with a gap between rounds.
    const Wrap wraps[] = {
        {"RepeatForever", [](Animate* a) -> Action* { return RepeatForever::create(a); }},
        {"Repeat", [](Animate* a) -> Action* { return Repeat::create(a, 5); }},
        {"Sequence",
         [](Animate* a) -> Action* {
             return Sequence::create({DelayTime::create(0.6f), a});
         }},
        {"RepeatForeverOfSequence",
         [](Animate* a) -> Action* {
             return RepeatForever::create(Sequence::create({a, DelayTime::create(0.05f)}));
         }},
    };
    for (const Wrap& w : wraps) {
        SCOPED_TRACE(w.name);
        Sprite* sprite = Sprite::createWithTexture(original.get());
        scene->addChild(sprite);
        Animation* anim = Animation::create({f0.get(), f1.get()}, 0.1f);
        anim->setRestoreOriginalFrame(true);
        sprite->runAction(w.make(Animate::create(anim)));
        // A round of the animation is 12 frames. At frame 40 both repeats are 4 frames into their
        // fourth round, the plain sequence is 4 frames past its 36-frame delay, and the last
        // wrapper, with rounds of 15 frames, is 10 frames into its third.
        frames(40);  // several rounds, stopped in the middle of one
        // Needed for the check after the stop to mean anything: if the original were showing
        // already, that check would pass without a restore.
        EXPECT_NE(sprite->getTexture()->path(), "orig.png");
        sprite->stopAllActions();
        EXPECT_EQ(sprite->getTexture()->path(), "orig.png");
        sprite->removeFromParent();
    }
}

// A blinking line: frames forward, a wait, the same frames backwards, forever. The
// director's pause freezes it (and a timer) mid-round; after resume it goes on from there.
TEST_F(Actions, ReversedAnimationInAForeverSequenceAndPauseFreezesIt) {
    RefPtr<Texture> original = Texture::create("orig.png", 10, 10);
    RefPtr<Texture> f0 = Texture::create("f0.png", 10, 10);
    RefPtr<Texture> f1 = Texture::create("f1.png", 10, 10);
    RefPtr<Texture> f2 = Texture::create("f2.png", 10, 10);
    Animation* anim = Animation::create({f0.get(), f1.get(), f2.get()}, 0.1f);
    Animation* back = anim->reversed();
    ASSERT_EQ(back->frames().size(), 3u);
    EXPECT_EQ(back->frames()[0].get(), f2.get());
    EXPECT_EQ(back->frames()[2].get(), f0.get());
    EXPECT_FLOAT_EQ(back->delayPerUnit(), 0.1f);

    Sprite* sprite = Sprite::createWithTexture(original.get());
    scene->addChild(sprite);
    Animate* forward = Animate::create(anim);
    // A second action rather than the first one run twice, because the sequence below needs both
    // directions as separate parts.
    Animate* backward = forward->reverse();
    EXPECT_FLOAT_EQ(backward->getDuration(), forward->getDuration());
    sprite->runAction(RepeatForever::create(Sequence::create({forward, DelayTime::create(0.2f), backward})));
    int ticks = 0;
    sprite->schedule([&](float) { ++ticks; }, 0.5f, "tick");
    // One round is 0.8 s = 48 frames: forward ends in 18, the wait in 30, backwards in 48.
    auto shownAt = [&](int frame) {
        // Takes an absolute frame number and runs only the difference, so calls must come in
        // rising order: going from 3 to 10 runs 7 frames. Paused frames are counted by
        // framesDone() too, which is why the part after the pause calls frames() directly.
        frames(frame - framesDone());
        return sprite->getTexture()->path();
    };
    // Frame 25 lies in the wait, where the last texture stays up. Backwards starts after frame 30,
    // so frame 36 is 0.1 s into it and shows f1, and frame 45 is 0.25 s in and shows f0.
    const struct {
        int frame;
        const char* shown;
    } expect[] = {{3, "f0.png"},  {10, "f1.png"}, {15, "f2.png"},
                  {25, "f2.png"}, {36, "f1.png"}, {45, "f0.png"}};
    for (const auto& e : expect) EXPECT_EQ(shownAt(e.frame), e.shown) << "frame " << e.frame;
    EXPECT_EQ(ticks, 1);
    director->pause();
    frames(100);
    EXPECT_EQ(sprite->getTexture()->path(), "f0.png");
    EXPECT_EQ(ticks, 1);
    director->resume();
    // 100 frames later, everything is where frame 45 + n would have put it.
    frames(13);  // = frame 58: the second round, 0.167 s in
    EXPECT_EQ(sprite->getTexture()->path(), "f1.png");
    EXPECT_EQ(ticks, 1);
    frames(2);  // = frame 60: the timer's second call
    EXPECT_EQ(ticks, 2);
}

TEST_F(Actions, AnimationSkipsMissingFramesAndNonSpritesAreHarmless) {
    std::vector<std::string> lines;
    setLogQuiet(true);
    setLogCapture([&](const std::string& l) { lines.push_back(l); });
    // The null entry is dropped when the animation is built, so one frame of 0.1 s remains.
    Animation* anim = Animation::create({Texture::create("a.png", 1, 1), nullptr}, 0.1f);
    EXPECT_EQ(anim->frames().size(), 1u);
    node->runAction(Animate::create(anim));  // a plain node: nothing to show
    frames(10);
    // The capture refers to the local list, so it has to be taken off before the test returns.
    setLogCapture(nullptr);
    setLogQuiet(false);
    // Two lines in all over ten frames: a message repeated on every step would give more.
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
