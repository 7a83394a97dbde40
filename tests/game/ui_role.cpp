// The bear: creation by type, the look pictures by aim angle, and its three animations.
#include "gameplay/PlayRole.h"
#include "pond/pond.h"
#include "ui_env.h"

using namespace pond;
using ui_test::texturePath;

namespace {

// Checks the bear through the texture path of its single sprite, which tells which picture is
// showing. Aim angles choose a still look through swivel, and the animations change the same
// sprite over time, so the tests set a look, play an animation and step frames to see what is
// left. Roles are added to the running scene, because their actions advance with its frames.
class Bear : public ui_test::UiTest {
protected:
    // A failed creation is passed on as null and not added, so callers assert before use.
    PlayRole* make() {
        PlayRole* role = PlayRole::createCell(bear);
        if (role) scene()->addChild(role);
        return role;
    }
    static std::string look(int n) {
        return "image_iphone/beer/look/look_angle" + std::to_string(n) + ".png";
    }
};

TEST_F(Bear, OnlyTheBearCanBeCreated) {
    EXPECT_EQ(PlayRole::createCell(0), nullptr);
    EXPECT_EQ(PlayRole::createCell(2), nullptr);
    PlayRole* role = make();
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->getType(), bear);
    EXPECT_EQ(texturePath(role->getSprite()), look(0));
    EXPECT_EQ(role->getChildrenCount(), 1u);
}

TEST_F(Bear, LooksTowardsTheAimAndIgnoresAnglesOutsideTheRanges) {
    PlayRole* role = make();
    ASSERT_NE(role, nullptr);
    // Both ends of each range are tried: -160 to -149 gives 4, -148 to -117 gives 3, -116 to -85
    // gives 0, -84 to -53 gives 1 and -52 to -20 gives 2. Rows with -1 depend on the row before
    // them, so the order matters.
    const struct {
        int angle, picture;  // -1: unchanged
    } cases[] = {
        {-90, 0}, {-160, 4}, {-149, 4}, {-148, 3}, {-117, 3},  {-116, 0}, {-85, 0}, {-84, 1},
        {-53, 1}, {-52, 2},  {-20, 2},  {-19, -1}, {-161, -1}, {0, -1},   {-30, 2}, {90, -1},
    };
    std::string before = texturePath(role->getSprite());
    for (const auto& c : cases) {
        role->swivel(c.angle);
        const std::string now = texturePath(role->getSprite());
        EXPECT_EQ(now, c.picture < 0 ? before : look(c.picture)) << c.angle;
        before = now;
    }
}

TEST_F(Bear, BlinkAndJumpReturnToTheLookTurnKeepsItsLastFrame) {
    const struct {
        const char* name;
        void (PlayRole::*play)();
        std::string first, last;
        double length;
        bool restores;
    } cases[] = {
        {"blink", &PlayRole::blink, "image_iphone/role/blink/wait_ation_0.png",
         "image_iphone/role/blink/wait_ation_4.png", 0.5, true},
        {"jump", &PlayRole::dumpDrop, "image_iphone/beer/jump/role_0.png",
         "image_iphone/beer/jump/role_2.png", 0.27, true},
        {"turn", &PlayRole::turned, "image_iphone/role/turned/role_turned_0.png",
         "image_iphone/role/turned/role_turned_3.png", 3.2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayRole* role = make();
        ASSERT_NE(role, nullptr);
        // Selects look 2, so that a return to the aimed look can be told from a reset to look 0.
        role->swivel(-30);
        (role->*c.play)();
        frames(1);
        EXPECT_EQ(texturePath(role->getSprite()), c.first);
        // For blink this makes 1 + 27 frames, about 0.47 s of its 0.5 s; the 6 frames further down
        // pass the end.
        seconds(c.length - 0.05);  // within the last frame
        EXPECT_EQ(texturePath(role->getSprite()), c.last);
        seconds(0.1);
        EXPECT_EQ(texturePath(role->getSprite()), c.restores ? look(2) : c.last);
        // Must give look 0 both from a restored look and from the last picture of the turn.
        role->GameOver();
        EXPECT_EQ(texturePath(role->getSprite()), look(0));
        role->removeFromParent();
    }
}

TEST_F(Bear, ANewAnimationDoesNotStopARunningOne) {
    PlayRole* role = make();
    ASSERT_NE(role, nullptr);
    role->turned();
    // The turn lasts 3.2 s, so it is still running when blink starts, and both actions are
    // counted.
    seconds(1.0);
    role->blink();
    EXPECT_EQ(role->getSprite()->getNumberOfRunningActions(), 2u);
}

}  // namespace
