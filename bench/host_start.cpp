// Start of the `bubble` host to its first frame drawn offscreen: the whole process run
// with the script "frames 1" + "quit" (exec, platform set-up, backend, application
// launch, one frame, tear-down), on the engine demo. Median of repetitions.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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
    for (auto _ : state) {
        int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the host did not exit 0");
            break;
        }
    }
    std::system(("rm -rf '" + dir + "'").c_str());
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
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HostStartToFirstFrameHeadless)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
