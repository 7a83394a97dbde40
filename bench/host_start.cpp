// Start of the `bubble` host to its first frame drawn offscreen: the whole process run
// with the script "frames 1" + "quit" (exec, platform set-up, backend, application
// launch, one frame, tear-down), on the engine demo. Each run starts on a fresh data
// directory with the host's usual clock (virtual, from the real time), as a first
// launch does. Min and median of three runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/runs.h"

namespace {

std::string tempDir() {
    char tmpl[] = "/tmp/bubble-bench-host-XXXXXX";
    return mkdtemp(tmpl) ? std::string(tmpl) : std::string("/tmp");
}

void runHost(benchmark::State& state, const char* mode) {
    const std::string dir = tempDir();
    {
        std::ofstream script(dir + "/script.txt");
        script << "frames 1\nquit\n";
    }
    const std::string cmd = std::string("'") + BUBBLE_HOST_EXE + "' " + mode + " --demo --data '" + dir +
                            "/data' --script '" + dir + "/script.txt' > /dev/null 2>&1";
    const std::string clear = "rm -rf '" + dir + "/data'";
    for (auto _ : state) {
        state.PauseTiming();
        if (std::system(clear.c_str()) != 0) {
            state.SkipWithError("cannot clear the data directory");
            break;
        }
        state.ResumeTiming();
        int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the host did not exit 0");
            break;
        }
    }
    if (std::system(("rm -rf '" + dir + "'").c_str()) != 0) state.SetLabel("temporary directory left behind");
}

void BM_HostStartToFirstFrameOffscreen(benchmark::State& state) {
    runHost(state, "--offscreen");
}
void BM_HostStartToFirstFrameHeadless(benchmark::State& state) {
    runHost(state, "--headless");
}

BENCHMARK(BM_HostStartToFirstFrameOffscreen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime()
    ->Apply(bench_support::threeRuns);
BENCHMARK(BM_HostStartToFirstFrameHeadless)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime()
    ->Apply(bench_support::threeRuns);

}  // namespace

BENCHMARK_MAIN();
