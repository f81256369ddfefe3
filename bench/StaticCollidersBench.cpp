// Level 1 under the autopilot with N extra static colliders (boxes standing away from the
// route): standing objects should cost nothing per frame, so the figure with 1,000 stays
// within a few per cent of the one with none.
#include <benchmark/benchmark.h>

#include <memory>

#include "LevelRuntime.h"
#include "autopilot/Autopilot.h"
#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"

using namespace hw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 600;  // the first ten seconds of the drive

struct Level1 {
    explicit Level1(int colliders) : rt(bench::levelRuntime(1)) {
        Scene& scene = rt->scene();
        for (int i = 0; i < colliders; ++i) {
            SceneObject& o = scene.createObject("Crate" + std::to_string(i));
            o.setPosition({-300.0f - 3.0f * static_cast<float>(i % 40), 1.0f, 3.0f * static_cast<float>(i / 40)});
            o.add<BoxCollider>().size = {2, 2, 2};
        }
        scene.activateAll();
        autopilot = std::make_unique<autopilot::Autopilot>(*rt);
        autopilot->drive();
    }
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<autopilot::Autopilot> autopilot;
};

}  // namespace

static void BM_FrameWithStaticColliders(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    std::unique_ptr<Level1> game;
    int left = 0;
    double frames = 0, changed = 0;
    std::uint64_t version = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            game = std::make_unique<Level1>(colliders);
            // Untimed: the frames up to the first physics step, which places every collider
            // once (a 1/60 s frame is shorter than the fixed step, so the first runs none).
            for (float t = 0; t < Runtime::kFixedStep; t += kFrame) game->rt->step(kFrame);
            left = kFrames;
            state.ResumeTiming();
        }
        game->rt->step(kFrame);
        --left;
        ++frames;
        if (game->rt->scene().structureVersion() != version) ++changed;
        version = game->rt->scene().structureVersion();
    }
    state.counters["colliders"] = colliders;
    // Frames in which objects were switched on or off (the physics world looks at its
    // objects again then).
    state.counters["changed_frames"] = changed / frames;
}
BENCHMARK(BM_FrameWithStaticColliders)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
