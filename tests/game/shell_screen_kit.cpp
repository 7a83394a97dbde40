// The screens' shared pieces: the background fit, sprites and buttons from the image
// table, frame animations, the popup base, and the reset of the game's statics.
#include <gtest/gtest.h>

#include <string>

#include "app/BUBBLEGlobalSchedule.h"
#include "app/BUBBLEScene.h"
#include "app/Bubble.h"
#include "app/GameStatics.h"
#include "bridge/GAMEAddition.h"
#include "gameplay/PropStock.h"
#include "level/BUBBLEConfigration.h"
#include "persistence/BUBBLEData.h"
#include "persistence/BUBBLEResManage.h"
#include "persistence/BUBBLESaveManage.h"
#include "persistence/BubbleSoundManage.h"
#include "pond/pond.h"
#include "screens/BUBBLELayerSelectMainMap.h"
#include "screens/BubbleLayerPlayPopup.h"
#include "screens/ScreenKit.h"
#include "screens/gameOver.h"
#include "support/engine_fixture.h"

namespace {

class ScreenKitTest : public test_support::EngineTest {
protected:
    void SetUp() override {
        // Statics are cleared before the engine starts, so nothing from an earlier test is carried
        // into this one.
        resetGameStatics();
        // A fatal failure inside a helper only leaves the helper; this wrapper also ends the
        // set-up, so no scene is built on an engine that didn't start.
        ASSERT_NO_FATAL_FAILURE(startEngine(BUBBLE_ASSETS_DIR, "bubble-screen-kit"));
        useFrame(480, 800);
        scene_ = pond::Scene::create();
        pond::Director::getInstance()->runWithScene(scene_.get());
        frames(1);
    }
    void TearDown() override {
        // Tear-down runs from the inside out: the fixture's hold on the scene goes first, then the
        // director, then the game's statics, and the engine they rely on stops last.
        scene_ = nullptr;
        pond::Director::destroyInstance();
        resetGameStatics();
        stopEngine();
    }
    static std::string path(BUBBLE_RES_IMG_ID id) {
        return BUBBLEResManage::sharedInstance()->getResImgPath(id);
    }
    // A null sprite or one without a texture gives an empty string, so a comparison with a real
    // path fails instead of crashing.
    static std::string imageOf(const pond::Sprite* s) {
        return s && s->getTexture() ? s->getTexture()->path() : "";
    }

    pond::RefPtr<pond::Scene> scene_;
};

// isScaleX picks the factor and the axis, and the other axis stays at 1. In the first case scaleBg
// is 0, which would flatten the picture if it were applied by mistake.
TEST_F(ScreenKitTest, FitBackgroundScalesOneAxisByTheScreenFit) {
    struct Case {
        bool isScaleX;
        float scale, scaleBg;
        float sx, sy;
    };
    const Case cases[] = {
        {true, 1.5f, 0.0f, 1.5f, 1.0f},   // wider frame: x only
        {false, 1.0f, 1.2f, 1.0f, 1.2f},  // taller frame: y only
    };
    for (const Case& c : cases) {
        BUBBLELayerSelectMainMap::isScaleX = c.isScaleX;
        BUBBLELayerSelectMainMap::scale = c.scale;
        BUBBLELayerSelectMainMap::scaleBg = c.scaleBg;
        pond::Sprite* s = ScreenKit::sprite(IMG_LOADING_LOADING);
        ASSERT_NE(s, nullptr);
        ScreenKit::fitBackground(s);
        EXPECT_FLOAT_EQ(s->getScaleX(), c.sx) << c.isScaleX;
        EXPECT_FLOAT_EQ(s->getScaleY(), c.sy) << c.isScaleX;
    }
    ScreenKit::fitBackground(nullptr);  // ignored
}

TEST_F(ScreenKitTest, SpriteComesFromTheImageTable) {
    pond::Sprite* s = ScreenKit::sprite(IMG_LOADING_LOADING);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(imageOf(s), path(IMG_LOADING_LOADING));
    EXPECT_GT(s->getContentSize().width, 0);
    // Two sprites of one image must share the same texture object, so the pointers are compared
    // and not the paths.
    EXPECT_EQ(s->getTexture(), ScreenKit::sprite(IMG_LOADING_LOADING)->getTexture()) << "the shared texture";

    pond::FileUtils::shared().setSearchPaths({dataDir_});  // nothing there
    // The cache has to be emptied as well as the search path changed; a texture still in memory
    // could otherwise hide the missing file.
    pond::TextureCache::shared().removeAll();
    // A picture that can't be loaded gives null for sprites and buttons alike, so callers have to
    // check before using the result.
    EXPECT_EQ(ScreenKit::sprite(IMG_SHOP_BUY_UP), nullptr);
    EXPECT_EQ(ScreenKit::button(IMG_SHOP_BUY_UP, nullptr), nullptr);
}

// Pressed: the normal picture at 1.06, or the given selected picture. Released on the
// button: the click sound is asked for before the handler runs.
TEST_F(ScreenKitTest, ButtonsClickFirstThenRunTheHandler) {
    pond::AudioEngine& audio = pond::AudioEngine::shared();
    std::vector<std::string> order;
    size_t effectsAtHandler = 0;
    auto handler = [&](pond::Ref*) {
        order.push_back("handler");
        // The handler counts the effects played so far. A count of 1 means that the click was
        // asked for before the handler ran; with the order reversed it would be 0.
        effectsAtHandler = audio.takePlayedEffects().size();
    };
    // The form with one image reuses the normal picture, enlarged, for the pressed state; the form
    // with two images shows the second one at its own size.
    pond::MenuItemImage* scaled = ScreenKit::button(IMG_SHOP_BUY_UP, handler);
    pond::MenuItemImage* paired = ScreenKit::button(IMG_SHOP_BUY_UP, IMG_SHOP_BUY_DOWN, handler);
    ASSERT_NE(scaled, nullptr);
    ASSERT_NE(paired, nullptr);
    EXPECT_EQ(imageOf(scaled->getNormalImage()), path(IMG_SHOP_BUY_UP));
    EXPECT_EQ(imageOf(scaled->getSelectedImage()), path(IMG_SHOP_BUY_UP));
    EXPECT_FLOAT_EQ(scaled->getSelectedImage()->getScaleX(), 1.06f);
    EXPECT_FLOAT_EQ(scaled->getSelectedImage()->getScaleY(), 1.06f);
    EXPECT_FLOAT_EQ(scaled->getNormalImage()->getScaleX(), 1.0f);
    EXPECT_EQ(imageOf(paired->getSelectedImage()), path(IMG_SHOP_BUY_DOWN));
    EXPECT_FLOAT_EQ(paired->getSelectedImage()->getScaleX(), 1.0f);

    // The buttons stand 240 units apart, so each touch below reaches just one of them.
    scaled->setPosition(120, 400);
    paired->setPosition(360, 400);
    scene_->addChild(pond::Menu::create({scaled, paired}));
    frames(1);
    pond::InputDispatcher* input = pond::Director::getInstance()->getInputDispatcher();
    for (const pond::Vec2 at : {pond::Vec2(120, 400), pond::Vec2(360, 400)}) {
        // takePlayedEffects empties the list as it returns it, so this call drops what came before
        // and the count belongs to this touch alone.
        audio.takePlayedEffects();
        effectsAtHandler = 0;
        input->touchBegan(0, at);
        input->touchEnded(0, at);
        ASSERT_EQ(effectsAtHandler, 1u) << at.x;
    }
    EXPECT_EQ(order.size(), 2u);
    // The click is the button sound of the table.
    ScreenKit::button(IMG_SHOP_BUY_UP, nullptr)->activate();
    // The button was made with a null handler and still plays its one click, so the sound doesn't
    // depend on having a handler.
    const auto played = audio.takePlayedEffects();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(played[0].path.find("buttom"), std::string::npos) << played[0].path;
}

// Frames first to last are both included, and missing files are skipped. If no frame is found, the
// result is still an action, only not an Animate, and it lasts the full time: 5 frames of 0.1 s
// make 0.5 s. Sequences built on it thus keep their timing.
TEST_F(ScreenKitTest, FrameAnimationLeavesOutMissingFramesAndKeepsItsLength) {
    struct Case {
        const char* format;
        int first, last;
        bool animates;
    };
    const Case cases[] = {
        {"image_iphone/paopaodispel/gameover_%d.png", 0, 3, true},
        {"image_iphone/paopaodispel/gameover_%d.png", 2, 9, true},  // some frames missing
        {"image_iphone/nothing_%d.png", 0, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        pond::RefPtr<pond::FiniteTimeAction> a(ScreenKit::frameAnimation(c.format, c.first, c.last, 0.1f));
        ASSERT_NE(a.get(), nullptr);
        EXPECT_EQ(dynamic_cast<pond::Animate*>(a.get()) != nullptr, c.animates);
        if (!c.animates) {
            EXPECT_FLOAT_EQ(a->getDuration(), 0.1f * float(c.last - c.first + 1));
        }
    }
}

// Beneath an open popup nothing takes a touch; the popup's own buttons still do.
TEST_F(ScreenKitTest, PopupLayerTakesTouchesFromWhatLiesBeneath) {
    // Each button has its own counter, so the test can tell which of the two took a touch.
    int below = 0, onPopup = 0;
    pond::MenuItemImage* under = ScreenKit::button(IMG_SHOP_BUY_UP, [&](pond::Ref*) { ++below; });
    under->setPosition(240, 400);
    scene_->addChild(pond::Menu::create({under}), 0);

    ScreenKit::PopupLayer* popup = ScreenKit::PopupLayer::create(pond::Color4B(0, 0, 0, 128));
    ASSERT_NE(popup, nullptr);
    // The layer covers the whole visible area; a smaller one would leave places where touches
    // could reach the buttons beneath.
    EXPECT_EQ(popup->getContentSize(), pond::Director::getInstance()->getVisibleSize());
    EXPECT_EQ(popup->getColorAlpha(), 128);
    pond::MenuItemImage* ok = ScreenKit::button(IMG_SHOP_BUY_UP, [&](pond::Ref*) { ++onPopup; });
    // The popup's button stands at y = 200 and the covered one at y = 400, so the first touch
    // lands on bare popup and the second on its button.
    ok->setPosition(240, 200);
    popup->addChild(pond::Menu::create({ok}));
    scene_->addChild(popup, 10);
    frames(1);

    pond::InputDispatcher* input = pond::Director::getInstance()->getInputDispatcher();
    for (const pond::Vec2 at : {pond::Vec2(240, 400), pond::Vec2(240, 200)}) {
        input->touchBegan(0, at);
        input->touchEnded(0, at);
    }
    EXPECT_EQ(below, 0);
    EXPECT_EQ(onPopup, 1);

    // Removing the popup must also end its hold on touches, which the same touch at y = 400 then
    // shows.
    scene_->removeChild(popup, true);
    frames(1);
    input->touchBegan(0, pond::Vec2(240, 400));
    input->touchEnded(0, pond::Vec2(240, 400));
    EXPECT_EQ(below, 1) << "with the popup gone the button beneath works again";
    EXPECT_EQ(ScreenKit::PopupLayer::create()->getColorAlpha(), 0) << "transparent by default";
}

// Every class-wide static back to its launch value: set them all as a run would, then reset.
TEST_F(ScreenKitTest, ResetGameStaticsRestoresLaunchValues) {
    Bubble::appStart();
    BUBBLEConfigration::createInstance(1);
    GAMEAddition::getInstance();
    BUBBLEGlobalSchedule::start(1.0f, 1.0f);
    // Each value from here on differs from its launch value, so a static that the reset forgets
    // shows up in the checks below.
    BUBBLELayerSelectMainMap::isScaleX = true;
    BUBBLELayerSelectMainMap::scale = 2.0f;
    BUBBLELayerSelectMainMap::scaleBg = 1.5f;
    BUBBLELayerSelectMainMap::_start = 1;
    BUBBLELayerSelectMainMap::_life = 17;
    BUBBLELayerSelectMainMap::remainTime = 321;
    BUBBLELayerSelectMainMap::updateLifeNum = true;
    BUBBLEData::isGetGold = true;
    g_gamePauseTime = 3;
    g_gameOverTime = 5;
    PropStock::propNum1 = 1;
    PropStock::propNum2 = 2;
    PropStock::propNum3 = 3;

    resetGameStatics();

    // The raw pointers are compared, because asking for an instance through its accessor could
    // create it again.
    EXPECT_EQ(BUBBLESaveManage::_currInstance, nullptr);
    EXPECT_EQ(BUBBLEResManage::_currInstance, nullptr);
    EXPECT_EQ(BubbleSoundManage::_currInstance, nullptr);
    EXPECT_EQ(BUBBLEData::_currInstance, nullptr);
    EXPECT_EQ(BUBBLEScene::_instance, nullptr);
    EXPECT_EQ(BUBBLEConfigration::_currInstance, nullptr);
    EXPECT_EQ(GAMEAddition::_GAMEAdditionInstance, nullptr);
    EXPECT_EQ(BUBBLEGlobalSchedule::m_pSchedule, nullptr);
    EXPECT_FALSE(BUBBLELayerSelectMainMap::isScaleX);
    EXPECT_EQ(BUBBLELayerSelectMainMap::scale, 1.0f);
    EXPECT_EQ(BUBBLELayerSelectMainMap::scaleBg, 0.0f);
    EXPECT_EQ(BUBBLELayerSelectMainMap::_start, 0);
    // Not everything goes back to zero: the life count starts at 5, and scale at 1 so that it
    // changes nothing.
    EXPECT_EQ(BUBBLELayerSelectMainMap::_life, 5);
    EXPECT_EQ(BUBBLELayerSelectMainMap::remainTime, 0);
    EXPECT_FALSE(BUBBLELayerSelectMainMap::updateLifeNum);
    EXPECT_FALSE(BUBBLEData::isGetGold);
    EXPECT_EQ(g_gamePauseTime, 0);
    EXPECT_EQ(g_gameOverTime, 0);
    EXPECT_EQ(PropStock::propNum1 + PropStock::propNum2 + PropStock::propNum3, 0);

    // 120 frames are two seconds of game time, enough for a timer that survived the reset to show
    // itself.
    frames(120);         // no timer left behind ticks into deleted objects
    // The reset must cope with pointers that are already null, since the fixture calls it before
    // and after every test.
    resetGameStatics();  // a second reset has nothing to do
}

}  // namespace
