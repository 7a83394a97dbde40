/*
 * Builds the layers of a running level and carries input and frame ticks to the play controller. A
 * touch goes from TouchLayer to its parent scene, which hands it to PanelLayer as a press, move or
 * release; the frame update takes the same path. The panel may be null, so calls into it are
 * checked first. The Back key is handled in TouchLayer itself, which opens or closes the pause
 * popup.
 */
#include "gameplay/MainGameScene.h"

#include "gameplay/PanelLayer.h"
#include "gameplay/PlayUiLinks.h"
#include "persistence/BUBBLEData.h"
#include "persistence/BUBBLEResManage.h"
#include "persistence/BubbleSoundManage.h"
#include "pond/director.h"
#include "pond/log.h"
#include "pond/sprite.h"
#include "screens/BUBBLELayerSelectMainMap.h"

using namespace pond;

namespace {
// The pause popup carries this tag under either of two parents, the pause button's parent or the
// scene itself, and the Back key deals with both.
constexpr int kPausePopupTag = 1003;
constexpr int kPauseButtonTag = 1055;
constexpr int kWinTag = 1012;
constexpr int kLoseTag = 1009;

Vec2 visibleCentre() {
    Director* d = Director::getInstance();
    const Size s = d->getVisibleSize();
    const Vec2 o = d->getVisibleOrigin();
    return Vec2(s.width * 0.5f + o.x, s.height * 0.5f + o.y);
}
}  // namespace

// --- background and foreground ----------------------------------------------------------

BackgroundLayer* BackgroundLayer::create() {
    return createWithInit<BackgroundLayer>();
}

bool BackgroundLayer::init() {
    if (!Layer::init()) return false;
    addChild(LayerColor::create(Color4B(54, 169, 239, 255)));
    const int level = BUBBLEData::sharedInstance()->getLevel();
    // Levels 1 to 80 get the first picture; level 81 and up, and also 0 or less, get the other.
    const bool early = level >= 1 && level <= 80;
    Texture* t = BUBBLEResManage::sharedInstance()->getResTexture(early ? IMG_COVER_IMG_START_BG
                                                                        : IMG_COVER_IMG_START_BG1);
    // Without a texture the layer still succeeds and shows the plain colour added above.
    if (t) {
        Sprite* picture = Sprite::createWithTexture(t);
        picture->setPosition(visibleCentre());
        // One axis is scaled, by a factor the map screen holds; the other is left as it is.
        if (BUBBLELayerSelectMainMap::isScaleX)
            picture->setScaleX(BUBBLELayerSelectMainMap::scale);
        else
            picture->setScaleY(BUBBLELayerSelectMainMap::scaleBg);
        addChild(picture);
    }
    return true;
}

ForegroundLayer* ForegroundLayer::create() {
    return createWithInit<ForegroundLayer>();
}

bool ForegroundLayer::init() {
    return Layer::init();
}

// --- input ---------------------------------------------------------------------------------

TouchLayer* TouchLayer::create() {
    return createWithInit<TouchLayer>();
}

bool TouchLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);  // one touch at a time: only finger 0 is followed
    setKeypadEnabled(true);
    return true;
}

// Null until the layer has been added to a MainGameScene, so the handlers test the result before
// use.
MainGameScene* TouchLayer::getMainGameScene() const {
    return dynamic_cast<MainGameScene*>(getParent());
}

Vec2 TouchLayer::locationFromTouch(const Touch& touch) {
    // The engine already hands touches over in design (GL) coordinates.
    return touch.getLocation();
}

bool TouchLayer::onTouchBegan(Touch& touch) {
    MainGameScene* scene = getMainGameScene();
    if (touch.id != 0 || !scene) return false;
    return scene->touchBegan(locationFromTouch(touch));
}

void TouchLayer::onTouchMoved(Touch& touch) {
    MainGameScene* scene = getMainGameScene();
    if (touch.id != 0 || !scene) return;
    scene->touchMoved(locationFromTouch(touch));
}

void TouchLayer::onTouchEnded(Touch& touch) {
    MainGameScene* scene = getMainGameScene();
    if (touch.id != 0 || !scene) return;
    scene->touch(locationFromTouch(touch));
}

void TouchLayer::onTouchCancelled(Touch& touch) {
    // A cancelled finger shoots nothing, but the guide must not stay up.
    MainGameScene* scene = getMainGameScene();
    if (touch.id != 0 || !scene || !scene->getPanel()) return;
    if (scene->getPanel()->guide) scene->getPanel()->guide->fadeoutAction();
}

void TouchLayer::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back) return;
    MainGameScene* scene = getMainGameScene();
    if (!scene) return;
    Director* director = Director::getInstance();
    Node* panel = scene->getChildByTag(PanelLayer::kTag);
    Node* buttonPopup = nullptr;
    if (panel) {
        // Once the win or lose screen is up, Back does nothing.
        if (panel->getChildByTag(kWinTag) || panel->getChildByTag(kLoseTag)) return;
        Node* pauseButton = panel->getChildByTag(kPauseButtonTag);
        if (pauseButton && pauseButton->getParent())
            buttonPopup = pauseButton->getParent()->getChildByTag(kPausePopupTag);
    }
    if (buttonPopup) {
        if (director->isPaused()) director->resume();
        panel->removeChildByTag(kPausePopupTag, true);
        return;
    }
    // No popup was found beside the pause button, so a paused director is taken to mean that the
    // popup hangs from the scene.
    if (director->isPaused()) {
        director->resume();
        scene->removeChildByTag(kPausePopupTag, true);
        return;
    }
    BubbleSoundManage::sharedInstance()->playSound(SOUND_BUTTOM);
    Node* popup = PlayUi::createPausePopup();
    if (!popup) return;
    popup->setPosition(visibleCentre());
    // Order 14 puts the popup above the scene's own layers, which use 0 to 3.
    scene->addChild(popup, 14);
    popup->setTag(kPausePopupTag);
}

// --- the scene -------------------------------------------------------------------------------

MainGameScene* MainGameScene::create() {
    return createWithInit<MainGameScene>();
}

bool MainGameScene::init() {
    if (!Scene::init()) return false;
    background_ = BackgroundLayer::create();
    if (background_) addChild(background_, 1);
    // A null panel does not fail init: the scene runs on, and the forwarding methods below do
    // nothing.
    panel_ = PanelLayer::create();
    if (panel_) {
        addChild(panel_, 2);
        panel_->setTag(PanelLayer::kTag);
    } else {
        log("MainGameScene: level %d cannot be played (no board); the scene stays without play",
            BUBBLEData::sharedInstance()->getLevel());
    }
    foreground_ = ForegroundLayer::create();
    if (foreground_) addChild(foreground_, 3);
    input_ = TouchLayer::create();
    if (input_) addChild(input_, 0);
    scheduleUpdate();
    return true;
}

// The frame time is dropped; the panel's update runs with its default of 0.
void MainGameScene::update(float) {
    if (panel_) panel_->update();
}

// With no panel the press is refused.
bool MainGameScene::touchBegan(const Vec2& pos) {
    return panel_ ? panel_->touchBegan(pos) : false;
}

void MainGameScene::touchMoved(const Vec2& pos) {
    if (panel_) panel_->touchMoved(pos);
}

// This is the release of the finger, where the panel may fire a shot.
void MainGameScene::touch(const Vec2& pos) {
    if (panel_) panel_->touchUpEnd(pos);
}
