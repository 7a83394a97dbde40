// A level's two files (the input as level_files takes it: cut at its first NUL) on into
// a board: the level record read from the files, the board built from it and run, with
// a field drop, until all its moves end.
#include <stdlib.h>

#include <memory>
#include <string>

#include "app/GameStatics.h"
#include "board/PaoPaoLayer.h"
#include "fuzz_support.h"
#include "level/BUBBLEConfigration.h"
#include "level/LevelFile.h"
#include "persistence/BUBBLEResManage.h"
#include "pond/backend.h"
#include "pond/pond.h"

namespace {

// Kept for the whole run and never destroyed: static destructors run in an order of
// their own at exit, and these would reach engine statics after they are gone.
pond::VideoBackend* g_video = nullptr;
pond::Scene* g_scene = nullptr;

// Runs frames of a quarter second until the board's moves have ended; false when they
// do not within ten game minutes.
bool runUntilMovesEnd(PaoPaoLayer* board) {
    for (int frame = 0; frame < 2400; ++frame) {
        pond::Director::getInstance()->mainLoop(0.25f);
        if (board->runningMoves == 0) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pond::setLogQuiet(true);
    const std::string dir = fuzz::scratchDir();
    std::system(("mkdir -p '" + dir + "/level' '" + dir + "/data'").c_str());
    resetGameStatics();
    pond::useVirtualClock(1700000000);
    pond::setDeviceLanguage("en");
    pond::FileUtils::shared().setSearchPaths({dir, BUBBLE_ASSETS_DIR});
    pond::FileUtils::shared().setWritablePath(dir + "/data/");
    g_video = pond::createNullBackend().release();
    pond::View::setPlatformFrameSize(pond::Size(480, 800));
    pond::View* view = pond::View::create("fuzz");
    view->setFrameSize(pond::Size(480, 800));
    view->setDesignResolutionSize(480, 800, pond::ResolutionPolicy::ExactFit);
    pond::Director::getInstance()->setView(view);
    g_scene = pond::Scene::create();
    g_scene->retain();
    pond::Director::getInstance()->runWithScene(g_scene);
    BUBBLEResManage::createInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::splitAtNul(data, size, 2);

    const std::string dir = fuzz::scratchDir();
    fuzz::writeFile(dir + "/" + levelfile::infoPath(1), parts[0]);
    fuzz::writeFile(dir + "/" + levelfile::fieldPath(1), parts[1]);
    srand48(1);
    pond::RefPtr<PaoPaoLayer> board(PaoPaoLayer::createWithLevel(1));
    if (board) {
        FUZZ_CHECK(board->totalRows >= 0 && board->totalRows <= PaoPaoLayer::kRows);
        g_scene->addChild(board.get());
        FUZZ_CHECK(runUntilMovesEnd(board.get()));
        board->dropAllPaoPaoRow(0.1f, true);
        FUZZ_CHECK(runUntilMovesEnd(board.get()));
        for (int c : board->colourCount.count) FUZZ_CHECK(c >= 0);
        (void)board->dumpJson();
        board->removeFromParent();
        board = nullptr;
    }
    BUBBLEConfigration::deleteInstance();
    pond::AutoreleasePool::shared().drain();
    return 0;
}
