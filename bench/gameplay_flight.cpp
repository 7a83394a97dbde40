// Play's per-frame cost: one frame of seven shots in flight, as plain rules over a
// 50-row field with all 500 bubbles in play (the worst case of the collision walk) and
// as the play controller's whole per-frame step on a 50-row level; and a landing frame
// (snap, match, fall check, pops and points) of the controller. The flight frames count
// heap allocations at the malloc level (bench/support): a frame in which no shot lands makes none.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/BUBBLEApplication.h"
#include "gameplay/PanelLayer.h"
#include "gameplay/ShotRules.h"
#include "pond/backend.h"
#include "pond/pond.h"
#include "support/heap_count.h"
#include "support/runs.h"

namespace {

constexpr int kShots = 7;

// Seven shots in the open space above the launcher, none within reach of the field or a
// wall during one frame.
void placeShots(ShotRules::Shot (&shots)[kShots]) {
    for (int i = 0; i < kShots; ++i) {
        shots[i].pos = pond::Vec2(60.0f + 60.0f * float(i), 150.0f + 25.0f * float(i));
        const float dx = (i % 2 ? 0.3f : -0.3f);
        shots[i].dir = pond::Vec2(dx, 1.0f).normalized();
        shots[i].kind = i % 7;
        shots[i].status = 4;
    }
}

// All 500 cells filled and in play; the field raised so that its lowest row is at the
// height of a 50-row level's (about 440), leaving the launcher area free.
void fillFullField(Gameplay::FieldView& v) {
    v.frame = HexGrid::GridFrame();
    v.frame.overRowOffset = HexGrid::overRowOffsetFor(42, 23);
    v.clear();
    for (int r = 0; r < Gameplay::kRows; ++r)
        for (int c = 0; c < Gameplay::kCols; ++c) v.place(RowCol(r, c), (r * 3 + c) % 7, 7, nullptr, true);
}

void BM_RulesFlightFrameSevenShots(benchmark::State& state) {
    static Gameplay::FieldView field;
    static ShotRules::Scratch scratch;
    fillFullField(field);
    ShotRules::Shot shots[kShots];
    long allocations = 0, landed = 0;
    for (auto _ : state) {
        placeShots(shots);
        const long before = bench_support::heapAllocations();
        for (ShotRules::Shot& s : shots) {
            const ShotRules::FrameResult r = ShotRules::flyFrame(field, s, scratch);
            landed += r.outcome != ShotRules::FrameOutcome::Flying;
        }
        allocations += bench_support::heapAllocations() - before;
        benchmark::DoNotOptimize(shots);
    }
    if (landed) state.SkipWithError("a shot landed or was lost: not a flight frame");
    state.counters["in_play"] = field.activeCount;
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_RulesFlightFrameSevenShots)->Unit(benchmark::kMicrosecond)->Apply(bench_support::threeRuns);

// --- the controller ------------------------------------------------------------------------

std::string tempDir() {
    char dirTemplate[] = "/tmp/bubble-bench-play-XXXXXX";
    return mkdtemp(dirTemplate) ? std::string(dirTemplate) : std::string("/tmp");
}

// Level 1 as a 50-row clear level: rows 0 to 47 filled with plain colours in stripes of
// two, rows 48 and 49 left free for landings.
void writeTallLevel(const std::string& dir) {
    std::filesystem::create_directories(dir + "/level");
    std::ofstream info(dir + "/level/level1_1.json");
    info << "[{\"key\":\"gamemode\",\"keyvalue\":\"clear\"},{\"key\":\"totalrows\",\"keyvalue\":50}]";
    const char* names[] = {"green", "yellow", "blue", "red", "purple", "deepblue", "deepyellow"};
    std::ofstream rows(dir + "/level/level1_2.json");
    rows << "[";
    for (int r = 0; r < 50; ++r) {
        rows << (r ? ",{" : "{");
        for (int c = 0; c < 10; ++c) {
            rows << (c ? "," : "") << "\"col" << c << "\":\"" << (r < 48 ? names[(r / 2 + c / 2) % 7] : "")
                 << "\"";
        }
        rows << "}";
    }
    rows << "]";
}

struct Play {
    std::string data;
    std::unique_ptr<pond::VideoBackend> video;
    std::unique_ptr<BUBBLEApplication> app;
    PanelLayer* panel = nullptr;

    Play() {
        data = tempDir();
        writeTallLevel(data + "/assets");
        pond::setLogQuiet(true);
        pond::FileUtils::shared().setSearchPaths({data + "/assets", BUBBLE_ASSETS_DIR});
        pond::FileUtils::shared().setWritablePath(data + "/");
        pond::useVirtualClock(1700000000);
        pond::UserDefault::shared().open(data + "/UserDefault.sqlite");
        pond::AudioEngine::shared().setBackend(pond::createRecordingAudioBackend());
        pond::View::setPlatformFrameSize(pond::Size(480, 800));
        video = pond::createNullBackend();
        app = std::make_unique<BUBBLEApplication>();
        app->surfaceAttributes();
        app->playDirectly(1, 0, 0, 0);
        app->launch();
        srand48(5);
        for (int i = 0; i < 1200 && !(panel && panel->board->playActive); ++i) {
            frame();
            panel = PanelLayer::current();
        }
    }
    ~Play() {
        app.reset();
        pond::Director::destroyInstance();
        video.reset();
        pond::TextureCache::shared().removeAll();
        pond::UserDefault::shared().close();
        pond::setLogQuiet(false);
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    static void frame() {
        pond::advanceVirtualClockFrames(1);
        pond::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    bool ok() const {
        return panel && panel->board && panel->board->totalRows == 50 && panel->board->playActive;
    }

    // A bubble of `kind` put into a free cell with the board's bookkeeping.
    PaoPao* put(int row, int col, int kind) {
        PaoPaoLayer* b = panel->board.get();
        if (PaoPao* old = b->cellAt(row, col)) {
            b->takeOffField(old, false);
            b->removeChild(old, true);
        }
        PaoPao* p = PaoPao::creat(kind, onBoard);
        p->setRowColIndex(row, col);
        p->setPosition(b->utility->getPosByRowAndCol(row, col, b->evenRowsShifted, b->rowsDropped));
        b->addChild(p, row);
        b->setCell(row, col, p);
        b->activeBubbles.emplace_back(p);
        b->addPaoPaoColorNum(p);
        return p;
    }

    PaoPao* shot(int slot, int kind, const pond::Vec2& pos, const pond::Vec2& dir) {
        PaoPao* s = PaoPao::creat(kind, ready);
        s->setPosition(pos);
        s->setRealNormal(dir);
        panel->board->addChild(s, 1);
        panel->flyingSlots[std::size_t(slot)] = s;
        return s;
    }
};

void BM_ControllerFlightStepSevenShots(benchmark::State& state) {
    Play play;
    if (!play.ok()) {
        state.SkipWithError("the 50-row play did not start");
        return;
    }
    PaoPaoLayer* board = play.panel->board.get();
    if (state.range(0) == 1) {
        // Every bubble in play, hidden rows too: the longest collision walk there can be.
        for (int r = 0; r < board->firstActiveRow; ++r)
            for (int c = 0; c < 10; ++c)
                if (PaoPao* p = board->cellAt(r, c)) board->activeBubbles.emplace_back(p);
    }
    ShotRules::Shot places[kShots];
    placeShots(places);
    PaoPao* shots[kShots];
    for (int i = 0; i < kShots; ++i) shots[i] = play.shot(i, places[i].kind, places[i].pos, places[i].dir);
    long allocations = 0, landed = 0;
    for (auto _ : state) {
        for (int i = 0; i < kShots; ++i) {
            shots[i]->setPosition(places[i].pos);
            shots[i]->setRealNormal(places[i].dir);
        }
        const long before = bench_support::heapAllocations();
        play.panel->update();
        allocations += bench_support::heapAllocations() - before;
        for (int i = 0; i < kShots; ++i) landed += play.panel->flyingSlots[std::size_t(i)].get() != shots[i];
    }
    if (landed) state.SkipWithError("a shot landed or was lost: not a flight frame");
    state.counters["in_play"] = double(board->activeBubbles.size());
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    for (int i = 0; i < kShots; ++i) play.panel->setFlyPaoPaoNull(i);
}
BENCHMARK(BM_ControllerFlightStepSevenShots)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("all_in_play")
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench_support::threeRuns);

// One frame in which a red shot lands under three reds: four bubbles clear with their pops,
// points and praise, and the green one that hung from them falls.
void BM_ControllerLandingFrame(benchmark::State& state) {
    Play play;
    if (!play.ok()) {
        state.SkipWithError("the 50-row play did not start");
        return;
    }
    PaoPaoLayer* board = play.panel->board.get();
    long wrong = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 80; ++i) Play::frame();            // the last landing's animations end
        for (int c = 3; c <= 6; ++c) play.put(46, c, yellow);  // no other red touches the three
        play.put(47, 2, yellow);
        play.put(47, 6, yellow);
        for (int c = 3; c <= 5; ++c) play.put(47, c, red);
        play.put(48, 4, green);
        const pond::Vec2 below =
            board->utility->getPosByRowAndCol(48, 5, board->evenRowsShifted, board->rowsDropped);
        PaoPao* s = play.shot(0, red, below + pond::Vec2(0, 10), pond::Vec2(0, 1));
        const int score = board->scoreProgress;
        state.ResumeTiming();
        play.panel->update();
        state.PauseTiming();
        // 130 for the four cleared, 30 for the one that fell.
        const bool bad =
            play.panel->flyingSlots[0] || board->cellAt(48, 4) || board->scoreProgress - score != 160;
        if (bad && !wrong)
            std::fprintf(stderr, "slot %d, (48,4) %d, points %d\n", play.panel->flyingSlots[0] ? 1 : 0,
                         board->cellAt(48, 4) ? 1 : 0, board->scoreProgress - score);
        wrong += bad;
        (void)s;
        state.ResumeTiming();
    }
    if (wrong) state.SkipWithError("the landing did not clear and drop as set up");
}
BENCHMARK(BM_ControllerLandingFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Apply(bench_support::threeRuns);

// The biggest batch a landing can bring: the top row in play is cleared and, with nothing
// left to hang from, every other bubble falls (copies, points labels, coins' bookkeeping).
// Fields of 10, 25 and 48 filled rows, all of them in play, so any cost that grows faster
// than the batch shows in the time per bubble.
void BM_ControllerWholeFieldFalls(benchmark::State& state) {
    Play play;
    if (!play.ok()) {
        state.SkipWithError("the 50-row play did not start");
        return;
    }
    PaoPaoLayer* board = play.panel->board.get();
    const int rows = int(state.range(0));
    // Every row in play, and no win test between batches (the field empties each time).
    board->firstActiveRow = 0;
    board->playActive = false;
    const int top = 0;
    long fallen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 80; ++i) Play::frame();  // the last batch's animations end
        for (int r = 0; r < PaoPaoLayer::kRows; ++r) {
            for (int c = 0; c < PaoPaoLayer::kCols; ++c) {
                if (PaoPao* old = board->cellAt(r, c)) {
                    board->takeOffField(old, false);
                    board->removeChild(old, true);
                }
                if (r >= top && r < top + rows) play.put(r, c, (r + c) % 7);
            }
        }
        PanelLayer::Cells topRow;
        for (int c = 0; c < PaoPaoLayer::kCols; ++c) topRow.emplace_back(top, c);
        const int before = int(board->activeBubbles.size());
        state.ResumeTiming();
        play.panel->clearBubble(topRow);
        play.panel->FallBubble(play.panel->checkFallBubble());
        state.PauseTiming();
        fallen += before - 10 - int(board->activeBubbles.size());
        state.ResumeTiming();
    }
    state.counters["bubbles"] = double(rows * PaoPaoLayer::kCols);
    state.counters["fallen_per_batch"] = double(fallen) / double(state.iterations());
}
BENCHMARK(BM_ControllerWholeFieldFalls)
    ->Arg(10)
    ->Arg(25)
    ->Arg(48)
    ->ArgName("rows")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(40)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
