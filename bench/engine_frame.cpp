// One mainLoop step of a scene with 1,000 sprites, each running a repeat-forever
// sequence of move-by and scale-to, on the null renderer. Goals: at most 0.2 ms per
// frame, and no heap allocation in a steady-state frame (counted here by replacing the
// global operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "pond/pond.h"

namespace {
std::atomic<long> g_allocations{0};

void* counted(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return counted(n);
}
void* operator new[](std::size_t n) {
    return counted(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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
    const long setupStart = g_allocations.load();
    buildScene(sprites);
    // Proof that the counter sees the engine's allocations at all.
    state.counters["setup_allocs"] = double(g_allocations.load() - setupStart);
    Director* director = Director::getInstance();
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        director->mainLoop(kDt);
        ++frames;
    }
    const long allocations = g_allocations.load() - before;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["triangles"] = double(director->getRenderer()->trianglesThisFrame());
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated on the heap");
    Director::destroyInstance();
}
BENCHMARK(BM_MainLoop1000Sprites)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
