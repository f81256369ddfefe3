// The frame's physics catch-up ends for any frame time and time scale: a frame runs at
// most a bounded number of physics steps and drops the game time it could not catch up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Runtime.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

struct StepCounter : Behaviour {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};
HW_REGISTER(StepCounter, "ClockStepCounter") {}

}  // namespace

TEST(RuntimeClock, CatchUpIsCappedAndTheRemainderDropped) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    auto& counter = s.createObject("A").add<StepCounter>();
    s.activateAll();

    struct Case {
        float frame, scale;
    };
    // Each of these once left the catch-up loop unable to end (step subtraction leaves a
    // huge remainder unchanged), or ran millions of steps in one frame.
    const float inf = std::numeric_limits<float>::infinity();
    for (Case c : {Case{1e30f, 1}, Case{1, 3e38f}, Case{1e9f, 1}, Case{0.5f, inf}}) {
        rt.setTimeScale(c.scale);
        counter.steps = 0;
        rt.step(c.frame);
        EXPECT_EQ(counter.steps, Runtime::kMaxStepsPerFrame) << c.frame << " x " << c.scale;
        // Nothing is owed to the next frame: a normal one runs its one step.
        rt.setTimeScale(1);
        counter.steps = 0;
        rt.step(Runtime::kFixedStep);
        EXPECT_EQ(counter.steps, 1) << c.frame << " x " << c.scale;
        EXPECT_TRUE(std::isfinite(rt.time())) << c.frame << " x " << c.scale;
    }

    // A frame time that is not a finite number is no time at all.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
        counter.steps = 0;
        const double before = rt.time();
        rt.step(bad);
        EXPECT_EQ(counter.steps, 0) << bad;
        EXPECT_EQ(rt.time(), before) << bad;
    }

    // Long frames below the cap still catch up in full (tests step whole seconds).
    counter.steps = 0;
    rt.step(2.5f);
    EXPECT_EQ(counter.steps, 125);
}
