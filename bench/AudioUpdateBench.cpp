// Cost of the audible device's once-a-frame sync on the real "GamePlay" scene (level 1
// set up: the engine, the music and the level's placed ambience playing): OpenAL mixing
// into no output when the machine has no sound card (its mixing is then part of the
// figure; ALSOFT_DRIVERS=null mixes on OpenAL's own thread instead).
#include <benchmark/benchmark.h>

#include "platform/Runtime.h"
#include "platform/audio/OpenAlDevice.h"
#include "state/SharedState.h"

using namespace hw;

static void BM_AudioUpdateGamePlay(benchmark::State& state) {
    Log startup(false);
    RuntimeServices services;
    services.echoLog = false;
    services.audio = makeOpenAlDevice(startup, std::filesystem::path(HAULWAY_ASSETS_DIR) / "sounds");
    Runtime rt(std::move(services));
    rt.prefs().setInt("Sound", 1);
    state::LevelSelection::LevelNo = 1;
    rt.loadScene("GamePlay");
    rt.applyPendingSceneChange();
    for (int i = 0; i < 10; ++i) rt.step(1.0f / 60);
    std::size_t objects = 0;
    rt.scene().forEachObject([&](SceneObject&) { ++objects; });
    for (auto _ : state) rt.audio().update(rt.scene());
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["voices"] = static_cast<double>(rt.audio().voicesPlaying());
    state.SetLabel(rt.audio().description());
}
BENCHMARK(BM_AudioUpdateGamePlay)->Unit(benchmark::kMicrosecond);
