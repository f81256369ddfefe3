// Cost of one headless frame with 1,000 active components and 100 running sequences.
#include <benchmark/benchmark.h>

#include "platform/Runtime.h"

using namespace hw;

namespace {

struct Spinner : Behaviour {
    float angle = 0;
    void update() override { angle += 90.0f * runtime().deltaTime(); }
    // Never finishes, so the number of running sequences stays constant through the timing. A 0.05
    // s wait is about three 1/60 s frames, so most frames only check the wait.
    Sequence tick() {
        for (;;) co_await wait(0.05f);
    }
};
HW_REGISTER(Spinner, "BenchSpinner") {}

}  // namespace

static void BM_FrameWithThousandComponents(benchmark::State& state) {
    RuntimeServices services;
    services.echoLog = false;
    Runtime rt(std::move(services));
    Scene& s = rt.newScene("bench");
    std::vector<Spinner*> spinners;
    for (int group = 0; group < 100; ++group) {
        SceneObject& parent = s.createObject("Group" + std::to_string(group));
        for (int i = 0; i < 10; ++i) {
            SceneObject& o = s.createObject("Item" + std::to_string(i), &parent);
            spinners.push_back(&o.add<Spinner>());
        }
    }
    s.activateAll();
    // Items were pushed group by group, ten each, so index i * 10 is the first item of group i (0,
    // 10, up to 990): one sequence per group.
    for (int i = 0; i < 100; ++i) spinners[i * 10]->startSequence("tick", spinners[i * 10]->tick());
    // One untimed frame, so work done only on the first step stays out of the figure.
    rt.step(1.0f / 60);
    for (auto _ : state) rt.step(1.0f / 60);
    state.counters["sequences"] = static_cast<double>(rt.runningSequenceCount());
}
BENCHMARK(BM_FrameWithThousandComponents)->Unit(benchmark::kMicrosecond);
