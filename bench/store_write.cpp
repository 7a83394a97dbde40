// One durable write to the save store (WAL, synchronous=FULL, one transaction, synced
// before the call returns), as the game does for every gold change. Reported as the
// median of repetitions; the store lives in $TMPDIR (else /var/tmp), on a real disk
// rather than tmpfs where a sync costs nothing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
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

// A store holding as many keys as the game's table (95), as the game writes them.
std::string gameSizedStore(const std::string& dir) {
    const std::string file = dir + "/UserDefault.sqlite";
    pond::setLogQuiet(true);
    pond::UserDefault& store = pond::UserDefault::shared();
    store.open(file);
    store.setBoolForKey("IS_SOUND_ON", true);
    store.setIntegerForKey("GOLD", 12345);
    for (int k = 1; k <= 81; ++k) store.setIntegerForKey("LEVEL_SCORE_" + std::to_string(k), 100000 + k);
    for (const char* key : {"PAUSE_TIME", "RESUME_TIME"}) store.setStringForKey(key, "1800000000");
    for (const char* key : {"LIFE_COUNT", "LEVEL", "REMAIN"}) store.setIntegerForKey(key, 7);
    for (const char* key : {"FIRST_LOGIN_FACEBOOK", "LIKE_COINS", "SHARE_COINS", "IS_MUSIC_ON", "IS_LATER",
                            "IS_FRIST_RUN", "COIN_COUNT"})
        store.setBoolForKey(key, false);
    store.close();
    return file;
}

// The damage check the store runs on every open (integrity_check, which compares the key
// index with the rows), beside quick_check (which does not) for scale.
void BM_OpenCheck(benchmark::State& state) {
    const std::string dir = tempDir();
    const std::string file = gameSizedStore(dir);
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const char* sql = state.range(0) ? "PRAGMA integrity_check" : "PRAGMA quick_check";
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        if (sqlite3_step(s) != SQLITE_ROW ||
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) != "ok")
            state.SkipWithError("the check did not pass");
        sqlite3_finalize(s);
    }
    state.SetLabel(state.range(0) ? "integrity_check" : "quick_check");
    sqlite3_close(db);
    std::system(("rm -rf '" + dir + "'").c_str());
}
BENCHMARK(BM_OpenCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole open of that store (checks, schema, WAL set-up, statements) and its close.
void BM_OpenAndClose(benchmark::State& state) {
    const std::string dir = tempDir();
    const std::string file = gameSizedStore(dir);
    pond::UserDefault& store = pond::UserDefault::shared();
    for (auto _ : state) {
        if (!store.open(file)) state.SkipWithError("the store did not open");
        store.close();
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}
BENCHMARK(BM_OpenAndClose)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
