// Scene flow: the logo for one second, the menu root's pictures, the Back key.
#include <gtest/gtest.h>

#include "app/BUBBLEApplication.h"
#include "app/BUBBLELayerMenu.h"
#include "app/BUBBLEScene.h"
#include "app/BubbleLayerLogo.h"
#include "bridge/GAMEAddition.h"
#include "gameplay/MainGameScene.h"
#include "persistence/BUBBLEResManage.h"
#include "persistence/BUBBLESaveManage.h"
#include "persistence/BubbleSoundManage.h"
#include "shell_env.h"

namespace {

using shell_test::kClockStart;

// Tests cast this node to a layer class to learn which screen is up. Without a scene or a child it
// is null, and a dynamic_cast of null is null too, so the check fails instead of crashing.
pond::Node* rootLayer() {
    pond::Scene* scene = pond::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

class SceneFlow : public shell_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // This frame is taller than the design shape: 1080 / 480 = 2.25 and 2160 / 800 = 2.7.
        // Backgrounds are therefore stretched in y by 2.7 / 2.25 = 1.2.
        useFrame(1080, 2160);
    }
};

TEST_F(SceneFlow, LaunchCreatesTheSingletonsAndShowsTheLogo) {
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    // The static pointers are read directly, so that the checks can't themselves create the
    // instances they ask about.
    EXPECT_NE(BUBBLESaveManage::_currInstance, nullptr);
    EXPECT_NE(BUBBLEResManage::_currInstance, nullptr);
    EXPECT_NE(BubbleSoundManage::_currInstance, nullptr);
    EXPECT_NE(BUBBLEData::_currInstance, nullptr);
    EXPECT_NE(BUBBLEScene::_instance, nullptr);
    EXPECT_NE(BUBBLEGlobalSchedule::m_pSchedule, nullptr);
    EXPECT_EQ(BUBBLEConfigration::_currInstance, nullptr);  // made on first use only
    EXPECT_EQ(GAMEAddition::_GAMEAdditionInstance, nullptr);
    EXPECT_EQ(pond::Director::getInstance()->getView()->getDesignResolutionSize(), pond::Size(480, 800));
    EXPECT_EQ(BUBBLELayerSelectMainMap::_start, 1);
    // The section is registered for the life of the application; the destruction test below
    // expects it to be gone again.
    EXPECT_TRUE(pond::hasDumpSection("app"));

    pond::Node* logo = rootLayer();
    // The casts are asserted, not just expected, because the following lines dereference the
    // pointers.
    ASSERT_NE(dynamic_cast<BubbleLayerLogo*>(logo), nullptr);
    ASSERT_EQ(logo->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<pond::Sprite*>(logo->getChildren().front());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture()->path(), "image_iphone/loading/loading.jpg");
    // This is the centre of the 480 x 800 design area, not of the 1080 x 2160 frame: positions are
    // in design units.
    EXPECT_EQ(picture->getPosition(), pond::Vec2(240, 400));
    EXPECT_FLOAT_EQ(picture->getScaleY(), 1.2f);  // 1080 x 2160: backgrounds stretched in y
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f);
}

// The host asks for the surface before any view exists; launch then makes the view
// itself, over the platform's frame, and sets the director up.
class LaunchWithoutAView : public shell_test::GameTest {
protected:
    void TearDown() override {
        // The platform frame size is static and would outlive this test. It is put back so that a
        // later launch without a view doesn't start with 1536 x 2048.
        pond::View::setPlatformFrameSize(pond::Size(480, 800));
        GameTest::TearDown();
    }
};

TEST_F(LaunchWithoutAView, MakesThePondskyViewAndSetsUpTheDirector) {
    pond::SurfaceAttributes none;
    // All fields start at 0, so the 8, 24 and 8 found below can only come from the application's
    // own request.
    none.red = none.green = none.blue = none.alpha = none.depth = none.stencil = 0;
    pond::View::setSurfaceAttributes(none);
    pond::View::setPlatformFrameSize(pond::Size(1536, 2048));
    pond::Director* director = pond::Director::getInstance();
    // Stats, interval and content scale are set to values that differ from what launch should
    // leave, so the checks below prove that launch writes them.
    director->setDisplayStats(true);
    director->setAnimationInterval(1.0 / 30.0);
    director->setContentScaleFactor(2.0f);
    // The test only means something while no view exists; the fixture therefore doesn't call
    // useFrame.
    ASSERT_EQ(director->getView(), nullptr);

    BUBBLEApplication app;
    // The surface is asked for before launch, in the order the host uses, because the attributes
    // must be in place when the view is made.
    app.surfaceAttributes();
    const pond::SurfaceAttributes asked = pond::View::getSurfaceAttributes();
    EXPECT_EQ(asked.red, 8);
    EXPECT_EQ(asked.green, 8);
    EXPECT_EQ(asked.blue, 8);
    EXPECT_EQ(asked.alpha, 8);
    EXPECT_EQ(asked.depth, 24);
    EXPECT_EQ(asked.stencil, 8);

    ASSERT_TRUE(app.launch());
    pond::View* view = director->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "Pondsky");
    EXPECT_EQ(view->getFrameSize(), pond::Size(1536, 2048));
    EXPECT_EQ(view->getDesignResolutionSize(), pond::Size(480, 800));
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1.0f);
    // 1536 / 480 = 3.2 is larger than 2048 / 800 = 2.56, so the correction goes along x, by 3.2 /
    // 2.56 = 1.25.
    EXPECT_TRUE(BUBBLELayerSelectMainMap::isScaleX);
    EXPECT_FLOAT_EQ(BUBBLELayerSelectMainMap::scale, 1.25f);
    EXPECT_TRUE(logged("x: 3.200000; y: 2.560000; scale: 1.250000"));
}

// The fixture's useFrame has already made a view named "test". Both the pointer and the name are
// compared, so launch may neither replace that view nor rename it.
TEST_F(SceneFlow, LaunchKeepsAnExistingView) {
    pond::View* before = pond::Director::getInstance()->getView();
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(pond::Director::getInstance()->getView(), before);
    EXPECT_EQ(before->getViewName(), "test");
}

TEST_F(SceneFlow, LogoSwitchesToTheMenuExactlyOnceAfterOneSecond) {
    BUBBLEApplication app;
    ASSERT_TRUE(app.launch());
    pond::Scene* logoScene = pond::Director::getInstance()->getRunningScene();
    // One frame short of a second, the logo must still be up; this pins the switch to the 60th
    // frame and not merely to some time before it.
    frames(59);
    EXPECT_EQ(pond::Director::getInstance()->getRunningScene(), logoScene);
    frames(1);  // 60 frames of 1/60 s: one second
    pond::Scene* menuScene = pond::Director::getInstance()->getRunningScene();
    ASSERT_NE(menuScene, logoScene);
    EXPECT_NE(dynamic_cast<BUBBLELayerMenu*>(rootLayer()), nullptr);
    // Five more seconds would expose a timer that keeps firing, since each further switch would
    // put a new scene in place of menuScene.
    frames(300);
    EXPECT_EQ(pond::Director::getInstance()->getRunningScene(), menuScene);
}

// The inner block ends the application's life before the checks, so they see what its destructor
// left behind.
TEST_F(SceneFlow, DestructionDeletesTheSingletonsAndStopsTheTimer) {
    {
        BUBBLEApplication app;
        ASSERT_TRUE(app.launch());
    }
    EXPECT_EQ(BUBBLESaveManage::_currInstance, nullptr);
    EXPECT_EQ(BUBBLEData::_currInstance, nullptr);
    EXPECT_EQ(BUBBLEScene::_instance, nullptr);
    EXPECT_EQ(BUBBLEGlobalSchedule::m_pSchedule, nullptr);
    EXPECT_FALSE(pond::hasDumpSection("app"));
}

class MenuRoot : public shell_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useFrame(1080, 2160);
        // No application object exists here, so the fixture takes the start-up steps itself: the
        // fit sets the stretch factors for the backgrounds, and appStart prepares the game's
        // shared objects.
        BUBBLEApplication::applyScreenFit(1080, 2160);
        Bubble::appStart();
    }
    // Shows a menu scene for the saved level and returns its root.
    BUBBLELayerMenu* showMenu(int level) {
        // The level must be saved before the menu is created, because the menu chooses its
        // background and overlay from it while being built.
        BUBBLEData::sharedInstance()->setLevel(level);
        pond::Scene* scene = pond::Scene::create();
        BUBBLELayerMenu* menu = BUBBLELayerMenu::create();
        // An ASSERT can't be used in a function that returns a value, so a failure is recorded
        // here and null is returned for the caller to assert on.
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        scene->addChild(menu);
        pond::Director::getInstance()->runWithScene(scene);
        return menu;
    }
    // The index follows the order in which the menu adds its children: 0 is the background and 1
    // the overlay. A child that isn't a sprite comes back as null.
    static pond::Sprite* picture(pond::Node* menu, std::size_t index) {
        return dynamic_cast<pond::Sprite*>(menu->getChildren().at(index));
    }
};

// The cases sit on the edges of the level ranges. Between 80 and 81 the background changes and the
// overlay drops to half opacity; at 0 and below, the second background comes with a fully opaque
// overlay.
TEST_F(MenuRoot, BackgroundAndOverlayFollowTheSavedLevel) {
    struct Case {
        int level;
        const char* background;
        int overlayOpacity;
    } cases[] = {
        {1, "image_iphone/cover/img_start_bg.jpg", 255},   {80, "image_iphone/cover/img_start_bg.jpg", 255},
        {81, "image_iphone/cover/img_start_bg1.jpg", 127}, {180, "image_iphone/cover/img_start_bg1.jpg", 127},
        {0, "image_iphone/cover/img_start_bg1.jpg", 255},  {-4, "image_iphone/cover/img_start_bg1.jpg", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        BUBBLELayerMenu* menu = showMenu(c.level);
        ASSERT_NE(menu, nullptr);
        // The two pictures and the map are the only children, so the indexes used below stay
        // valid.
        ASSERT_EQ(menu->getChildrenCount(), 3u);
        pond::Sprite* background = picture(menu, 0);
        pond::Sprite* overlay = picture(menu, 1);
        ASSERT_NE(background, nullptr);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(background->getTexture()->path(), c.background);
        EXPECT_EQ(overlay->getTexture()->path(), "image_iphone/cover/bb_powerball_bg01.png");
        EXPECT_EQ(background->getOpacity(), 255);
        EXPECT_EQ(overlay->getOpacity(), c.overlayOpacity);
        EXPECT_EQ(background->getLocalZOrder(), 0);
        EXPECT_EQ(overlay->getLocalZOrder(), 0);
        for (pond::Sprite* s : {background, overlay}) {
            EXPECT_EQ(s->getPosition(), pond::Vec2(240, 400));
            EXPECT_FLOAT_EQ(s->getScaleY(), 1.2f);
            EXPECT_FLOAT_EQ(s->getScaleX(), 1.0f);
        }
        // Tag 1050 is how the map is found, and the Back tests below hang their popups under it.
        pond::Node* map = menu->getChildByTag(1050);
        ASSERT_NE(dynamic_cast<BUBBLELayerSelectMainMap*>(map), nullptr);
        EXPECT_EQ(map->getLocalZOrder(), 2);
        EXPECT_TRUE(menu->isKeypadEnabled());
        EXPECT_TRUE(menu->isTouchEnabled());
        // The director is thrown away after each level so that the next case begins with no
        // running scene; useFrame then gives the new director a view.
        pond::Director::destroyInstance();
        useFrame(1080, 2160);
    }
}

TEST_F(MenuRoot, WiderFrameStretchesAlongX) {
    // This replaces the fit made in set-up. Only the stretch factors change; the view keeps its
    // 1080 x 2160 frame.
    BUBBLEApplication::applyScreenFit(1536, 2048);
    BUBBLELayerMenu* menu = showMenu(3);
    ASSERT_NE(menu, nullptr);
    for (std::size_t i : {0u, 1u}) {
        EXPECT_FLOAT_EQ(picture(menu, i)->getScaleX(), 1.25f);
        EXPECT_FLOAT_EQ(picture(menu, i)->getScaleY(), 1.0f);
    }
}

TEST_F(MenuRoot, StartsTheMenuTune) {
    // Another tune is started first, so the check shows that the menu really changes the music.
    pond::AudioEngine::shared().playBackgroundMusic("sound/android/main_bg.mp3");
    showMenu(1);
    EXPECT_EQ(pond::AudioEngine::shared().currentMusic(), "sound/android/play_bg.mp3");
}

// While the map has a child with one of these four tags, Back neither ends the game, nor saves a
// time, nor closes the popup.
TEST_F(MenuRoot, BackWithAPopupOpenDoesNothing) {
    for (int tag : {1004, 1005, 1006, 1008}) {
        SCOPED_TRACE(tag);
        BUBBLELayerMenu* menu = showMenu(1);
        ASSERT_NE(menu, nullptr);
        // A plain node is enough to stand for a popup, because the tag is what makes it count as
        // one.
        pond::Node* popup = pond::Node::create();
        menu->getChildByTag(1050)->addChild(popup, 14, tag);
        pond::Director::getInstance()->getInputDispatcher()->keyReleased(pond::KeyCode::Back);
        EXPECT_FALSE(pond::Director::getInstance()->isEnding());
        EXPECT_EQ(BUBBLESaveManage::sharedInstance()->getStringSave(SAVE_RESUME_TIME), "");
        EXPECT_TRUE(menu->getChildByTag(1050)->getChildByTag(tag) != nullptr);
        pond::Director::destroyInstance();
        useFrame(1080, 2160);
    }
}

TEST_F(MenuRoot, BackWithNoPopupSavesTheTimesAndEnds) {
    BUBBLELayerMenu* menu = showMenu(1);
    ASSERT_NE(menu, nullptr);
    // A child with another tag is no popup.
    menu->getChildByTag(1050)->addChild(pond::Node::create(), 3, 110);
    // The remaining time goes into a static here and should reach the store under REMAIN when Back
    // ends the game.
    BUBBLELayerSelectMainMap::setTimeNumber(123);
    pond::advanceVirtualClock(42.5);
    // The Menu key goes first, while the game is still running; after Back the ending flag would
    // already be set and the check would prove nothing.
    pond::Director::getInstance()->getInputDispatcher()->keyReleased(pond::KeyCode::Menu);
    EXPECT_FALSE(pond::Director::getInstance()->isEnding());  // only Back counts
    pond::Director::getInstance()->getInputDispatcher()->keyReleased(pond::KeyCode::Back);
    EXPECT_TRUE(pond::Director::getInstance()->isEnding());
    // The clock stands at 42.5 s past the start, and saved times are whole seconds, so 42 is
    // stored.
    EXPECT_EQ(pond::UserDefault::shared().getStringForKey("RESUME_TIME"), std::to_string(kClockStart + 42));
    // The default of -1 tells a key that was never written from any stored count.
    EXPECT_EQ(pond::UserDefault::shared().getIntegerForKey("REMAIN", -1), 123);
}

TEST_F(MenuRoot, PlaySceneReplacesTheMenuWithAFreshPlayScene) {
    showMenu(1);
    pond::Scene* before = pond::Director::getInstance()->getRunningScene();
    BUBBLEScene::sharedInstance()->playScene();
    // The new scene is looked for after two frames, which give the director time to make the
    // change.
    frames(2);
    pond::Scene* after = pond::Director::getInstance()->getRunningScene();
    EXPECT_NE(after, before);
    EXPECT_NE(dynamic_cast<MainGameScene*>(after), nullptr);
}

// When the logo can't be built, startScene goes directly to the menu and writes a log line, so a
// lost picture doesn't leave the game without a scene.
TEST_F(MenuRoot, MissingLogoPictureStartsWithTheMenu) {
    pond::FileUtils::shared().setSearchPaths({dataDir_});  // no pictures at all
    BUBBLEScene::sharedInstance()->startScene();
    EXPECT_NE(dynamic_cast<BUBBLELayerMenu*>(rootLayer()), nullptr);
    EXPECT_TRUE(logged("logo screen could not be built"));
    // The menu root still works without its pictures: the map is there for Back.
    EXPECT_NE(rootLayer()->getChildByTag(1050), nullptr);
}

}  // namespace
