/*
 * Shows one level's starting board without the rest of the game. launch() fits the screen and
 * creates the resource catalogue, then createPreviewScene() builds the board, has settle() finish
 * its moves and puts it on the play background. The catalogue must exist before the scene is
 * built, and the destructor deletes it.
 */
#include "level_preview_app.h"

#include "app/BUBBLEApplication.h"
#include "board/PaoPaoLayer.h"
#include "persistence/BUBBLEResManage.h"
#include "pond/director.h"
#include "pond/log.h"
#include "pond/sprite.h"
#include "pond/view.h"
#include "screens/ScreenKit.h"

using namespace pond;

LevelPreviewApp::LevelPreviewApp(int level) : level_(level) {}

LevelPreviewApp::~LevelPreviewApp() {
    BUBBLEResManage::deleteInstance();
}

void LevelPreviewApp::surfaceAttributes() {
    SurfaceAttributes attributes;
    View::setSurfaceAttributes(attributes);
}

void LevelPreviewApp::settle(PaoPaoLayer* board) {
    for (auto& row : board->cells) {
        for (auto& cell : row) {
            if (!cell || !cell->isMoving) continue;
            // Stopped first, so that no action still running can report the end of a move that the
            // loop below ends by hand.
            cell->stopAllActions();
            // One call per move that will now never end by itself.
            while (cell->isMoving) board->setActionOver(cell.get());
        }
    }
    // With every cell at rest the board's own count must be zero as well.
    board->runningMoves = 0;
}

Scene* LevelPreviewApp::createPreviewScene(int level) {
    PaoPaoLayer* board = PaoPaoLayer::createWithLevel(level);
    if (!board) return nullptr;
    settle(board);

    Director* director = Director::getInstance();
    const Size size = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    Scene* scene = Scene::create();
    // The play background: levels 1 to 80 and the rest have their own pictures.
    scene->addChild(LayerColor::create(Color4B(54, 169, 239, 255)), 0);
    // Level 80 still gets the first picture, level 81 the second. If the picture cannot be made,
    // the plain colour layer shows instead.
    const bool early = level >= 1 && level <= 80;
    if (Sprite* background = ScreenKit::sprite(early ? IMG_COVER_IMG_START_BG : IMG_COVER_IMG_START_BG1)) {
        background->setPosition(size.width * 0.5f + origin.x, size.height * 0.5f + origin.y);
        ScreenKit::fitBackground(background);
        scene->addChild(background, 1);
    }
    scene->addChild(board, 2);
    return scene;
}

bool LevelPreviewApp::launch() {
    Director* director = Director::getInstance();
    View* view = director->getView();
    if (!view) {
        view = View::create("Pondsky");
        director->setView(view);
    }
    director->setAnimationInterval(1.0 / 60.0);
    director->setContentScaleFactor(1.0f);
    const Size frame = view->getFrameSize();
    // The screen fit and design size come before the scene, which centres its background from the
    // director's visible size and origin.
    BUBBLEApplication::applyScreenFit(frame.width, frame.height);
    view->setDesignResolutionSize(480, 800, ResolutionPolicy::ExactFit);

    BUBBLEResManage::createInstance();
    Scene* scene = createPreviewScene(level_);
    // Returning false makes the host report that the application did not start and exit with
    // status 1.
    if (!scene) {
        log("Level %d cannot be previewed: it has no board", level_);
        return false;
    }
    director->runWithScene(scene);
    return true;
}

void LevelPreviewApp::enterBackground() {
    Director::getInstance()->stopAnimation();
}

void LevelPreviewApp::enterForeground() {
    Director::getInstance()->startAnimation();
}
