// The pause button and the pause popup: layout, freezing and resuming the game, the
// buttons' effects on the saved lives, and the advertisement counter.
#include "persistence/BUBBLEData.h"
#include "pond/pond.h"
#include "screens/BubbleLayerPlayMenu.h"
#include "screens/BubbleLayerPlayPopup.h"
#include "ui_env.h"

using namespace pond;
using ui_test::kClick;
using ui_test::takeSounds;
using ui_test::texturePath;

namespace {

// Puts the pause button on a controller layer in the running scene and opens the popup by
// activating that button. The popup and the director's paused state belong together: the popup
// pauses the director when it opens, and its removal resumes it, whether a button or outside code
// removes it. Tests read that state next to the saved lives, the sounds and the popup counter.
// Scene changes take effect only on the next frame, so tests that leave the play scene run one
// frame before they look at the result.
class Pause : public ui_test::UiTest {
protected:
    // The base comes first, since nodes need the engine and the scene. The counter starts at 0 so
    // that the odd and even popups are known, and sounds made while building are dropped.
    void SetUp() override {
        UiTest::SetUp();
        g_gamePauseTime = 0;
        controller = Layer::create();
        scene()->addChild(controller, 2, 1057);
        pauseLayer = BubbleLayerPlayMenu::create();
        ASSERT_NE(pauseLayer, nullptr);
        controller->addChild(pauseLayer, 3, BubbleLayerPlayMenu::kTag);
        takeSounds();
    }
    // The counter is a global, so it is cleared for whatever test follows; the base then takes
    // down the screens and the engine.
    void TearDown() override {
        g_gamePauseTime = 0;
        UiTest::TearDown();
    }
    // Null when no child has the tag or when that child is of another type, so a null result
    // serves as "the popup is closed".
    BubbleLayerPlayPopup* popup() const {
        return dynamic_cast<BubbleLayerPlayPopup*>(controller->getChildByTag(BubbleLayerPlayPopup::kTag));
    }
    // The popup is added during activate, so it can be looked up at once, with no frame in
    // between.
    BubbleLayerPlayPopup* pressPause() {
        pauseLayer->getPauseButton()->activate();
        return popup();
    }
    // Neither pointer owns its layer: the scene holds the controller, and the controller holds the
    // pause layer.
    Layer* controller = nullptr;
    BubbleLayerPlayMenu* pauseLayer = nullptr;
};

TEST_F(Pause, ButtonSitsTopRightOverTheBarAndOpensThePopupAtTheCentre) {
    EXPECT_EQ(texturePath(pauseLayer->getTopBar()), "image_iphone/play/showgold.png");
    EXPECT_EQ(pauseLayer->getTopBar()->getPosition(), Vec2(240, 770));
    EXPECT_EQ(pauseLayer->getTopBar()->getScaleX(), 1.0f);
    EXPECT_EQ(pauseLayer->getPauseButton()->getPosition(), Vec2(450, 777));
    // The pause button has its "down" picture as the normal one and "up" as the selected one, the
    // reverse of the popup's buttons below.
    EXPECT_EQ(texturePath(pauseLayer->getPauseButton()->getNormalImage()),
              "image_iphone/pause/pausebuttom_down.png");
    EXPECT_EQ(texturePath(pauseLayer->getPauseButton()->getSelectedImage()),
              "image_iphone/pause/pausebuttom_up.png");

    BubbleLayerPlayPopup* p = pressPause();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{kClick});
    EXPECT_TRUE(Director::getInstance()->isPaused());
    EXPECT_EQ(p->getLocalZOrder(), 14);
    EXPECT_EQ(p->getPosition(), Vec2(240, 400));
    EXPECT_TRUE(p->isTouchEnabled());

    const struct {
        MenuItemImage* item;
        Vec2 position;
        const char* normal;
        const char* selected;
    } buttons[] = {
        {p->getResumeButton(), Vec2(0, 85), "image_iphone/pause/play_pause_btn_resume_up.png",
         "image_iphone/pause/play_pause_btn_resume_down.png"},
        {p->getMenuButton(), Vec2(0, -125), "image_iphone/pause/play_pause_btn_menu_up.png",
         "image_iphone/pause/play_pause_btn_menu_down.png"},
        {p->getRetryButton(), Vec2(0, -20), "image_iphone/pause/play_pause_btn_retry_up.png",
         "image_iphone/pause/play_pause_btn_retry_down.png"},
        {p->getCloseButton(), Vec2(155, 230), "image_iphone/selectprop/selectPropClose_up.png",
         "image_iphone/selectprop/selectPropClose_down.png"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.normal);
        ASSERT_NE(b.item, nullptr);
        EXPECT_EQ(b.item->getPosition(), b.position);
        EXPECT_EQ(texturePath(b.item->getNormalImage()), b.normal);
        EXPECT_EQ(texturePath(b.item->getSelectedImage()), b.selected);
        EXPECT_FLOAT_EQ(b.item->getSelectedImage()->getScale(), 1.06f);
    }
    // Children are listed in drawing order: overlay, panel, title. The size check guards the
    // indexing that follows.
    const std::vector<Node*>& kids = p->getChildren();
    ASSERT_GE(kids.size(), 4u);
    EXPECT_EQ(texturePath(kids[0]), "image_iphone/cover/bb_powerball_bg01.png");
    EXPECT_EQ(kids[0]->getOpacity(), 255);
    EXPECT_EQ(texturePath(kids[1]), "image_iphone/selectprop/select_prop_bg.png");
    EXPECT_EQ(texturePath(kids[2]), "image_iphone/pause/pus_title.png");
    EXPECT_EQ(kids[2]->getPosition(), Vec2(0, 230));
}

TEST_F(Pause, TheGameFreezesAndGoesOnExactlyWhereItStopped) {
    Node* bubble = Node::create();
    controller->addChild(bubble);
    // 60 units in 1 s at 60 frames a second is 1 unit a frame, so 10 frames put the bubble at 10.
    bubble->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    int ticks = 0;
    controller->schedule([&](float) { ++ticks; }, "frame");
    frames(10);
    // Resume and Close must behave alike, so both go through the same steps.
    for (auto close : {&BubbleLayerPlayPopup::getResumeButton, &BubbleLayerPlayPopup::getCloseButton}) {
        BubbleLayerPlayPopup* p = pressPause();
        ASSERT_NE(p, nullptr);
        // Running on, the bubble would reach 40 and the ticks 40; both must still be at 10.
        frames(30);
        EXPECT_NEAR(bubble->getPositionX(), 10.0f, 1e-3);
        EXPECT_EQ(ticks, 10);
        takeSounds();
        (p->*close)()->activate();
        EXPECT_EQ(takeSounds(), std::vector<std::string>{kClick});
        EXPECT_EQ(popup(), nullptr);
        EXPECT_FALSE(Director::getInstance()->isPaused());
        frames(10);
        EXPECT_NEAR(bubble->getPositionX(), 20.0f, 1e-3);
        EXPECT_EQ(ticks, 20);
        // Puts back the state of the first pass, with the bubble at 10 and 10 ticks. The new
        // action covers 50 units in 50 frames, again 1 a frame, so the same expected numbers hold
        // for Close.
        bubble->setPositionX(10);
        ticks = 10;
        bubble->stopAllActions();
        bubble->runAction(MoveBy::create(50.0f / 60.0f, Vec2(50, 0)));
    }
}

TEST_F(Pause, EverySecondPopupShowsAnInterstitialAndAPopupGoneByAnyWayResumes) {
    ui_test::takeInterstitials();
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(pressPause(), nullptr);
        EXPECT_EQ(g_gamePauseTime, round);
        // Rounds 2 and 4 show one each. Taking the calls empties the list, so each round sees only
        // its own.
        EXPECT_EQ(ui_test::takeInterstitials(), round % 2 == 0 ? 1 : 0);
        // Removed from outside, as the Back key does: the director still resumes.
        controller->removeChildByTag(BubbleLayerPlayPopup::kTag);
        EXPECT_FALSE(Director::getInstance()->isPaused());
    }
}

TEST_F(Pause, RetrySpendsALifeOnlyWhenThereIsOne) {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    data->setLevel(7);
    data->setLifeCount(3);
    BubbleLayerPlayPopup* p = pressPause();
    ASSERT_NE(p, nullptr);
    p->getRetryButton()->activate();
    EXPECT_EQ(data->getLifeCount(), 2);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(Director::getInstance()->isPaused());

    // No frame has run since Retry, so the old play scene is still in place and the pause button
    // can open another popup on it.
    data->setLifeCount(0);
    p = pressPause();
    ASSERT_NE(p, nullptr);
    takeSounds();
    p->getRetryButton()->activate();
    EXPECT_EQ(takeSounds(), std::vector<std::string>{kClick});
    EXPECT_EQ(data->getLifeCount(), 0);
    // The same popup object, not a new one, and the game stays frozen behind it.
    EXPECT_EQ(popup(), p) << "the popup stays";
    EXPECT_TRUE(Director::getInstance()->isPaused());
    EXPECT_EQ(data->getLevel(), 7);
}

TEST_F(Pause, MenuLeavesTheLivesAndTheNewSceneRunsUnpaused) {
    BUBBLEData* data = BUBBLEData::sharedInstance();
    data->setLifeCount(4);
    BubbleLayerPlayPopup* p = pressPause();
    ASSERT_NE(p, nullptr);
    p->getMenuButton()->activate();
    // Read after the button, yet this is still the play scene, because the change waits for the
    // next frame. The pointer is used only for comparison.
    Scene* before = Director::getInstance()->getRunningScene();
    // Without this the fixture's reference would keep the play scene, and the popup in it, alive
    // after the change.
    scene_ = nullptr;
    frames(1);
    EXPECT_NE(Director::getInstance()->getRunningScene(), before);
    EXPECT_FALSE(Director::getInstance()->isPaused()) << "the popup went with the play scene";
    EXPECT_EQ(data->getLifeCount(), 4);
}

TEST_F(Pause, OverlayIsHalfSeeThroughAfterLevel80) {
    // Has to be set before the popup is built, which picks its overlay then: 127 of 255 from level
    // 81 on, against the 255 checked at the starting level.
    BUBBLEData::sharedInstance()->setLevel(81);
    BubbleLayerPlayPopup* p = pressPause();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getChildren()[0]->getOpacity(), 127);
}

}  // namespace
