// State-machine animation: bool parameters, the state they select, and its time.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/anim/Animator.h"

using namespace hw;

// Sets bools on an Animator and steps the runtime to see which state results and how far it has
// played. Normalized time is the time spent in the state divided by stateLength, so 0.5 s of a 2 s
// state reads 0.25. With no mapped bool true the state is Idle.
TEST(AnimatorModel, BoolsSelectStatesAndTimeRunsOnlyWhileEnabled) {
    RuntimeServices sv;
    sv.echoLog = false;
    Runtime rt(std::move(sv));
    Scene& s = rt.newScene("t");
    SceneObject& man = s.createObject("Man");
    auto& a = man.add<Animator>();
    // The two lists pair up by index, and their order is the priority when several bools are true.
    a.boolParameters = {"sit", "run"};
    a.boolStates = {"Sitting", "Running"};
    a.stateLength = 2.0f;
    s.activateAll();

    EXPECT_FALSE(a.getBool("run"));
    EXPECT_FALSE(a.getBool("neverSet"));
    EXPECT_EQ(a.currentState(), "Idle");
    rt.step(0.5f);
    EXPECT_NEAR(a.normalizedTime(), 0.25f, 1e-4f);

    a.setBool("run", true);
    EXPECT_TRUE(a.getBool("run"));
    EXPECT_EQ(a.currentState(), "Running");
    EXPECT_NEAR(a.normalizedTime(), 0.0f, 1e-6f);  // a new state starts at 0
    a.setBool("sit", true);                        // the earlier parameter wins
    EXPECT_EQ(a.currentState(), "Sitting");
    a.setBool("sit", false);
    EXPECT_EQ(a.currentState(), "Running");
    a.setBool("wave", true);  // not mapped: kept, selects nothing
    EXPECT_TRUE(a.getBool("wave"));
    EXPECT_EQ(a.currentState(), "Running");

    // Running restarted at 0 when sit was cleared, so 2.5 s is 1.25 lengths, which wraps to 0.25.
    rt.step(2.5f);  // loops
    EXPECT_NEAR(a.normalizedTime(), 0.25f, 1e-4f);
    a.setEnabled(false);
    rt.step(0.5f);
    EXPECT_NEAR(a.normalizedTime(), 0.25f, 1e-4f);
    a.setEnabled(true);
    rt.setTimeScale(0);
    rt.step(0.5f);
    EXPECT_NEAR(a.normalizedTime(), 0.25f, 1e-4f);
    rt.setTimeScale(1);
    rt.step(0.5f);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f);
}
