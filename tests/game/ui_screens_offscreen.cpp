// The play widgets and the result screens drawn for real (offscreen) at a phone's design
// size and at a tall 1080 x 2160 frame, over the play background as the play scene has
// it. Set BUBBLE_SHOT_DIR to keep each frame as a PNG for looking at.
#include <cstdlib>
#include <functional>
#include <string>

#include "app/ScreenFit.h"
#include "gameplay/BUBBLEGameWorldGold.h"
#include "gameplay/BUBBLEGameWorldLevel.h"
#include "gameplay/BUBBLEGameWorldObject.h"
#include "gameplay/PlayRole.h"
#include "persistence/BUBBLEData.h"
#include "pond/backend.h"
#include "pond/pond.h"
#include "screens/BUBBLELayerSelectMainMap.h"
#include "screens/BubbleLayerPlayMenu.h"
#include "screens/BubbleLayerPlayPopup.h"
#include "screens/BubbleObjectivePopup.h"
#include "screens/ScreenKit.h"
#include "screens/gameOver.h"
#include "screens/gameWin.h"
#include "ui_env.h"

using namespace pond;

namespace {

// Draws the play widgets and the result screens through an offscreen backend, each test once for
// each frame size. SetUp fits the shared screen scale to that size and puts fixed values in the
// saved data. A test calls playScene(), hangs a popup or result on the controller layer it
// returns, and calls shoot(), which runs a frame and reads the picture back. Only the picture's
// width is checked; how it looks is left to whoever opens the saved files.
struct Frame {
    int width, height;
};

class Screens : public ui_test::UiTest, public ::testing::WithParamInterface<Frame> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const Frame f = GetParam();
        useFrame(float(f.width), float(f.height));
        const ScreenFit fit = computeScreenFit(float(f.width), float(f.height));
        BUBBLELayerSelectMainMap::isScaleX = fit.isScaleX;
        BUBBLELayerSelectMainMap::scale = fit.scale;
        // These are statics, so they outlive the test; scaleBg keeps its earlier value when the
        // fit sets none.
        if (fit.setsScaleBg) BUBBLELayerSelectMainMap::scaleBg = fit.scaleBg;
        backend_ = createOffscreenBackend(Size(float(f.width), float(f.height)));
        // A fatal failure here skips the test body, yet GoogleTest still calls TearDown.
        ASSERT_NE(backend_, nullptr);
        BUBBLEData* data = BUBBLEData::sharedInstance();
        data->setLevel(13);
        data->setGoldNum(1234);
        data->setLifeCount(5);
    }
    void TearDown() override {
        controller_ = nullptr;
        // The director goes before the backend, so what it releases can still reach the backend.
        Director::getInstance()->destroyInstance();
        backend_.reset();
        UiTest::TearDown();
    }

    // A play scene as the controller lays it out: background, HUD, pause button, bear.
    Layer* playScene() {
        scene_ = Scene::create();
        Director::getInstance()->replaceScene(scene_.get());
        // The new scene takes over during a frame, so one has to run before nodes are added to it.
        frames(1);
        const Vec2 o = Director::getInstance()->getVisibleOrigin();
        const Size v = Director::getInstance()->getVisibleSize();
        scene()->addChild(LayerColor::create(Color4B(54, 169, 239, 255)), 1);
        // The colour goes in first at the same z, so the picture covers it; without a picture the
        // plain colour stays.
        if (Sprite* bg = ScreenKit::sprite(IMG_COVER_IMG_START_BG)) {
            bg->setPosition(o.x + v.width * 0.5f, o.y + v.height * 0.5f);
            ScreenKit::fitBackground(bg);
            scene()->addChild(bg, 1);
        }
        controller_ = Layer::create();
        scene()->addChild(controller_, 2, 1057);
        controller_->addChild(BubbleLayerPlayMenu::create(), 3, BubbleLayerPlayMenu::kTag);
        controller_->addChild(BUBBLEGameWorldObject::createObject(1, 6), 3);
        controller_->addChild(BUBBLEGameWorldGold::createGold(1234), 3);
        controller_->addChild(BUBBLEGameWorldLevel::createLevel(13), 3);
        PlayRole* bear = PlayRole::createCell(1);
        bear->setPosition(o.x + v.width * 0.5f + 10, o.y + 168);
        controller_->addChild(bear);
        return controller_;
    }
    // Adds the visible origin, which need not be zero. With origin (0, 0) and 480 x 800 visible it
    // gives (240, 400).
    Vec2 centre() const {
        const Vec2 o = Director::getInstance()->getVisibleOrigin();
        const Size v = Director::getInstance()->getVisibleSize();
        return Vec2(o.x + v.width * 0.5f, o.y + v.height * 0.5f);
    }
    // Draws a frame and keeps it when asked to.
    void shoot(const std::string& name) {
        // Nodes added since the last frame are not in the picture until this one is drawn.
        frames(1);
        FrameImage image;
        // A failed assertion here leaves shoot() only; the calling test goes on.
        ASSERT_TRUE(backend_->readFrame(image));
        EXPECT_EQ(image.width, GetParam().width);
        if (const char* dir = std::getenv("BUBBLE_SHOT_DIR")) {
            // For "hud" at the smaller size the name ends in /hud_480x800.png, so sizes do not
            // overwrite each other.
            const std::string file = std::string(dir) + "/" + name + "_" + std::to_string(GetParam().width) +
                                     "x" + std::to_string(GetParam().height) + ".png";
            EXPECT_TRUE(backend_->saveScreenshot(file)) << file;
        }
    }

    std::unique_ptr<VideoBackend> backend_;
    // Owned by the scene tree, so it is good only until the next playScene() or TearDown.
    Layer* controller_ = nullptr;
};

TEST_P(Screens, HudAndObjectivePopup) {
    Layer* c = playScene();
    shoot("hud");
    BubbleObjectivePopup* popup = BubbleObjectivePopup::createPopup(1);
    ASSERT_NE(popup, nullptr);
    popup->setPosition(centre() + Vec2(0, 25));
    // z 2 is below the HUD parts at 3, so they are drawn over the popup.
    c->addChild(popup, 2, 104);
    shoot("objective");
}

TEST_P(Screens, WinLoseAndPause) {
    Layer* c = playScene();
    gameWin* win = gameWin::createGameWin(112, 11250, 2, 0);
    ASSERT_NE(win, nullptr);
    win->setPosition(centre());
    c->addChild(win, 14, gameWin::kTag);
    // Half a second in, the fireworks are still playing, so the picture catches them.
    seconds(0.5);
    shoot("win");

    // A fresh scene keeps the win screen out of the next picture; c must be taken again because
    // the old controller belongs to the old scene.
    c = playScene();
    gameOver* lose = gameOver::createGameOver(0);
    ASSERT_NE(lose, nullptr);
    lose->setPosition(centre());
    c->addChild(lose, 14, gameOver::kTag);
    // Taps the button first, so the picture shows the screen after the tap.
    lose->getPropButton(2)->activate();
    shoot("lose");

    c = playScene();
    // The cast holds because playScene() adds a BubbleLayerPlayMenu under this tag.
    static_cast<BubbleLayerPlayMenu*>(c->getChildByTag(BubbleLayerPlayMenu::kTag))
        ->getPauseButton()
        ->activate();
    ASSERT_NE(c->getChildByTag(BubbleLayerPlayPopup::kTag), nullptr);
    shoot("pause");
}

INSTANTIATE_TEST_SUITE_P(Sizes, Screens, ::testing::Values(Frame{480, 800}, Frame{1080, 2160}),
                         [](const ::testing::TestParamInfo<Frame>& i) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence "480x800".
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
