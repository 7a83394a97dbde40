// Play, in process and headless: a whole level played by a fixed list of shots on fields
// of 10, 25 and 50 rows (how much faster than real time), and the play controller's
// per-frame step with seven shots in flight over a 50-row field, split into frames where
// no shot lands and landing frames, with the heap allocations of the former.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BUBBLEApplication.h"
#include "app/GameStatics.h"
#include "gameplay/AimRules.h"
#include "gameplay/MainGameScene.h"
#include "gameplay/PanelLayer.h"
#include "pond/backend.h"
#include "pond/pond.h"
#include "support/heap_count.h"
#include "support/runs.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;
// The fixed list of shots, used round and round.
const float kAngles[] = {-90, -62, -118, -75, -105, -48, -132, -84, -96, -35, -145, -70};

// Shipped pictures and sounds with generated clear-mode levels of 10, 25 and 50 rows.
struct Assets {
    std::string dir;
    Assets() {
        char t[] = "/tmp/bubble-bench-play-XXXXXX";
        dir = mkdtemp(t) ? t : "/tmp";
        // The level directory is not among the links, because the files generated below need a
        // real directory of their own.
        for (const char* d : {"image_iphone", "sound", "font", "text"})
            fs::create_directory_symlink(std::string(BUBBLE_ASSETS_DIR) + "/" + d, dir + "/" + d);
        fs::create_directories(dir + "/level");
        const char* kinds[] = {"green", "blue", "red", "purple", "yellow"};
        // A fixed start makes the fields the same in every run. The sequence carries on from one
        // row count to the next.
        unsigned seed = 99;
        for (int rows : {10, 25, 50}) {
            std::FILE* f = std::fopen((dir + "/level/level" + std::to_string(rows) + "_1.json").c_str(), "w");
            std::fprintf(
                f, "[{\"key\":\"gamemode\",\"keyvalue\":\"clear\"},{\"key\":\"totalrows\",\"keyvalue\":%d}]",
                rows);
            std::fclose(f);
            f = std::fopen((dir + "/level/level" + std::to_string(rows) + "_2.json").c_str(), "w");
            std::fputc('[', f);
            for (int r = 0; r < rows; ++r) {
                std::fprintf(f, "%s{", r ? "," : "");
                for (int c = 0; c < 10; ++c) {
                    // Unsigned arithmetic wraps, which this generator relies on. The kind is taken
                    // from the bits above the low 16, since the lowest bits of such a sequence
                    // repeat quickly. From 99 the first step gives 1873839200; shifted that is
                    // 28592, and modulo 5 it is 2, so the first cell of the 10-row field is red.
                    seed = seed * 1103515245u + 12345u;
                    // A field of all 50 grid rows would leave no cell for a shot to land
                    // in: the 50-row level keeps its last four rows empty.
                    const char* kind = rows == 50 && r >= 46 ? "empty" : kinds[(seed >> 16) % 5];
                    std::fprintf(f, "%s\"col%d\":\"%s\"", c ? "," : "", c, kind);
                }
                std::fputc('}', f);
            }
            std::fputc(']', f);
            std::fclose(f);
        }
    }
    ~Assets() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

Assets& assets() {
    // Built on first use and shared by every later play, so the levels are written once per
    // process.
    static Assets a;
    return a;
}

// One play of `level` in a fresh engine, headless.
class Play {
public:
    explicit Play(int level) {
        // Game statics outlive a play, so they are reset here and again in the destructor. With
        // the fixed srand48 seed and virtual clock, each play starts from the same state.
        resetGameStatics();
        srand48(7);
        pond::setLogQuiet(true);
        pond::FileUtils::shared().setSearchPaths({assets().dir});
        fs::create_directories(assets().dir + "/data");
        pond::FileUtils::shared().setWritablePath(assets().dir + "/data/");
        pond::useVirtualClock(1700000000);
        pond::UserDefault::shared().open(assets().dir + "/data/UserDefault.sqlite");
        pond::AudioEngine::shared().setBackend(pond::createRecordingAudioBackend());
        pond::View::setPlatformFrameSize(pond::Size(480, 800));
        video_ = pond::createNullBackend();
        app_ = std::make_unique<BUBBLEApplication>();
        // The level to play is handed over before launch, which takes the place of going through
        // the menu.
        app_->playDirectly(level, 0, 0, 0);
        app_->surfaceAttributes();
        app_->launch();
        // This frame is counted too, so frames is already 1 when the constructor returns.
        frame();  // the play scene enters
    }
    ~Play() {
        // Released by hand because members are destroyed only after this body, when the director
        // would already be gone.
        app_.reset();
        video_.reset();
        pond::Director::destroyInstance();
        pond::TextureCache::shared().removeAll();
        pond::UserDefault::shared().close();
        pond::AudioEngine::shared().end();
        resetGameStatics();
        pond::setLogQuiet(false);
    }
    void frame() {
        pond::Director::getInstance()->mainLoop(kFrame);
        // The virtual clock moves one frame with each engine step, so game time does not depend on
        // how fast the machine runs the loop.
        pond::advanceVirtualClockFrames(1);
        ++frames;
    }
    PanelLayer* panel() const { return PanelLayer::current(); }
    // Fires through the ordinary touch path: the angle becomes a point relative to the launcher,
    // and one finger goes down, moves and lifts at that same point, with no frame in between.
    void shoot(float angle) {
        pond::Director* d = pond::Director::getInstance();
        const pond::Vec2 p = AimRules::touchPointForAngle(
            AimRules::launcherPoint(d->getVisibleOrigin(), d->getVisibleSize()), angle);
        pond::InputDispatcher* in = d->getInputDispatcher();
        in->touchBegan(0, p);
        in->touchMoved(0, p);
        in->touchEnded(0, p);
    }
    bool playing() const { return panel() && panel()->board && panel()->board->playActive; }
    // A missing panel also counts as over, so loops waiting on this end when there is no play to
    // follow.
    bool over() const { return !panel() || !panel()->result.empty(); }
    // Counts the occupied slots; a current panel must exist.
    int inFlight() const {
        int n = 0;
        for (auto& s : panel()->flyingSlots) n += s ? 1 : 0;
        return n;
    }
    long frames = 0;

private:
    std::unique_ptr<pond::VideoBackend> video_;
    std::unique_ptr<BUBBLEApplication> app_;
};

void BM_WholeLevelByFixedShots(benchmark::State& state) {
    const int rows = int(state.range(0));
    long frames = 0, shots = 0;
    double seconds = 0;
    bool won = false;
    for (auto _ : state) {
        {
            // From the launch (pictures decoded, level read) to the result screen.
            const auto t0 = std::chrono::steady_clock::now();
            Play play(rows);
            int shot = 0;
            // At most 20 minutes of play time.
            while (!play.over() && play.frames < 60L * 1200) {
                // One shot every 40 frames, two thirds of a second of play. As frames starts at 1,
                // the first can come at frame 40.
                if (play.playing() && play.frames % 40 == 0) {
                    play.shoot(kAngles[shot % (sizeof kAngles / sizeof kAngles[0])]);
                    ++shot;
                }
                play.frame();
            }
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            frames += play.frames;
            shots += shot;
            won = play.panel() && play.panel()->result == "win";
            // Paused inside the block, so that the destruction of play at its closing brace is not
            // timed.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["frames"] = double(frames) / n;
    state.counters["shots"] = double(shots) / n;
    // Play time over wall time: 7200 frames are 120 seconds of play, and running them in half a
    // second gives 240.
    state.counters["xRealTime"] = (double(frames) / 60.0) / seconds;
    state.SetLabel(won ? "won" : "lost");
}
BENCHMARK(BM_WholeLevelByFixedShots)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench_support::threeRuns);

// The controller's step alone, timed frame by frame while bursts of seven shots fly.
void BM_FlightStepSevenShots50Rows(benchmark::State& state) {
    std::vector<double> flight, landing;
    long flightAllocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Play play(50);
        while (!play.playing() && play.frames < 60 * 20) play.frame();
        auto* scene = dynamic_cast<MainGameScene*>(pond::Director::getInstance()->getRunningScene());
        if (!scene) {
            state.SkipWithError("no play scene");
            return;
        }
        // Otherwise frame() would step the controller a second time, outside the measurement.
        scene->unscheduleUpdate();  // the step is called here instead
        int shot = 0;
        for (int burst = 0; burst < 6 && !play.over(); ++burst) {
            // All seven go out before the next step. The list carries on across bursts: the second
            // uses entries 7 to 11, then 0 and 1.
            for (int i = 0; i < 7; ++i) play.shoot(kAngles[shot++ % (sizeof kAngles / sizeof kAngles[0])]);
            while (play.inFlight() > 0 && !play.over()) {
                const int before = play.inFlight();
                // Read before the clock starts, and again after it stops, so that counting is not
                // part of the measured time.
                const long a0 = bench_support::heapAllocations();
                const auto t0 = std::chrono::steady_clock::now();
                play.panel()->update();
                const double us =
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
                const long allocated = bench_support::heapAllocations() - a0;
                // The step that ends the level is dropped from both lists, and the panel's slots
                // are not read after it.
                if (play.over()) break;
                // An unchanged count means no shot landed in this step. Going from 7 to 6 files
                // the time under landing, and its allocations are not added.
                if (play.inFlight() == before) {
                    flight.push_back(us);
                    flightAllocations += allocated;
                } else {
                    landing.push_back(us);
                }
                // Runs the rest of the engine, such as actions and the clock, outside the measured
                // span.
                play.frame();
            }
            for (int i = 0; i < 90; ++i) play.frame();  // animations settle between bursts
        }
        state.ResumeTiming();
    }
    // Takes a copy, so sorting leaves the caller's samples in order. With an even count it picks
    // the upper middle one: index 2 of four.
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    auto maxOf = [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    };
    state.counters["flight_us_median"] = median(flight);
    state.counters["flight_frames"] = double(flight.size());
    // A total over all flight frames, not a figure per frame.
    state.counters["flight_allocs"] = double(flightAllocations);
    state.counters["landing_us_median"] = median(landing);
    state.counters["landing_us_max"] = maxOf(landing);
    std::vector<double> sorted = landing;
    std::sort(sorted.begin(), sorted.end());
    // Multiplying before dividing keeps the index whole and below the size: 25 samples give index
    // 22, a single one gives 0.
    state.counters["landing_us_p90"] = sorted.empty() ? 0.0 : sorted[sorted.size() * 9 / 10];
    state.counters["landing_frames"] = double(landing.size());
}
// One iteration is enough, since the samples come from the many steps inside a play.
BENCHMARK(BM_FlightStepSevenShots50Rows)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench_support::threeRuns);

}  // namespace

BENCHMARK_MAIN();
