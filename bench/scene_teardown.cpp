// The engine's paths that grow with the number of nodes, at 100, 1,000 and 10,000
// sprites on the null renderer: tearing down a scene whose sprites each run one action
// and one keyed timer, removing the children of one parent one by one, actions ending
// on many targets (in one frame, and stopped one target at a time), pausing, resuming
// and unscheduling one target among many, finding keyed timers, and a steady frame of
// such a scene (which allocates nothing). Each of these should cost about ten times as
// much for ten times the sprites. Goal: teardown at 10,000 at most 12x that at 1,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "pond/pond.h"
#include "support/heap_count.h"
#include "support/runs.h"

namespace {

using namespace pond;

constexpr float kDt = 1.0f / 60.0f;

Director* freshDirector() {
    Director::destroyInstance();
    Director* director = Director::getInstance();
    View* view = View::create("bench");
    view->setDesignResolutionSize(480, 800, ResolutionPolicy::ExactFit);
    director->setView(view);
    return director;
}

// A running scene of `n` sprites, each with a repeating action and a keyed timer.
Scene* runningScene(int n, std::vector<Sprite*>* sprites = nullptr) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    Texture* texture = Texture::create("bubble.png", 46, 46);
    for (int i = 0; i < n; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(float(i % 10) * 46 + 23, float(i / 10 % 17) * 40 + 100);
        s->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.25f, Vec2(5, -3)), MoveBy::create(0.25f, Vec2(-5, 3))})));
        s->schedule([](float) {}, 0.5f + 0.01f * float(i % 7), "tick");
        scene->addChild(s, i % 5);
        if (sprites) sprites->push_back(s);
    }
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    director->mainLoop(kDt);
    director->mainLoop(kDt);
    return scene;
}

// The outgoing scene's exit, clean-up and release, as a scene change does them.
void BM_SceneTeardown(benchmark::State& state) {
    const int n = int(state.range(0));
    Director* director = freshDirector();
    for (auto _ : state) {
        state.PauseTiming();
        runningScene(n);
        Scene* next = Scene::create();
        director->replaceScene(next);
        state.ResumeTiming();
        director->mainLoop(kDt);
    }
    Director::destroyInstance();
}

// One parent, n children, each removed on its own (with clean-up), first added first.
void BM_RemoveChildrenOneByOne(benchmark::State& state) {
    const int n = int(state.range(0));
    Director* director = freshDirector();
    std::vector<Sprite*> sprites;
    for (auto _ : state) {
        state.PauseTiming();
        sprites.clear();
        Scene* scene = runningScene(n, &sprites);
        for (Sprite* s : sprites) s->retain();
        state.ResumeTiming();
        for (Sprite* s : sprites) scene->removeChild(s);
        state.PauseTiming();
        for (Sprite* s : sprites) s->release();
        director->mainLoop(kDt);
        state.ResumeTiming();
    }
    Director::destroyInstance();
}

// Every sprite's only action ends in the same frame.
void BM_ActionsEndTogether(benchmark::State& state) {
    const int n = int(state.range(0));
    Director* director = freshDirector();
    for (auto _ : state) {
        state.PauseTiming();
        Scene* scene = Scene::create();
        for (int i = 0; i < n; ++i) {
            Node* node = Node::create();
            node->runAction(MoveBy::create(0.5f, Vec2(1, 1)));
            scene->addChild(node);
        }
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        director->mainLoop(kDt);
        director->mainLoop(kDt);
        state.ResumeTiming();
        director->mainLoop(0.5f);
    }
    Director::destroyInstance();
}

// Each sprite's actions stopped on their own, between frames.
void BM_StopActionsOneByOne(benchmark::State& state) {
    const int n = int(state.range(0));
    freshDirector();
    std::vector<Sprite*> sprites;
    for (auto _ : state) {
        state.PauseTiming();
        sprites.clear();
        runningScene(n, &sprites);
        state.ResumeTiming();
        for (Sprite* s : sprites) s->stopAllActions();
    }
    Director::destroyInstance();
}

// Each sprite paused and resumed on its own (what every node's exit and enter do).
void BM_PauseResumeOneByOne(benchmark::State& state) {
    const int n = int(state.range(0));
    freshDirector();
    std::vector<Sprite*> sprites;
    runningScene(n, &sprites);
    for (auto _ : state) {
        for (Sprite* s : sprites) s->pause();
        for (Sprite* s : sprites) s->resume();
    }
    Director::destroyInstance();
}

// Each sprite's timer unscheduled by key, then scheduled again.
void BM_UnscheduleAndScheduleByKey(benchmark::State& state) {
    const int n = int(state.range(0));
    freshDirector();
    std::vector<Sprite*> sprites;
    runningScene(n, &sprites);
    for (auto _ : state) {
        for (Sprite* s : sprites) s->unschedule("tick");
        for (Sprite* s : sprites) s->schedule([](float) {}, 0.5f, "tick");
    }
    Director::destroyInstance();
}

// Each sprite asked whether its timer is scheduled.
void BM_FindTimerByKey(benchmark::State& state) {
    const int n = int(state.range(0));
    freshDirector();
    std::vector<Sprite*> sprites;
    runningScene(n, &sprites);
    long found = 0;
    for (auto _ : state) {
        for (Sprite* s : sprites) found += s->isScheduled("tick") ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
    Director::destroyInstance();
}

// A steady frame of the scene: actions step, timers fire; nothing is allocated.
void BM_SteadyFrame(benchmark::State& state) {
    const int n = int(state.range(0));
    Director* director = freshDirector();
    runningScene(n);
    for (int i = 0; i < 120; ++i) director->mainLoop(kDt);
    const long before = bench_support::heapAllocations();
    long frames = 0;
    for (auto _ : state) {
        director->mainLoop(kDt);
        ++frames;
    }
    const long allocations = bench_support::heapAllocations() - before;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated on the heap");
    Director::destroyInstance();
}

#define SIZES Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Apply(bench_support::threeRuns)
BENCHMARK(BM_SceneTeardown)->SIZES;
BENCHMARK(BM_RemoveChildrenOneByOne)->SIZES;
BENCHMARK(BM_ActionsEndTogether)->SIZES;
BENCHMARK(BM_StopActionsOneByOne)->SIZES;
BENCHMARK(BM_PauseResumeOneByOne)->SIZES;
BENCHMARK(BM_UnscheduleAndScheduleByKey)->SIZES;
BENCHMARK(BM_FindTimerByKey)->SIZES;
BENCHMARK(BM_SteadyFrame)->SIZES;

// Prints the runs, then per benchmark the min and median of the three runs at each size
// and the growth of the median from 1,000 to 10,000 sprites.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.error_occurred) continue;
            const int size = std::stoi(r.run_name.args);
            if (r.aggregate_name == "min")
                times_[r.run_name.function_name][size].min = r.GetAdjustedCPUTime();
            if (r.aggregate_name == "median")
                times_[r.run_name.function_name][size].median = r.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-32s %21s %21s %21s %8s\n", "min / median (us)", "100", "1000", "10000", "10k/1k");
        for (auto& [name, bySize] : times_) {
            std::printf("%-32s", name.c_str());
            for (int size : {100, 1000, 10000}) {
                auto it = bySize.find(size);
                if (it == bySize.end())
                    std::printf(" %21s", "-");
                else
                    std::printf(" %10.1f / %8.1f", it->second.min, it->second.median);
            }
            const double med1k = bySize[1000].median, med10k = bySize[10000].median;
            std::printf(" %7.1fx\n", med1k > 0 ? med10k / med1k : 0.0);
        }
        if (times_.count("BM_SceneTeardown")) std::printf("teardown goal: 10,000 at most 12x 1,000\n");
    }

private:
    struct Times {
        double min = 0, median = 0;
    };
    std::map<std::string, std::map<int, Times>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
