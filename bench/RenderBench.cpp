// Rendering cost under the real renderer: one frame of the busiest level view (level
// 10 in the chase camera, a few seconds into the drive) at 1280x720, per graphics
// quality (0 low, 1 medium, 2 high; 3 is medium with the shadow map alone and 4 medium
// with 4x multisampling alone, to see what each costs), from the start of the world pass
// to the finished frame. Also the time "GamePlay" takes to load again once its models
// and pictures have been used (a restart or the next level): the scene built and
// started and its first frame drawn. Needs a display (run under xvfb-run); skipped
// without one.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "autopilot/Autopilot.h"
#include "platform/Runtime.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/os/ProcessorTime.h"
#include "platform/render/GlRenderer.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"

using namespace hw;

namespace {

RuntimeServices quiet() {
    RuntimeServices s;
    s.echoLog = false;
    return s;
}

/// Level `level` of "GamePlay" loaded and started (no frame run yet).
void loadLevel(Runtime& rt, int level) {
    state::LevelSelection::LevelNo = level;
    rt.prefs().setInt(keys::CurrentLevels, level);
    rt.loadScene("GamePlay");
    rt.applyPendingSceneChange();
}

/// A hidden window; null, and the case skipped, without a display.
std::unique_ptr<DesktopWindow> hiddenWindow(benchmark::State& state) {
    WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    auto window = std::make_unique<DesktopWindow>(o);
    if (window->ok()) return window;
    state.SkipWithError("no display");
    return nullptr;
}

/// The GL renderer drawing `rt` in `window` at quality `q`; null, and the case skipped,
/// when it does not start.
GlRenderer* installRenderer(Runtime& rt, DesktopWindow& window, const RenderQuality& q, benchmark::State& state) {
    auto renderer = std::make_unique<GlRenderer>(window);
    if (!renderer->init()) {
        state.SkipWithError(renderer->error().c_str());
        return nullptr;
    }
    renderer->setQuality(q);
    GlRenderer* gl = renderer.get();
    rt.setRenderer(std::move(renderer));
    return gl;
}

}  // namespace

static void BM_RenderBusiestView(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    auto window = hiddenWindow(state);
    if (!window) return;
    state::resetStatics();
    Runtime rt(quiet());
    loadLevel(rt, 10);
    autopilot::Autopilot pilot(rt);
    pilot.drive();
    for (int i = 0; i < 240; ++i) rt.step(1.0f / 60);  // headless: into the drive

    RenderQuality q = renderQuality(quality >= 3 ? 1 : quality);
    if (quality == 3) q.shadowMap = true;
    if (quality == 4) q.msaaSamples = 4;
    GlRenderer* gl = installRenderer(rt, *window, q, state);
    if (!gl) return;
    for (int i = 0; i < 5; ++i) gl->render(rt);  // targets made, shaders warm
    glFinish();
    const double cpu0 = processCpuSeconds();
    for (auto _ : state) {
        gl->render(rt);
        glFinish();
    }
    // Processor time of every thread (the rasteriser's among them) per frame: the work a
    // frame takes, which a busy machine disturbs less than the real time.
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["all_cpu_ms"] = 1000 * (processCpuSeconds() - cpu0) / frames;
    const auto& f = gl->lastFrameStats();
    state.counters["draws"] = f.draws;
    state.counters["culled"] = f.culled;
    state.counters["triangles"] = static_cast<double>(f.triangles);
    state.counters["shadow_casters"] = f.shadowCasters;
    state.counters["ui_draws"] = f.overlayDraws;
    state.counters["parts"] = f.parts;
    state.counters["program_changes"] = f.programChanges;
    rt.setRenderer(nullptr);
}
BENCHMARK(BM_RenderBusiestView)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Loading "GamePlay" again in a process that has drawn it once (models, textures and
// pictures cached): load, build, start, one frame run and drawn at medium quality.
static void BM_LoadGamePlayCached(benchmark::State& state) {
    auto window = hiddenWindow(state);
    if (!window) return;
    state::resetStatics();
    Runtime rt(quiet());
    GlRenderer* gl = installRenderer(rt, *window, renderQuality(1), state);
    if (!gl) return;
    const int level = static_cast<int>(state.range(0));
    loadLevel(rt, level);  // the first use: everything read and uploaded
    rt.step(1.0f / 60);
    gl->render(rt);
    glFinish();
    double loadSeconds = 0, loadCpuSeconds = 0, frameSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuSeconds();
        loadLevel(rt, level);
        rt.step(1.0f / 60);
        loadCpuSeconds += threadCpuSeconds() - c0;
        auto t1 = std::chrono::steady_clock::now();
        gl->render(rt);
        glFinish();
        auto t2 = std::chrono::steady_clock::now();
        loadSeconds += std::chrono::duration<double>(t1 - t0).count();
        frameSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // The load (scene built, started, one frame run) and the first frame's drawing apart;
    // the load also in this thread's processor time, which a busy machine disturbs less.
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["load_ms"] = 1000 * loadSeconds / n;
    state.counters["load_cpu_ms"] = 1000 * loadCpuSeconds / n;
    state.counters["draw_ms"] = 1000 * frameSeconds / n;
    rt.setRenderer(nullptr);
}
BENCHMARK(BM_LoadGamePlayCached)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
