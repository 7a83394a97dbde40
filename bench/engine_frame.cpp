// One mainLoop step of a scene with 1,000 sprites, each running a repeat-forever
// sequence of move-by and scale-to, on the null renderer. Goals: at most 0.2 ms per
// frame, and no heap allocation in a steady-state frame (counted at the malloc level, so
// C libraries' allocations count too).
#include <benchmark/benchmark.h>

#include "pond/pond.h"
#include "support/heap_count.h"
#include "support/runs.h"

namespace {

using namespace pond;

constexpr float kDt = 1.0f / 60.0f;

void buildScene(int sprites) {
    Director::destroyInstance();
    Director* director = Director::getInstance();
    View* view = View::create("bench");
    view->setDesignResolutionSize(480, 800, ResolutionPolicy::ExactFit);
    director->setView(view);
    Scene* scene = Scene::create();
    Texture* texture = Texture::create("bubble.png", 46, 46);
    for (int i = 0; i < sprites; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(float(i % 10) * 46 + 23, float(i / 10 % 17) * 40 + 100);
        // Different lengths per sprite so rounds end in different frames.
        const float d = 0.2f + 0.01f * float(i % 17);
        s->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(d, Vec2(5, -3)), ScaleTo::create(d, i % 2 ? 1.2f : 0.8f)})));
        scene->addChild(s, i % 5);
    }
    director->runWithScene(scene);
    // Settle: the pool and every buffer reach their steady size.
    for (int i = 0; i < 120; ++i) director->mainLoop(kDt);
}

void BM_MainLoop1000Sprites(benchmark::State& state) {
    const int sprites = int(state.range(0));
    const long setupStart = bench_support::heapAllocations();
    buildScene(sprites);
    // Proof that the counter sees the engine's allocations at all.
    state.counters["setup_allocs"] = double(bench_support::heapAllocations() - setupStart);
    Director* director = Director::getInstance();
    const long before = bench_support::heapAllocations();
    long frames = 0;
    for (auto _ : state) {
        director->mainLoop(kDt);
        ++frames;
    }
    const long allocations = bench_support::heapAllocations() - before;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["triangles"] = double(director->getRenderer()->trianglesThisFrame());
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated on the heap");
    Director::destroyInstance();
}
BENCHMARK(BM_MainLoop1000Sprites)->Arg(1000)->Unit(benchmark::kMicrosecond)->Apply(bench_support::threeRuns);

}  // namespace

BENCHMARK_MAIN();
