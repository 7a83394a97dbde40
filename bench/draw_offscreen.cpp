// Offscreen drawing of 500 sprites: the whole engine path (Director::mainLoop: actions,
// scheduler, scene-graph visit, sprite quads, the batching renderer, the pool) against
// the same 500 quads sent straight to SDL_RenderGeometry on an identical software
// renderer, in the same run. Goal: scene / direct (batched) at most 1.3.
//
// The scene: 500 sprites of a 64 x 48 picture at 0.7 scale over a 480 x 800 frame, one
// in ten turned (so both of SDL's paths, rectangle copies and triangles, are used).
// BM_EveryMediaNode: one of each other media node, counting heap allocations per frame.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "pond/backend.h"
#include "pond/director.h"
#include "pond/files.h"
#include "pond/label.h"
#include "pond/menu.h"
#include "pond/progress.h"
#include "pond/scene.h"
#include "pond/sprite.h"
#include "pond/view.h"
#include "support/heap_count.h"
#include "support/runs.h"

namespace {

constexpr int kSprites = 500;
constexpr int kFrameW = 480, kFrameH = 800;
const std::string kImage = "demo/sprite.png";

struct Placement {
    float x, y, rotation, scale;
};

std::vector<Placement> placements() {
    std::vector<Placement> out;
    unsigned seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return float((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < kSprites; ++i)
        out.push_back({20 + next() * 440, 20 + next() * 760, i % 10 == 0 ? next() * 360 : 0.0f, 0.7f});
    return out;
}

// The engine's side: an offscreen backend with the sprites on the running scene.
struct SceneSetup {
    std::unique_ptr<pond::VideoBackend> backend;
    SceneSetup() {
        pond::FileUtils::shared().setSearchPaths({std::string(BUBBLE_SOURCE_DIR) + "/tests/fixtures"});
        pond::View::setPlatformFrameSize(pond::Size(kFrameW, kFrameH));
        pond::Director* director = pond::Director::getInstance();
        director->setView(pond::View::create("bench"));
        director->getView()->setDesignResolutionSize(480, 800, pond::ResolutionPolicy::ExactFit);
        backend = pond::createOffscreenBackend(pond::Size(kFrameW, kFrameH));
        pond::Scene* scene = pond::Scene::create();
        for (const Placement& p : placements()) {
            pond::Sprite* s = pond::Sprite::create(kImage);
            if (!s) std::abort();
            s->setPosition(p.x, p.y);
            s->setRotation(p.rotation);
            s->setScale(p.scale);
            scene->addChild(s);
        }
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);  // warm-up: textures made, buffers grown
    }
    ~SceneSetup() {
        backend.reset();
        pond::Director::destroyInstance();
    }
};

// The direct side: the same quads, computed once, in frame pixels.
struct DirectSetup {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    DirectSetup() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        const std::string path = std::string(BUBBLE_SOURCE_DIR) + "/tests/fixtures/" + kImage;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!renderer || !loaded) std::abort();
        // The engine's texture format: an RGBA32 surface blending by its alpha (the
        // picture itself has no alpha channel, so SDL alone would make an opaque one).
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!image) std::abort();
        SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
        texture = SDL_CreateTextureFromSurface(renderer, image);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const float w = float(image->w), h = float(image->h);
        SDL_FreeSurface(image);
        for (const Placement& p : placements()) {
            // The sprite's own transform: anchor at its centre, scale, clockwise rotation.
            pond::Node n;
            n.setContentSize(pond::Size(w, h));
            n.setAnchorPoint(pond::Vec2(0.5f, 0.5f));
            n.setPosition(p.x, p.y);
            n.setRotation(p.rotation);
            n.setScale(p.scale);
            const pond::AffineTransform m = n.getNodeToParentTransform();
            const pond::Vec2 corners[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({0, h}),
                                           m.apply({w, h})};
            const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
            const int base = int(vertices.size());
            for (int k = 0; k < 4; ++k)
                vertices.push_back(
                    {{corners[k].x, 800 - corners[k].y}, {255, 255, 255, 255}, {uv[k][0], uv[k][1]}});
            for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(base + k);
        }
    }
    ~DirectSetup() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void clear() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    void finish() { SDL_RenderFlush(renderer); }
};

void BM_SceneGraph(benchmark::State& state) {
    SceneSetup setup;
    pond::Director* director = pond::Director::getInstance();
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench_support::heapAllocations();
        director->mainLoop(1.0f / 60);  // ends with a flush of the software renderer
        allocations += bench_support::heapAllocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
    state.counters["draw_calls"] = double(setup.backend->drawCallsLastFrame());
}

// Every other kind of media node once (labels of each kind, a progress bar, a menu,
// colour layers), to show that their frames allocate nothing either.
void BM_EveryMediaNode(benchmark::State& state) {
    pond::FileUtils::shared().setSearchPaths({std::string(BUBBLE_SOURCE_DIR) + "/tests/fixtures"});
    pond::View::setPlatformFrameSize(pond::Size(kFrameW, kFrameH));
    pond::Director* director = pond::Director::getInstance();
    director->setView(pond::View::create("bench"));
    director->getView()->setDesignResolutionSize(480, 800, pond::ResolutionPolicy::ExactFit);
    auto backend = pond::createOffscreenBackend(pond::Size(kFrameW, kFrameH));
    pond::Scene* scene = pond::Scene::create();
    scene->addChild(pond::LayerColor::create(pond::Color4B(30, 50, 80, 255)));
    pond::Node* nodes[] = {
        pond::LayerColor::create(pond::Color4B(255, 255, 255, 64), 440, 120),
        pond::LabelBMFont::create("AVATAR Score 1234", "demo/demo_font.fnt"),
        pond::LabelBMFont::create("Bitmap text wraps inside its width", "demo/demo_font.fnt", 260,
                                  pond::TextHAlignment::Center),
        pond::LabelAtlas::create("0123456789", "demo/digits.png", 16, 20, '0'),
        pond::LabelTTF::create("Clear all the bubbles", "demo/DejaVuSans.ttf", 34, pond::Size(328, 163),
                               pond::TextHAlignment::Center, pond::TextVAlignment::Center),
        pond::ProgressTimer::create(pond::Sprite::create("demo/bar.png")),
        pond::Menu::create(
            {pond::MenuItemImage::create("demo/button_normal.png", "demo/button_selected.png")}),
    };
    float y = 80;
    for (pond::Node* n : nodes) {
        if (!n) std::abort();
        n->setPosition(240, y);
        y += 100;
        scene->addChild(n);
    }
    static_cast<pond::ProgressTimer*>(nodes[5])->setPercentage(60);
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);  // warm-up
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench_support::heapAllocations();
        director->mainLoop(1.0f / 60);
        allocations += bench_support::heapAllocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
    state.counters["draw_calls"] = double(backend->drawCallsLastFrame());
    backend.reset();
    pond::Director::destroyInstance();
}

// SDL's software renderer allocates inside its flush for some quads; the direct runs
// count that too, to set the scene graph's figure beside.
void BM_DirectBatched(benchmark::State& state) {
    DirectSetup d;
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench_support::heapAllocations();
        d.clear();
        SDL_RenderGeometry(d.renderer, d.texture, d.vertices.data(), int(d.vertices.size()), d.indices.data(),
                           int(d.indices.size()));
        d.finish();
        allocations += bench_support::heapAllocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
}

void BM_DirectPerQuad(benchmark::State& state) {
    DirectSetup d;
    static const int kQuad[6] = {0, 1, 2, 2, 1, 3};
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench_support::heapAllocations();
        d.clear();
        for (size_t q = 0; q < d.vertices.size(); q += 4)
            SDL_RenderGeometry(d.renderer, d.texture, &d.vertices[q], 4, kQuad, 6);
        d.finish();
        allocations += bench_support::heapAllocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
}

BENCHMARK(BM_SceneGraph)->Unit(benchmark::kMicrosecond)->Apply(bench_support::threeRuns);
BENCHMARK(BM_DirectBatched)->Unit(benchmark::kMicrosecond)->Apply(bench_support::threeRuns);
BENCHMARK(BM_DirectPerQuad)->Unit(benchmark::kMicrosecond)->Apply(bench_support::threeRuns);
BENCHMARK(BM_EveryMediaNode)->Unit(benchmark::kMicrosecond)->Apply(bench_support::threeRuns);

// Prints the runs as usual, then the times the goal is about (min / median of the three
// runs, in microseconds per frame) and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate) continue;
            const double us = r.GetAdjustedRealTime();  // the benchmarks' unit is microseconds
            if (r.aggregate_name == "min") times_[r.run_name.function_name].min = us;
            if (r.aggregate_name == "median") times_[r.run_name.function_name].median = us;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const Times scene = times_["BM_SceneGraph"], batched = times_["BM_DirectBatched"],
                    perQuad = times_["BM_DirectPerQuad"];
        std::printf("\nper frame, min / median of 3 runs:\n");
        std::printf("  scene graph    %8.1f / %8.1f us\n", scene.min, scene.median);
        std::printf("  direct batched %8.1f / %8.1f us\n", batched.min, batched.median);
        std::printf("  direct per quad%8.1f / %8.1f us\n", perQuad.min, perQuad.median);
        if (batched.min > 0 && batched.median > 0)
            std::printf("scene graph / direct batched = %.3f / %.3f (goal <= 1.3)\n", scene.min / batched.min,
                        scene.median / batched.median);
        if (perQuad.min > 0 && perQuad.median > 0)
            std::printf("scene graph / direct per quad = %.3f / %.3f\n", scene.min / perQuad.min,
                        scene.median / perQuad.median);
    }

private:
    struct Times {
        double min = 0, median = 0;
    };
    std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
