// The autoplayer on shipped levels, in this process on one core: how much faster than
// real time the strong bot plays a whole level (game time = frames / 60), and whether
// memory stays flat over many levels played one after another in one process (live
// engine objects, heap in use and the peak resident size after the first level and
// after the last).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "autoplay/AutoplaySession.h"
#include "pond/base.h"

namespace {

namespace fs = std::filesystem;

// The runs' save stores, removed at exit. Memory-backed where there is one, so the
// store's durable writes do not measure the disk.
struct DataDir {
    std::string path = "/tmp";
    DataDir() {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            std::string t = std::string(base) + "/bubble-bench-autoplay-XXXXXX";
            if (mkdtemp(&t[0])) {
                path = t;
                return;
            }
        }
    }
    ~DataDir() {
        std::error_code ignored;
        if (path != "/tmp") fs::remove_all(path, ignored);
    }
};

const std::string& dataDir() {
    static DataDir dir;
    return dir.path;
}

Autoplay::RunResult play(int level, long seed, Autoplay::Skill skill) {
    Autoplay::RunSetup s;
    s.assets = BUBBLE_ASSETS_DIR;
    s.dataDir = dataDir();
    s.level = level;
    s.seed = seed;
    return Autoplay::playByBot(s, skill, uint64_t(level) * 1000003u + uint64_t(seed));
}

// Peak resident size of the process so far, in kB (VmHWM).
long peakKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    std::fclose(f);
    return kb;
}

long heapKb() {
    return long(mallinfo2().uordblks / 1024);
}

void BM_StrongBotPlaysALevel(benchmark::State& state) {
    const int level = int(state.range(0));
    const auto skill = state.range(1) ? Autoplay::Skill::Casual : Autoplay::Skill::Strong;
    double wall = 0, game = 0;
    long shots = 0, predictions = 0, wins = 0;
    long seed = 1;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const Autoplay::RunResult r = play(level, seed++, skill);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        game += double(r.frames) / 60.0;
        shots += r.shots;
        predictions += r.predictions;
        wins += r.won;
    }
    const double n = double(state.iterations());
    state.counters["xRealTime"] = game / wall;
    state.counters["game_s"] = game / n;
    state.counters["shots"] = double(shots) / n;
    state.counters["ms_per_shot"] = shots ? 1000.0 * wall / double(shots) : 0.0;
    state.counters["predictions_per_shot"] = shots ? double(predictions) / double(shots) : 0.0;
    state.counters["wins"] = double(wins) / n;
}
// Levels of the first, the middle and the last chapters; strong (0) and casual (1).
BENCHMARK(BM_StrongBotPlaysALevel)
    ->Args({12, 0})
    ->Args({95, 0})
    ->Args({170, 0})
    ->Args({95, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_ManyLevelsOneProcess(benchmark::State& state) {
    long liveFirst = 0, liveLast = 0, heapFirst = 0, heapLast = 0, peakFirst = 0, peakLast = 0;
    int levels = 0;
    for (auto _ : state) {
        // The heaviest level first, so the peak after it already covers the field sizes
        // the others reach; then every ninth level of the game.
        play(180, 1, Autoplay::Skill::Strong);
        liveFirst = pond::Ref::liveCount();
        heapFirst = heapKb();
        peakFirst = peakKb();
        levels = 1;
        for (int level = 1; level <= 180; level += 9, ++levels) play(level, 1, Autoplay::Skill::Strong);
        liveLast = pond::Ref::liveCount();
        heapLast = heapKb();
        peakLast = peakKb();
    }
    state.counters["levels"] = levels;
    state.counters["live_refs_first"] = double(liveFirst);
    state.counters["live_refs_last"] = double(liveLast);
    state.counters["heap_kb_first"] = double(heapFirst);
    state.counters["heap_kb_last"] = double(heapLast);
    state.counters["peak_kb_first"] = double(peakFirst);
    state.counters["peak_kb_last"] = double(peakLast);
    state.counters["peak_growth_kb"] = double(peakLast - peakFirst);
}
BENCHMARK(BM_ManyLevelsOneProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
