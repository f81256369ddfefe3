// Rendering cost under the real renderer: one frame of the busiest level view (level
// 10 in the chase camera, a few seconds into the drive) at 1280x720, per graphics
// quality (0 low, 1 medium, 2 high; 3 is medium with the shadow map alone and 4 medium
// with 4x multisampling alone, to see what each costs), from the start of the world pass
// to the finished frame. Needs a display (run under xvfb-run); skipped without one.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <memory>

#include "autopilot/Autopilot.h"
#include "platform/Runtime.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/render/GlRenderer.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"

using namespace hw;

static void BM_RenderBusiestView(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    DesktopWindow window(o);
    if (!window.ok()) {
        state.SkipWithError("no display");
        return;
    }
    state::resetStatics();
    RuntimeServices s;
    s.echoLog = false;
    Runtime rt(std::move(s));
    state::LevelSelection::LevelNo = 10;
    rt.prefs().setInt(keys::CurrentLevels, 10);
    rt.loadScene("GamePlay");
    rt.applyPendingSceneChange();
    autopilot::Autopilot pilot(rt);
    pilot.drive();
    for (int i = 0; i < 240; ++i) rt.step(1.0f / 60);  // headless: into the drive

    auto renderer = std::make_unique<GlRenderer>(window);
    if (!renderer->init()) {
        state.SkipWithError(renderer->error().c_str());
        return;
    }
    RenderQuality q = renderQuality(quality >= 3 ? 1 : quality);
    if (quality == 3) q.shadowMap = true;
    if (quality == 4) q.msaaSamples = 4;
    renderer->setQuality(q);
    GlRenderer* gl = renderer.get();
    rt.setRenderer(std::move(renderer));
    for (int i = 0; i < 5; ++i) gl->render(rt);  // targets made, shaders warm
    glFinish();
    for (auto _ : state) {
        gl->render(rt);
        glFinish();
    }
    const auto& f = gl->lastFrameStats();
    state.counters["draws"] = f.draws;
    state.counters["culled"] = f.culled;
    state.counters["triangles"] = static_cast<double>(f.triangles);
    state.counters["shadow_casters"] = f.shadowCasters;
    rt.setRenderer(nullptr);
}
BENCHMARK(BM_RenderBusiestView)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
