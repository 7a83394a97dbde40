// The menu scene from the logo to an interactive level map, offscreen at 480 x 800 on
// the shipped assets: the scene switch (menu root, background, the map with its level
// record, labels, buttons and animations) and its first drawn frame, with the pictures
// already cached (a return from play) and with none cached (the first time).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/BUBBLEApplication.h"
#include "app/BUBBLEScene.h"
#include "pond/backend.h"
#include "pond/pond.h"
#include "screens/BUBBLELayerSelectMainMap.h"

namespace {

std::string tempDir() {
    char dirTemplate[] = "/tmp/bubble-bench-menu-XXXXXX";
    return mkdtemp(dirTemplate) ? std::string(dirTemplate) : std::string("/tmp");
}

void menuSceneRounds(benchmark::State& state, bool coldTextures) {
    const std::string data = tempDir();
    pond::setLogQuiet(true);
    pond::FileUtils::shared().setSearchPaths({BUBBLE_ASSETS_DIR});
    pond::FileUtils::shared().setWritablePath(data + "/");
    pond::useVirtualClock(1700000000);
    pond::UserDefault::shared().open(data + "/UserDefault.sqlite");
    pond::AudioEngine::shared().setBackend(pond::createRecordingAudioBackend());
    pond::View::setPlatformFrameSize(pond::Size(480, 800));
    std::unique_ptr<pond::VideoBackend> video = pond::createOffscreenBackend(pond::Size(480, 800));
    auto app = std::make_unique<BUBBLEApplication>();
    app->surfaceAttributes();
    app->launch();
    pond::Director* director = pond::Director::getInstance();
    director->mainLoop(1.0f / 60.0f);  // the logo

    bool mapShown = true;
    for (auto _ : state) {
        if (coldTextures) {
            state.PauseTiming();
            pond::TextureCache::shared().removeAll();  // every picture decoded again
            state.ResumeTiming();
        }
        BUBBLEScene::sharedInstance()->gotoMenuScene();
        director->mainLoop(1.0f / 60.0f);  // switched and drawn: the map takes touches
        mapShown = mapShown && BUBBLELayerSelectMainMap::current() != nullptr;
    }
    state.SetLabel(mapShown ? "map drawn" : "no map");

    app.reset();
    video.reset();
    pond::Director::destroyInstance();
    pond::TextureCache::shared().removeAll();
    pond::UserDefault::shared().close();
    pond::setLogQuiet(false);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}
void BM_MenuSceneToInteractiveMap(benchmark::State& state) {
    menuSceneRounds(state, false);
}
BENCHMARK(BM_MenuSceneToInteractiveMap)->Unit(benchmark::kMillisecond);

// The first time after start: no picture of the menu is in the cache yet.
void BM_MenuSceneToInteractiveMapColdTextures(benchmark::State& state) {
    menuSceneRounds(state, true);
}
BENCHMARK(BM_MenuSceneToInteractiveMapColdTextures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
