// Bubbles and power-up bubbles: pictures per kind, idle breathing, wobbles, launcher
// moves, clearing animations, and the power-up factory refusing other kinds.
#include <cstdlib>
#include <string>

#include "board/PaoPao.h"
#include "board/Prop.h"
#include "board_env.h"

using board_test::BoardTest;
using pond::Vec2;

namespace {

// Gives the path of the texture now shown, or an empty string when the bubble has no sprite or the
// sprite no texture. For a power-up this reads the glow, since its own picture is a separate
// sprite.
std::string picture(PaoPao* b) {
    pond::Sprite* s = b->getPaoPaoSprite();
    return s && s->getTexture() ? s->getTexture()->path() : "";
}

// Compares addresses and never looks inside the child, so a test may ask about a picture that an
// animation has already removed and perhaps released.
bool hasChild(pond::Node* parent, pond::Node* child) {
    for (pond::Node* n : parent->getChildren())
        if (n == child) return true;
    return false;
}

// Indexed by the kind's number, from green to heart, so the order must follow the kinds exactly.
const char* const kPictures[] = {
    "image_iphone/paopao/green.png",      "image_iphone/paopao/yellow.png",
    "image_iphone/paopao/blue.png",       "image_iphone/paopao/red.png",
    "image_iphone/paopao/purple.png",     "image_iphone/paopao/deepblue.png",
    "image_iphone/paopao/deepyellow.png", "image_iphone/paopao/water.png",
    "image_iphone/paopao/iceblue.png",    "image_iphone/paopao/coinwater.png",
    "image_iphone/paopao/colorwater.png", "image_iphone/paopao/stone.png",
    "image_iphone/paopao/heart.png",
};

class BubbleTest : public BoardTest {
protected:
    // The bubble is added to the running scene, because its actions advance only when the scene's
    // frames run. The scene then keeps it alive, and tests hold it by a plain pointer.
    PaoPao* make(int type, int status = onBoard) {
        PaoPao* b = PaoPao::creat(type, status);
        scene()->addChild(b);
        return b;
    }
};

TEST_F(BubbleTest, PictureAndStateOfEveryKind) {
    // A map scale other than 1 would show up in getScaleX below if a bubble picked it up.
    BUBBLELayerSelectMainMap::scale = 1.25f;
    for (int type = green; type <= heart; ++type) {
        PaoPao* b = make(type, waiting);
        EXPECT_EQ(picture(b), kPictures[type]) << type;
        EXPECT_EQ(b->getType(), type);
        EXPECT_EQ(b->getStatus(), waiting);
        EXPECT_TRUE(b->getisNoStonePaoPao());
        EXPECT_FALSE(b->isMoving);
        EXPECT_EQ(b->getScaleX(), 1.0f) << "the field keeps its design size";
        EXPECT_EQ(b->getPaoPaoSprite()->getPosition(), Vec2(0, 0));
    }
    // Kinds a plain bubble cannot show get no picture and still work.
    for (int type : {int(rainbowProp), int(empty), 99, -1}) {
        // With no sprite to act on, the clearing, shaking and texture calls must each cope with a
        // null picture. The two frames afterwards run whatever they may have started.
        PaoPao* b = make(type);
        EXPECT_EQ(b->getPaoPaoSprite(), nullptr);
        b->BubbleDispel();
        b->rightShook();
        b->updateTexture();
        frames(2);
    }
}

// The kind and the picture are separate state: setType changes the first, and the second follows
// at the next updateTexture.
TEST_F(BubbleTest, SetTypeChangesThePictureOnlyThroughUpdateTexture) {
    PaoPao* b = make(red);
    b->setType(heart);
    EXPECT_EQ(picture(b), "image_iphone/paopao/red.png");
    b->updateTexture();
    EXPECT_EQ(picture(b), "image_iphone/paopao/heart.png");
    // A power-up kind has no plain picture, so the update keeps the heart instead of blanking the
    // bubble.
    b->setType(rainbowProp);
    b->updateTexture();
    EXPECT_EQ(picture(b), "image_iphone/paopao/heart.png");
}

// The test foresees each bubble's random choice by drawing from the same seed first. One draw in
// four, on average, picks the quick variant.
TEST_F(BubbleTest, OnlyWaterBreathesAndEveryKindDrawsOnce) {
    bool sawQuick = false, sawSlow = false;
    for (int type = green; type <= heart; ++type) {
        for (long seed : {1L, 2L, 3L, 4L, 5L, 6L}) {
            // The first draw tells which variant the bubble will take, and the second is the value
            // that must come next. After reseeding, the bubble consumes the first draw, so reading
            // the second straight after its creation proves that it took exactly one.
            srand48(seed);
            const bool quick = lrand48() % 4 == 1;
            const long next = lrand48();
            srand48(seed);
            PaoPao* b = make(type);
            EXPECT_EQ(lrand48(), next) << "one draw per bubble, whatever the kind";
            pond::Sprite* s = b->getPaoPaoSprite();
            // Only water starts with an action. The other kinds stop here, having shown that they
            // consume a draw without using it for breathing.
            EXPECT_EQ(s->getNumberOfRunningActions(), type == water ? 1u : 0u) << type;
            if (type != water) continue;
            // The quick variant stretches at once; the other waits 3 s first.
            seconds(0.45);
            EXPECT_EQ(s->getScaleY() != 1.0f, quick) << "seed " << seed;
            // 3.45 s: the quick variant rests in its 1.5 s pause, the other is stretching.
            seconds(3.0);
            EXPECT_EQ(s->getScaleY() != 1.0f, !quick) << "seed " << seed;
            sawQuick = sawQuick || quick;
            sawSlow = sawSlow || !quick;
            b->removeFromParent();
        }
    }
    // Guards the seed list: unless the six seeds include both variants, half of the timing checks
    // would never have run.
    EXPECT_TRUE(sawQuick && sawSlow);
}

// Each shake is tried on a new bubble, so one that failed to settle cannot spoil the next.
TEST_F(BubbleTest, StoneNeverShakesOthersShakeAndSettle) {
    using Shake = void (PaoPao::*)();
    const Shake shakes[] = {&PaoPao::rightShook, &PaoPao::leftShook, &PaoPao::mildShook,
                            &PaoPao::PaomildShook, &PaoPao::mildShook1};
    for (int type : {green, stone, heart, water, coinwater, colorwater, iceblue}) {
        for (Shake shake : shakes) {
            PaoPao* b = make(type);
            pond::Sprite* s = b->getPaoPaoSprite();
            // Water is already breathing; stopping that leaves the shake as the sole action to
            // count.
            s->stopAllActions();
            (b->*shake)();
            EXPECT_EQ(s->getNumberOfRunningActions(), type == stone ? 0u : 1u) << type;
            // Checked twice: at 0.2 s the picture must be away from its centre, and at 0.45 s back
            // on it. The shake moves the sprite inside the bubble, so the bubble's own place on
            // the field is not what is measured.
            seconds(0.2);
            if (type != stone) {
                EXPECT_NE(s->getPosition(), Vec2(0, 0)) << type;
            }
            seconds(0.25);
            // A small tolerance, because the moves out and back are summed in floating point and
            // need not cancel exactly.
            EXPECT_NEAR(s->getPositionX(), 0, 1e-4);
            EXPECT_NEAR(s->getPositionY(), 0, 1e-4);
            b->removeFromParent();
        }
    }
}

TEST_F(BubbleTest, ResetPlacesByStatusOnly) {
    // On the 480-wide frame these come to x = 60 for the waiting slot and x = 250 for the
    // launcher, the same places the move tests expect.
    const Vec2 slot(480 * 0.5f - 180, 103), launcher(480 * 0.5f + 10, 103);
    struct Case {
        int status;
        bool moves;
        Vec2 where;
    } cases[] = {{waiting, true, slot}, {ready, true, launcher}, {created, false, {}},
                 {loading, false, {}},  {flying, false, {}},     {onBoard, false, {}}};
    for (const Case& c : cases) {
        PaoPao* b = make(yellow, c.status);
        // An odd position and a hidden bubble serve as markers: if either changes, reset acted on
        // this status.
        b->setPosition(7, 9);
        b->setVisible(false);
        b->reset();
        EXPECT_EQ(b->getPosition(), c.moves ? c.where : Vec2(7, 9)) << c.status;
        // Reset shows the bubble in the same two statuses in which it moves it; in the other four
        // it stays hidden.
        EXPECT_EQ(b->isVisible(), c.moves) << c.status;
    }
}

// Follows one bubble along its whole route: it jumps in from off screen to the waiting slot, then
// moves to the launcher. The status changes to waiting or ready when the move ends, not when it
// starts, so code that reads it early sees jumpingIn or loading.
TEST_F(BubbleTest, LauncherMoves) {
    PaoPao* b = make(blue, created);
    b->jumpStart();
    EXPECT_EQ(b->getStatus(), jumpingIn);
    EXPECT_EQ(b->getPosition(), Vec2(-10, 103));
    EXPECT_EQ(b->getTag(), 1);
    seconds(0.3);
    EXPECT_EQ(b->getStatus(), waiting);
    EXPECT_EQ(b->getPosition(), Vec2(60, 103));

    b->PostPaoPaoStart();
    EXPECT_EQ(b->getStatus(), loading);
    // Split in two to catch the bubble on its way: at 0.15 s it has left x = 60 and is still
    // loading, and by 0.35 s it has arrived.
    seconds(0.15);
    EXPECT_GT(b->getPositionX(), 60);
    seconds(0.2);
    EXPECT_EQ(b->getStatus(), ready);
    EXPECT_EQ(b->getPosition(), Vec2(250, 103));

    // A plain move to a given point, here away from both launcher places.
    b->PaoPaoMove(Vec2(100, 200));
    seconds(0.35);
    EXPECT_EQ(b->getPosition(), Vec2(100, 200));
}

// Flight time follows distance: 300 units in 0.1 s is 3000 units a second. The flight starts from
// (280, 160) although the test never placed the bubble there.
TEST_F(BubbleTest, TimedFlightAndChangeSpeed) {
    PaoPao* b = make(green, ready);
    b->flyToStart(Vec2(280, 460));  // 300 units straight up: 0.1 s
    EXPECT_EQ(b->getStatus(), flying);
    EXPECT_EQ(b->getPosition(), Vec2(280, 160));
    EXPECT_FLOAT_EQ(b->getRotation(), 0.0f);
    seconds(0.12);
    EXPECT_EQ(b->getStatus(), flown);
    EXPECT_EQ(b->getPosition(), Vec2(280, 460));

    PaoPao* c = make(green, ready);
    c->flyToStart(Vec2(580, 160));  // 300 units to the right, halved to 0.05 s
    // Straight up is 0 degrees and right is -90, so the angle grows anticlockwise.
    EXPECT_FLOAT_EQ(c->getRotation(), -90.0f);
    c->changeSpeed();
    // This is four frames, about 0.067 s: past the halved 0.05 s but short of the normal 0.1 s, so
    // the flight can be over only if changeSpeed took effect.
    seconds(0.067);
    EXPECT_EQ(c->getStatus(), flown);
}

// The picture is looked for 0.05 s before and after its expected end. For red that means still
// there at 0.45 s and gone at 0.55 s.
TEST_F(BubbleTest, ClearingAnimationsRemoveThePictureNotTheBubble) {
    struct Case {
        int type;
        float gone;  // seconds until the picture is off the bubble
    } cases[] = {{red, 0.5f}, {heart, 0.5f}, {water, 0.4f}, {coinwater, 0.4f}};
    for (const Case& c : cases) {
        PaoPao* b = make(c.type);
        pond::Sprite* s = b->getPaoPaoSprite();
        b->BubbleDispel();
        seconds(c.gone - 0.05);
        EXPECT_TRUE(hasChild(b, s)) << c.type;
        seconds(0.1);
        EXPECT_FALSE(hasChild(b, s)) << c.type;
        // The animation takes away the sprite alone; removing the bubble from its parent is left
        // to the caller.
        EXPECT_EQ(b->getParent(), scene());
    }
}

// Two bubbles get the same delay so that their pictures can be compared at one moment, while the
// points label is expected on both.
TEST_F(BubbleTest, StaggeredPopWaitsExceptForWaterAndAlwaysShowsPoints) {
    PaoPao* red1 = make(red);
    PaoPao* coin = make(coinwater);
    pond::Sprite* redPicture = red1->getPaoPaoSprite();
    pond::Sprite* coinPicture = coin->getPaoPaoSprite();
    red1->BubbleDispel1(0.5f, 30);
    coin->BubbleDispel1(0.5f, 40);  // the delay does not apply to water kinds
    // Finds the first label among the children, or null once it has gone. It is asked again at
    // each stage instead of keeping a pointer, since the label removes itself.
    const auto label = [](PaoPao* b) -> pond::LabelBMFont* {
        for (pond::Node* n : b->getChildren())
            if (auto* l = dynamic_cast<pond::LabelBMFont*>(n)) return l;
        return nullptr;
    };
    ASSERT_NE(label(red1), nullptr);
    ASSERT_NE(label(coin), nullptr);
    EXPECT_EQ(label(red1)->getString(), "30");
    EXPECT_EQ(label(coin)->getString(), "40");
    EXPECT_EQ(label(coin)->getLocalZOrder(), 2);
    // The label is attached at once but starts at zero size, so it cannot be seen before it grows.
    EXPECT_EQ(label(red1)->getScaleX(), 0.0f);
    seconds(0.45);
    EXPECT_FALSE(hasChild(coin, coinPicture));
    EXPECT_TRUE(hasChild(red1, redPicture));
    // That makes 0.95 s in all, past the red picture's end at 0.52 + 5 x 0.07 = 0.87 s.
    seconds(0.5);  // 0.52 s wait, then five frames of 0.07 s
    EXPECT_FALSE(hasChild(red1, redPicture));
    ASSERT_NE(label(red1), nullptr);
    EXPECT_FLOAT_EQ(label(red1)->getScaleX(), 1.0f);
    // Now 1.75 s have passed, so both labels are over.
    seconds(0.8);  // the label rises, fades and goes after 1.6 s
    EXPECT_EQ(label(red1), nullptr);
    EXPECT_EQ(label(coin), nullptr);
}

TEST_F(BubbleTest, RainbowHitAndColourWaterEffects) {
    PaoPao* b = make(blue);
    pond::Sprite* s = b->getPaoPaoSprite();
    b->colorEqual();
    // The picture and the rainbow effect. The picture outlasts 0.85 s and is gone by 0.95 s,
    // leaving the effect as the one remaining child.
    EXPECT_EQ(b->getChildrenCount(), 2u);
    seconds(0.85);
    EXPECT_TRUE(hasChild(b, s));
    seconds(0.1);
    EXPECT_FALSE(hasChild(b, s));
    EXPECT_EQ(b->getChildrenCount(), 1u) << "the rainbow effect stays attached";

    PaoPao* plain = make(red);
    plain->colorAssimilation();
    // Other kinds ignore the call: red still has just its picture.
    EXPECT_EQ(plain->getChildrenCount(), 1u);

    PaoPao* cw = make(colorwater);
    cw->setPosition(100, 300);
    cw->colorAssimilation();
    // A colour-water bubble gains two effect nodes beside its picture. The beam's position is
    // relative to the bubble, so with the bubble at x = 100 an offset of 140 puts it at 240, half
    // of the 480-wide screen.
    ASSERT_EQ(cw->getChildrenCount(), 3u);
    EXPECT_EQ(cw->getChildren()[2]->getPosition(), Vec2(140, -10)) << "beam centred on the screen";
    seconds(0.95);
    EXPECT_EQ(cw->getChildrenCount(), 1u);

    PaoPao* w = make(water);
    pond::Sprite* ws = w->getPaoPaoSprite();
    w->paopaoDiscoloration();
    seconds(0.45);
    EXPECT_FALSE(hasChild(w, ws));
}

// A second animation on a picture that a clearing animation already took off would wait
// for ever and keep the bubble alive; it must do nothing instead.
TEST_F(BubbleTest, AnimationsOfAPictureAlreadyGoneLeaveNothingBehind) {
    using Op = void (*)(PaoPao*);
    // Each operation is run on a bubble whose picture has already been cleared. Bombs are listed
    // separately because a power-up has two sprites and its own versions of these animations to
    // get through.
    struct Case {
        const char* name;
        bool power;  // a bomb instead of a water bubble
        Op second;
    } cases[] = {
        {"colorEqual", false, [](PaoPao* b) { b->colorEqual(); }},
        {"BubbleDispel", false, [](PaoPao* b) { b->BubbleDispel(); }},
        {"BubbleDispel1", false, [](PaoPao* b) { b->BubbleDispel1(0.1f, 30); }},
        {"paopaoDiscoloration", false, [](PaoPao* b) { b->paopaoDiscoloration(); }},
        {"rightShook", false, [](PaoPao* b) { b->rightShook(); }},
        {"normalAction", false, [](PaoPao* b) { b->normalAction(); }},
        {"bomb colorEqual", true, [](PaoPao* b) { b->colorEqual(); }},
        {"bomb BubbleDispel", true, [](PaoPao* b) { b->BubbleDispel(); }},
    };
    // Returns how many counted objects one full life of a bubble leaves behind. The pool is
    // drained before both counts, or objects merely awaiting release would be taken for leftovers.
    // An action stuck on the removed picture would hold its bubble and make the result positive.
    const auto leftOver = [this](const Case& c) {
        frames(1);
        pond::AutoreleasePool::shared().drain();
        const long before = pond::Ref::liveCount();
        // The cast gives both branches the same pointer type, which the conditional needs.
        PaoPao* b =
            c.power ? static_cast<PaoPao*>(Prop::creat(bombProp, onBoard)) : PaoPao::creat(water, onBoard);
        scene()->addChild(b);
        b->BubbleDispel();
        seconds(1.0);  // the picture has gone
        c.second(b);
        seconds(2.0);
        b->removeFromParent();
        frames(1);
        pond::AutoreleasePool::shared().drain();
        return pond::Ref::liveCount() - before;
    };
    for (const Case& c : cases) {
        // The result of this first run is ignored: textures it loads stay in the cache and would
        // count as left over. The second run finds them there, so its balance must be exactly
        // zero.
        leftOver(c);  // loads the pictures into the cache
        EXPECT_EQ(leftOver(c), 0) << c.name;
    }
}

// --- power-ups ---------------------------------------------------------------------------

TEST_F(BubbleTest, PropRefusesOtherKindsAndLeavesNothing) {
    // The pool starts empty, and it is not drained again inside the loop. A refused power-up must
    // therefore be gone when creat returns; one left for the pool to release later would raise
    // both the live count and the pool size.
    pond::AutoreleasePool::shared().drain();
    for (int type : {int(green), int(heart), int(stone), 12, 16, -1, 100}) {
        const long before = pond::Ref::liveCount();
        const std::size_t pending = pond::AutoreleasePool::shared().size();
        EXPECT_EQ(Prop::creat(type, created), nullptr) << type;
        EXPECT_EQ(pond::Ref::liveCount(), before) << type;
        EXPECT_EQ(pond::AutoreleasePool::shared().size(), pending) << type;
    }
}

// A power-up has two sprites where a plain bubble has one: getPropImage gives its fixed picture
// and getPaoPaoSprite the glow, added second so that it draws on top.
TEST_F(BubbleTest, PropPictureAndGlow) {
    BUBBLELayerSelectMainMap::scale = 1.25f;
    const char* pictures[] = {"image_iphone/magicballtton/rain_bow_paopao.png",
                              "image_iphone/magicballtton/bmob_paopao.png",
                              "image_iphone/magicballtton/black_hole_paopao.png"};
    for (int type = rainbowProp; type <= blackHoleProp; ++type) {
        Prop* p = Prop::creat(type, created);
        ASSERT_NE(p, nullptr);
        scene()->addChild(p);
        EXPECT_EQ(p->getType(), type);
        EXPECT_EQ(p->getStatus(), created);
        EXPECT_EQ(p->getScaleX(), 1.0f) << "the field keeps its design size";
        ASSERT_EQ(p->getChildrenCount(), 2u);
        EXPECT_EQ(p->getChildren()[0], p->getPropImage());
        EXPECT_EQ(p->getChildren()[1], p->getPaoPaoSprite());
        EXPECT_EQ(p->getPropImage()->getTexture()->path(), pictures[type - rainbowProp]);
        EXPECT_EQ(p->getPaoPaoSprite()->getPosition(), Vec2(-1.5f, 6));
        seconds(0.25);
        // Finding the prefix at position 0 means the path starts with it. The frame number is left
        // open, so the check does not depend on which glow frame is showing.
        EXPECT_EQ(picture(p).rfind("image_iphone/magicballtton/rainbow/props_light_", 0), 0u) << picture(p);
        seconds(1.0);  // the glow goes round for ever
        EXPECT_EQ(p->getPaoPaoSprite()->getNumberOfRunningActions(), 1u);
    }
}

// Power-ups use the same places as plain bubbles, x = 60 while waiting and 250 when ready, and
// reset picks between them by the status at that moment.
TEST_F(BubbleTest, PropPositionsComeFromTheScreenAtCallTime) {
    Prop* p = Prop::creat(bombProp, waiting);
    scene()->addChild(p);
    p->reset();
    EXPECT_EQ(p->getPosition(), Vec2(60, 103));
    p->PostPaoPaoStart();
    EXPECT_EQ(p->getStatus(), loading);
    seconds(0.35);
    EXPECT_EQ(p->getStatus(), ready);
    EXPECT_EQ(p->getPosition(), Vec2(250, 103));
    // Moved away first, so that the second reset has to put it back.
    p->setPosition(0, 0);
    p->reset();
    EXPECT_EQ(p->getPosition(), Vec2(250, 103));
    // The bubble is ready by now, yet jumping in starts over from off screen and ends in the
    // waiting status.
    p->jumpStart();
    EXPECT_EQ(p->getPosition(), Vec2(-10, 103));
    EXPECT_EQ(p->getTag(), 1);
    seconds(0.3);
    EXPECT_EQ(p->getStatus(), waiting);
    EXPECT_EQ(p->getPosition(), Vec2(60, 103));
}

TEST_F(BubbleTest, PropBursts) {
    Prop* hole = Prop::creat(blackHoleProp, onBoard);
    Prop* bomb = Prop::creat(bombProp, onBoard);
    Prop* rainbow = Prop::creat(rainbowProp, onBoard);
    for (Prop* p : {hole, bomb, rainbow}) scene()->addChild(p);
    // The glow sprites are noted before the bursts, to tell whether the same sprite goes on to
    // play the burst.
    pond::Sprite* bombGlow = bomb->getPaoPaoSprite();
    pond::Sprite* rainbowGlow = rainbow->getPaoPaoSprite();
    for (Prop* p : {hole, bomb, rainbow}) p->BubbleDispel();
    // The rainbow's glow is enlarged inside the call itself, before a frame has run.
    EXPECT_EQ(rainbowGlow->getScaleX(), 3.5f);
    // After two frames each has one sprite left, but not the same one: the hole loses its glow and
    // keeps its picture, while the bomb and the rainbow lose the picture and play the burst on the
    // glow sprite.
    frames(2);
    EXPECT_EQ(hole->getChildrenCount(), 1u);
    EXPECT_EQ(hole->getChildren()[0], hole->getPropImage()) << "the hole's picture stays";
    ASSERT_EQ(bomb->getChildrenCount(), 1u);
    EXPECT_EQ(bomb->getChildren()[0], bombGlow);
    EXPECT_EQ(picture(bomb).rfind("image_iphone/bubbleColor/bomb/bomb_", 0), 0u) << picture(bomb);
    ASSERT_EQ(rainbow->getChildrenCount(), 1u);
    EXPECT_EQ(picture(rainbow).rfind("image_iphone/bubbleColor/rainbow/rainbow_prop_", 0), 0u);
    // With the two frames above this is about 0.78 s, past the rainbow's 0.7 s, while the longer
    // bomb burst is still running.
    seconds(0.75);  // seven rainbow frames of 0.1 s
    EXPECT_EQ(rainbow->getChildrenCount(), 0u);
    EXPECT_EQ(bomb->getChildrenCount(), 1u);
    seconds(0.2);  // nine bomb frames
    EXPECT_EQ(bomb->getChildrenCount(), 0u);
    // The hole outlives its burst with its picture on, so whoever started it has to remove it.
    EXPECT_EQ(hole->getParent(), scene());
}

TEST_F(BubbleTest, PropRainbowHit) {
    Prop* p = Prop::creat(bombProp, onBoard);
    scene()->addChild(p);
    pond::Sprite* pic = p->getPropImage();
    // The glow goes almost at once, but the picture stays under the effect until about 0.98 s at
    // the latest. The child left at the end is neither of them, so it was added by this call, as
    // with a plain bubble.
    p->colorEqual();
    frames(2);
    EXPECT_FALSE(hasChild(p, p->getPaoPaoSprite()));
    EXPECT_TRUE(hasChild(p, pic));
    seconds(0.95);
    EXPECT_FALSE(hasChild(p, pic));
    EXPECT_EQ(p->getChildrenCount(), 1u);
}

}  // namespace
