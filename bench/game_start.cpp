// Start of the game to the logo's first drawn frame, offscreen at 480 x 800: in process
// (backend, application launch with its singletons and store, one frame) and as a whole
// run of the `bubble` host. Every launch is a first launch, as a player's is: a fresh
// data directory each time, and a clock that moves (the real one in process; the host's
// virtual clock starts from the real time), so the store's durable writes all count.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/BUBBLEApplication.h"
#include "app/BubbleLayerLogo.h"
#include "pond/backend.h"
#include "pond/pond.h"
#include "support/runs.h"

namespace {

std::string tempDir() {
    char dirTemplate[] = "/tmp/bubble-bench-start-XXXXXX";
    return mkdtemp(dirTemplate) ? std::string(dirTemplate) : std::string("/tmp");
}

void removeDir(const std::string& dir) {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void BM_LaunchToFirstLogoFrame(benchmark::State& state) {
    pond::setLogQuiet(true);
    pond::FileUtils::shared().setSearchPaths({BUBBLE_ASSETS_DIR});
    pond::useRealClock();
    bool logoShown = true;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string data = tempDir();
        pond::FileUtils::shared().setWritablePath(data + "/");
        state.ResumeTiming();
        pond::UserDefault::shared().open(data + "/UserDefault.sqlite");
        pond::AudioEngine::shared().setBackend(pond::createRecordingAudioBackend());
        pond::View::setPlatformFrameSize(pond::Size(480, 800));
        std::unique_ptr<pond::VideoBackend> video = pond::createOffscreenBackend(pond::Size(480, 800));
        auto app = std::make_unique<BUBBLEApplication>();
        app->surfaceAttributes();
        app->launch();
        pond::Director::getInstance()->mainLoop(1.0f / 60.0f);
        state.PauseTiming();
        pond::Scene* scene = pond::Director::getInstance()->getRunningScene();
        logoShown = logoShown && scene && !scene->getChildren().empty() &&
                    dynamic_cast<BubbleLayerLogo*>(scene->getChildren().front()) != nullptr;
        app.reset();
        video.reset();
        pond::Director::destroyInstance();
        pond::TextureCache::shared().removeAll();
        pond::UserDefault::shared().close();
        removeDir(data);
        state.ResumeTiming();
    }
    state.SetLabel(logoShown ? "logo drawn" : "no logo picture in assets/: menu drawn instead");
    pond::setLogQuiet(false);
}
BENCHMARK(BM_LaunchToFirstLogoFrame)->Unit(benchmark::kMillisecond)->Apply(bench_support::threeRuns);

void BM_HostProcessToFirstLogoFrame(benchmark::State& state) {
    int failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string data = tempDir();
        const std::string command = std::string("printf 'frames 1\\nquit\\n' | \"") + BUBBLE_HOST_EXE +
                                    "\" --offscreen --size 480x800 --data \"" + data +
                                    "\" --script - > /dev/null 2>&1";
        state.ResumeTiming();
        int status = std::system(command.c_str());
        state.PauseTiming();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
        removeDir(data);
        state.ResumeTiming();
    }
    if (failures) state.SkipWithError("the host did not exit cleanly");
}
BENCHMARK(BM_HostProcessToFirstLogoFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench_support::threeRuns);

}  // namespace

BENCHMARK_MAIN();
