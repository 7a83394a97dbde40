// One durable write to the save store (WAL, synchronous=FULL, one transaction, synced
// before the call returns), as the game does for every gold change. Reported as the
// median of repetitions; the store lives in $TMPDIR (else /var/tmp), on a real disk
// rather than tmpfs where a sync costs nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "pond/log.h"
#include "pond/store.h"
#include "support/runs.h"

namespace {

std::string tempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/var/tmp") + "/bubble-bench-store-XXXXXX";
    return mkdtemp(&tmpl[0]) ? tmpl : std::string("/var/tmp");
}

void BM_DurableIntegerWrite(benchmark::State& state) {
    const std::string dir = tempDir();
    pond::setLogQuiet(true);
    pond::UserDefault& store = pond::UserDefault::shared();
    if (!store.open(dir + "/UserDefault.sqlite")) {
        state.SkipWithError("the store did not open on disk");
        return;
    }
    int value = 0;
    for (auto _ : state) store.setIntegerForKey("gold", ++value);
    if (store.getIntegerForKey("gold") != value) state.SkipWithError("the last write did not read back");
    store.close();
    std::system(("rm -rf '" + dir + "'").c_str());
}
BENCHMARK(BM_DurableIntegerWrite)
    ->Apply(bench_support::threeRuns)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

void BM_Read(benchmark::State& state) {
    const std::string dir = tempDir();
    pond::UserDefault& store = pond::UserDefault::shared();
    store.open(dir + "/UserDefault.sqlite");
    store.setIntegerForKey("gold", 1000);
    int sum = 0;
    for (auto _ : state) sum += store.getIntegerForKey("gold");
    benchmark::DoNotOptimize(sum);
    store.close();
    std::system(("rm -rf '" + dir + "'").c_str());
}
BENCHMARK(BM_Read)->Apply(bench_support::threeRuns)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
