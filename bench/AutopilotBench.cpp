// The game headless under the autopilot: a whole transport level driven from its start
// to the win dialog, as game seconds simulated per wall-clock second and microseconds
// per frame; and the cost of one frame of "GamePlay" in the busiest stretch of the
// busiest level (found by timing every frame of one drive first).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "LevelRuntime.h"
#include "autopilot/Autopilot.h"
#include "platform/Runtime.h"

using namespace hw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The stretch of frames timed as "the busiest moment".
constexpr int kWindow = 30;

struct Game {
    explicit Game(int level) : rt(bench::levelRuntime(level)) {
        autopilot = std::make_unique<autopilot::Autopilot>(*rt);
        autopilot->drive();
    }
    bool done() const {
        return autopilot::isOver(autopilot->phase());
    }
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<autopilot::Autopilot> autopilot;
};

// Frames a drive of `level` takes to the dialog.
constexpr int kFrameLimit = 60 * 400;

}  // namespace

// One whole level: scene load excluded, every frame from the start to the win dialog.
static void BM_LevelDrivenHeadless(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game g(level);
        state.ResumeTiming();
        const double t0 = g.rt->time();
        int n = 0;
        while (!g.done() && n < kFrameLimit) {
            g.rt->step(kFrame);
            ++n;
        }
        gameSeconds += g.rt->time() - t0;
        frames += n;
        if (g.autopilot->phase() != autopilot::Phase::Won) {
            state.SkipWithError("the level was not won");
            break;
        }
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["us_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelDrivenHeadless)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(3);

namespace {

struct Busiest {
    int level = 0;
    int startFrame = 0;
    double windowSeconds = 0;
};

// Drives every level once, timing each frame, and keeps the costliest run of kWindow
// frames. Runs once per process.
const Busiest& busiest() {
    static const Busiest found = [] {
        Busiest best;
        for (int level = 1; level <= 10; ++level) {
            Game g(level);
            std::vector<double> cost;
            while (!g.done() && static_cast<int>(cost.size()) < kFrameLimit) {
                auto a = std::chrono::steady_clock::now();
                g.rt->step(kFrame);
                cost.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count());
            }
            double sum = 0;
            for (int i = 0; i < static_cast<int>(cost.size()); ++i) {
                sum += cost[static_cast<std::size_t>(i)];
                if (i >= kWindow) sum -= cost[static_cast<std::size_t>(i - kWindow)];
                if (i + 1 >= kWindow && sum > best.windowSeconds) best = {level, i + 1 - kWindow, sum};
            }
        }
        return best;
    }();
    return found;
}

}  // namespace

// One frame of "GamePlay" in the busiest stretch: the game is driven to the stretch's
// start untimed, then its kWindow frames are timed one by one, again and again.
static void BM_GamePlayBusiestFrame(benchmark::State& state) {
    const Busiest& b = busiest();
    std::unique_ptr<Game> g;
    int left = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            g = std::make_unique<Game>(b.level);
            for (int i = 0; i < b.startFrame; ++i) g->rt->step(kFrame);
            left = kWindow;
            state.ResumeTiming();
        }
        g->rt->step(kFrame);
        --left;
    }
    state.counters["level"] = b.level;
    state.counters["from_frame"] = b.startFrame;
}
BENCHMARK(BM_GamePlayBusiestFrame)->Unit(benchmark::kMicrosecond);
