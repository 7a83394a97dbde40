// Reading all 180 shipped levels' file pairs through the level record.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "level/BUBBLEConfigration.h"
#include "pond/files.h"
#include "pond/log.h"
#include "support/runs.h"

namespace {

void BM_ReadAll180Levels(benchmark::State& state) {
    const std::string assets = BUBBLE_ASSETS_DIR;
    // The second file of the last level is looked for in place of all 360; if it is absent, the
    // benchmark ends with a message before anything is timed.
    if (!std::filesystem::is_regular_file(assets + "/level/level180_2.json")) {
        state.SkipWithError("assets/level does not hold the 180 levels yet");
        return;
    }
    pond::FileUtils::shared().setSearchPaths({assets});
    std::size_t names = 0;
    for (auto _ : state) {
        // Restarted on each pass, so the counter gives the names in one set of 180 levels, however
        // many iterations run.
        names = 0;
        for (int level = 1; level <= 180; ++level) {
            BUBBLEConfigration* record = BUBBLEConfigration::createInstance(level);
            names += record->paopaoNames.size();
            benchmark::DoNotOptimize(record->totalScore);
        }
        BUBBLEConfigration::deleteInstance();
    }
    state.counters["names"] = double(names);
    // kIsRate divides by the elapsed time: 20 passes in 2 seconds are 3600 levels and show as 1800
    // per second.
    state.counters["levels/s"] =
        benchmark::Counter(180.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadAll180Levels)->Apply(bench_support::threeRuns)->Unit(benchmark::kMillisecond);

// One level, the tallest field, for a per-level figure.
void BM_ReadTallestLevel(benchmark::State& state) {
    const std::string assets = BUBBLE_ASSETS_DIR;
    if (!std::filesystem::is_regular_file(assets + "/level/level180_2.json")) {
        state.SkipWithError("assets/level does not hold the 180 levels yet");
        return;
    }
    pond::FileUtils::shared().setSearchPaths({assets});
    int tallest = 1;
    std::size_t most = 0;
    // This search runs before the timed loop, so it stays out of the figure. The strict comparison
    // keeps the lowest level number when several share the largest count.
    for (int level = 1; level <= 180; ++level) {
        std::size_t n = BUBBLEConfigration::createInstance(level)->paopaoNames.size();
        if (n > most) most = n, tallest = level;
    }
    for (auto _ : state) benchmark::DoNotOptimize(BUBBLEConfigration::createInstance(tallest)->totalRows);
    BUBBLEConfigration::deleteInstance();
    // Ten names count as one row, so 500 names are labelled 50 rows.
    state.SetLabel("level " + std::to_string(tallest) + ", " + std::to_string(most / 10) + " rows");
}
BENCHMARK(BM_ReadTallestLevel)->Apply(bench_support::threeRuns)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
