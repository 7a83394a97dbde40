// The board: building the starting field of the tallest shipped level, and one field
// drop on a full 50-row field in both behaviours (scrolling and shifting).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Bubble.h"
#include "board/PaoPaoLayer.h"
#include "level/BUBBLEConfigration.h"
#include "level/LevelFile.h"
#include "persistence/BUBBLEResManage.h"
#include "pond/backend.h"
#include "pond/pond.h"
#include "support/runs.h"

namespace {

// Brings up the engine without drawing: quiet log, null video backend, a 480 x 800 view and an
// empty running scene. Each benchmark keeps one on its stack, outside the timed loop, so setup and
// teardown are not measured.
struct Engine {
    Engine() {
        pond::setLogQuiet(true);
        pond::FileUtils::shared().setSearchPaths({BUBBLE_ASSETS_DIR});
        video = pond::createNullBackend();
        pond::View* view = pond::View::create("bench");
        view->setFrameSize(pond::Size(480, 800));
        view->setDesignResolutionSize(480, 800, pond::ResolutionPolicy::ExactFit);
        pond::Director::getInstance()->setView(view);
        scene = pond::Scene::create();
        pond::Director::getInstance()->runWithScene(scene.get());
        BUBBLEResManage::createInstance();
        // A fixed seed, so draws from the drand48 family repeat from one run to the next.
        srand48(1);
    }
    ~Engine() {
        // The scene reference goes before the director is destroyed. `video` is a member, so it is
        // freed only after this body and the backend outlives the director.
        scene = nullptr;
        BUBBLEResManage::deleteInstance();
        BUBBLEConfigration::deleteInstance();
        pond::Director::destroyInstance();
    }
    std::unique_ptr<pond::VideoBackend> video;
    pond::RefPtr<pond::Scene> scene;
};

// The shipped level with the most rows (ties: the lowest number).
int tallestLevel() {
    // Starting at -1 lets level 1 win even if it reports 0 rows.
    int best = 1, rows = -1;
    for (int level = 1; level <= 180; ++level) {
        // A fresh object per level, so no value carries over from the level before.
        levelfile::LevelInfo info;
        levelfile::applyInfo(pond::FileUtils::shared().getStringFromFile(levelfile::infoPath(level)), info);
        if (info.totalRows > rows) {
            rows = info.totalRows;
            best = level;
        }
    }
    return best;
}

void BM_BuildTallestLevel(benchmark::State& state) {
    Engine engine;
    const int level = tallestLevel();
    int bubbles = 0;
    for (auto _ : state) {
        pond::RefPtr<PaoPaoLayer> board(PaoPaoLayer::createWithLevel(level));
        if (!board) {
            state.SkipWithError("the tallest level has no board (assets missing?)");
            // SkipWithError only marks the run as failed; the loop has to be left by hand.
            break;
        }
        bubbles = int(board->activeBubbles.size());
        benchmark::DoNotOptimize(board.get());
        // Letting go of the board and draining the pool are inside the timed loop, so the figure
        // covers release as well as building.
        board = nullptr;
        pond::AutoreleasePool::shared().drain();
    }
    state.counters["level"] = level;
    state.counters["activeBubbles"] = bubbles;
}
BENCHMARK(BM_BuildTallestLevel)->Apply(bench_support::threeRuns)->Unit(benchmark::kMicrosecond);

// A board of `level` whose 50 x 10 cells all hold a bubble.
pond::RefPtr<PaoPaoLayer> fullBoard(int level, pond::Scene* scene) {
    pond::RefPtr<PaoPaoLayer> board(PaoPaoLayer::createWithLevel(level));
    if (!board) return board;
    scene->addChild(board.get());
    for (int r = 0; r < PaoPaoLayer::kRows; ++r) {
        for (int c = 0; c < PaoPaoLayer::kCols; ++c) {
            // Bubbles the level itself placed stay as they are; only the gaps are filled.
            if (board->cells[r][c]) continue;
            // Colours run in diagonals: row 3, column 5 gives 8 % 7 = 1.
            PaoPao* b = PaoPao::creat((r + c) % 7, onBoard);
            b->setRowColIndex(r, c);
            // Uses the board's current row shift and drop count, so the added bubbles line up with
            // the loaded ones.
            b->setPosition(
                board->utility->getPosByRowAndCol(r, c, board->evenRowsShifted, board->rowsDropped));
            board->addChild(b, r);
            // The cell, the active list and the colour count are updated together, so that they
            // agree on the new bubble.
            board->cells[r][c] = b;
            board->activeBubbles.emplace_back(b);
            board->addPaoPaoColorNum(b);
        }
    }
    return board;
}

// Times only the drop. Every iteration gets a new full board, because a drop changes the field.
void dropOnFullField(benchmark::State& state, int level) {
    Engine engine;
    for (auto _ : state) {
        state.PauseTiming();
        pond::RefPtr<PaoPaoLayer> board = fullBoard(level, engine.scene.get());
        if (!board) {
            state.SkipWithError("no board for the level (assets missing?)");
            break;
        }
        state.ResumeTiming();
        board->dropAllPaoPaoRow(0.1f, false);
        state.PauseTiming();
        // The board leaves the scene before the next one is added, so boards do not pile up in it.
        engine.scene->removeChild(board.get(), true);
        board = nullptr;
        pond::AutoreleasePool::shared().drain();
        // The benchmark loop stops the timer itself when it ends, so the timer must be running
        // again here.
        state.ResumeTiming();
    }
}

// Scrolling (clear mode): every bubble starts a move, one more row comes into play.
void BM_DropScrollingFullField(benchmark::State& state) {
    dropOnFullField(state, tallestLevel());
}
BENCHMARK(BM_DropScrollingFullField)->Apply(bench_support::threeRuns)->Unit(benchmark::kMicrosecond);

// Shifting (score mode): the bottom row leaves, every row moves down, a new row drops in.
int firstScoreLevel() {
    for (int level = 1; level <= 180; ++level) {
        levelfile::LevelInfo info;
        levelfile::applyInfo(pond::FileUtils::shared().getStringFromFile(levelfile::infoPath(level)), info);
        if (info.gameMode == 4) return level;
    }
    // With no match the benchmark still runs, on level 1 and whatever mode that has.
    return 1;
}
void BM_DropShiftingFullField(benchmark::State& state) {
    dropOnFullField(state, firstScoreLevel());
}
BENCHMARK(BM_DropShiftingFullField)->Apply(bench_support::threeRuns)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
