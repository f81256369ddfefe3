// CPU cost of posing one person a frame, as the renderer does for each one in view: the
// pose of its Animation in a cross-fade (two clips sampled and blended) and the joint
// palette of its skin, on the game's own person model.
#include <benchmark/benchmark.h>

#include "platform/Runtime.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/SkinnedPose.h"

using namespace hw;

static void BM_PosePerson(benchmark::State& state) {
    RuntimeServices s;
    s.echoLog = false;
    Runtime rt(std::move(s));
    const auto model = rt.models().find("person", rt.log());
    if (!model) {
        state.SkipWithError("assets/models/person.glb does not load");
        return;
    }
    Scene& scene = rt.newScene("bench");
    auto& anim = scene.createObject("Person").add<ClipAnimation>();
    anim.clips = {"IDLE", "Walking", "Run", "sit"};
    anim.lengths = {2, 1, 0.6f, 1};
    anim.defaultClip = "Walking";
    scene.activateAll();
    rt.step(0.3f);
    anim.crossFade("Run", 0.5f);
    rt.step(0.1f);
    const int skin = model->nodes[static_cast<std::size_t>(model->findNode("Casual1"))].skin;
    for (auto _ : state) {
        auto palette = jointPalette(*model, skin, animationPose(*model, &anim));
        benchmark::DoNotOptimize(palette.data());
    }
}
BENCHMARK(BM_PosePerson)->Unit(benchmark::kMicrosecond);
