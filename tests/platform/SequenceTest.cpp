// Timed sequences and delayed calls: game-time waits, the next-frame wait, binding to the
// owner's object, the time scale, and delayed calls by operation name.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

// Drives coroutine sequences and delayed calls through a real Runtime and checks in which frame,
// and in what order, they resume. The component adds a mark at each stage of a sequence, in one of
// them with the frame count, while its counters record calls made by name. A test starts something
// on the fixture's active host, steps the runtime in frames of 0.1 s and compares what was
// recorded. Calling a sequence method runs none of its body: startSequence does that, up to the
// first wait.
struct Waiter : Behaviour {
    std::vector<std::string> marks;
    int calls = 0;
    int lastArg = -1;

    Sequence timeline() {
        marks.push_back("begin@" + std::to_string(runtime().frameCount()));
        co_await wait(1.0f);
        marks.push_back("1s@" + std::to_string(runtime().frameCount()));
        co_await wait(0);
        marks.push_back("next@" + std::to_string(runtime().frameCount()));
        co_await wait(0.5f);
        marks.push_back("end@" + std::to_string(runtime().frameCount()));
    }
    Sequence frames() {
        for (int i = 0; i < 3; ++i) {
            co_await wait(0);
            marks.push_back("f" + std::to_string(i));
        }
    }
    Sequence selfDisabling(SceneObject* victim) {
        co_await wait(0.1f);
        victim->setActive(false);
        marks.push_back("after-disable");  // runs: a sequence stops at its next wait
        co_await wait(0.1f);
        marks.push_back("never");
    }
    void poke() { ++calls; }
    void pokeWith(int v) { lastArg = v; }
};
// The strings registered here are what look-ups and messages go by: invoke and callOperation find
// a method by its op name, and the log calls this component SequenceWaiter, not Waiter.
HW_REGISTER(Waiter, "SequenceWaiter") { c.op("poke", &Waiter::poke).op("pokeWith", &Waiter::pokeWith); }

struct Fixture : ::testing::Test {
    Fixture() : rt(testsupport::quietServices()) {
        Scene& s = rt.newScene("t");
        host = &s.createObject("Host");
        w = &host->add<Waiter>();
        s.activateAll();
    }
    void run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) rt.step(dt);
    }
    Runtime rt;
    // Plain pointers to things the scene owns: neither may be used once the host is destroyed or
    // the scene replaced.
    SceneObject* host;
    Waiter* w;
};

}  // namespace

TEST_F(Fixture, WaitsCountGameTimeAndZeroMeansNextFrame) {
    w->startSequence("timeline", w->timeline());
    EXPECT_EQ(w->marks, std::vector<std::string>{"begin@0"});  // runs at once up to its first wait
    EXPECT_TRUE(w->isSequenceRunning("timeline"));
    EXPECT_FALSE(w->isSequenceRunning("other"));
    run(9);
    EXPECT_EQ(w->marks.size(), 1u);  // 0.9 s
    // The tenth frame completes the 1 s wait, the next one serves wait(0), and the last 0.5 s
    // takes five more: frames 10, 11 and 16.
    run(1);
    run(1);
    run(5);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"begin@0", "1s@10", "next@11", "end@16"}));
    EXPECT_FALSE(w->isSequenceRunning("timeline"));
    EXPECT_EQ(rt.runningSequenceCount(), 0u);
}

TEST_F(Fixture, TimeScaleZeroFreezesTimedWaitsButNotNextFrameWaits) {
    w->startSequence("timeline", w->timeline());
    w->startSequence("frames", w->frames());
    rt.setTimeScale(0);
    run(30);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"begin@0", "f0", "f1", "f2"}));
    EXPECT_TRUE(w->isSequenceRunning("timeline"));
    rt.setTimeScale(1);
    // Frames went on counting during the freeze but game time did not, so the whole 1 s still lies
    // ahead: 30 frozen frames plus 10 give 40.
    run(10);
    EXPECT_EQ(w->marks.back(), "1s@40");
}

TEST_F(Fixture, SequencesStopWithTheirObjectAndDoNotResumeOnReactivation) {
    Scene& s = rt.scene();
    SceneObject& other = s.createObject("Other");
    Waiter& o = other.add<Waiter>();
    s.activateBuilt(other);
    o.startSequence("timeline", o.timeline());
    w->startSequence("timeline", w->timeline());
    other.setActive(false);
    EXPECT_FALSE(o.isSequenceRunning("timeline"));
    other.setActive(true);
    // Twenty frames outlast the 16 that the timeline needs, so a sequence resumed by the
    // reactivation would have added marks after its first.
    run(20);
    EXPECT_EQ(o.marks.size(), 1u);
    EXPECT_EQ(w->marks.size(), 4u);  // the other object's sequence is unaffected

    // Destroyed with the object.
    w->startSequence("timeline", w->timeline());
    rt.destroy(*host);
    // The count is read after a frame has run, because a destroyed object is only marked until
    // then.
    run(1);
    EXPECT_EQ(rt.runningSequenceCount(), 0u);
}

TEST_F(Fixture, ASequenceThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
    w->startSequence("self", w->selfDisabling(host));
    run(5);
    EXPECT_EQ(w->marks, std::vector<std::string>{"after-disable"});
    EXPECT_EQ(rt.runningSequenceCount(), 0u);
}

TEST_F(Fixture, SequenceOnInactiveObjectDoesNotStart) {
    host->setActive(false);
    w->startSequence("timeline", w->timeline());
    EXPECT_TRUE(w->marks.empty());
    EXPECT_TRUE(rt.log().contains("not started"));
}

TEST_F(Fixture, DelayedCallsRunByNameOnceAndFreezeWithTime) {
    w->invoke("poke", 0.25f);
    // Two frames reach 0.2 s, short of the 0.25 s delay; the third reaches 0.3 s and makes the
    // call.
    run(2);
    EXPECT_EQ(w->calls, 0);
    run(1);
    EXPECT_EQ(w->calls, 1);
    run(10);
    EXPECT_EQ(w->calls, 1);

    w->invoke("poke", 0.1f);
    rt.setTimeScale(0);
    run(10);
    EXPECT_EQ(w->calls, 1);
    rt.setTimeScale(1);
    run(1);
    EXPECT_EQ(w->calls, 2);

    w->invoke("poke", 0.1f);
    w->cancelInvoke("poke");
    run(3);
    EXPECT_EQ(w->calls, 2);
}

TEST_F(Fixture, DelayedCallOfUnknownNameOnlyLogs) {
    w->invoke("noSuchOperation", 0.1f);
    run(2);
    EXPECT_TRUE(rt.log().contains("SequenceWaiter has no operation 'noSuchOperation'"));
    EXPECT_EQ(w->calls, 0);
}

TEST_F(Fixture, OperationsTakeAnOptionalIntArgument) {
    EXPECT_TRUE(rt.callOperation(*w, "pokeWith", 7));
    EXPECT_EQ(w->lastArg, 7);
    EXPECT_TRUE(rt.callOperation(*w, "poke"));
    EXPECT_EQ(w->calls, 1);
}

TEST_F(Fixture, SceneChangeDiscardsObjectsSequencesAndDelayedCallsButKeepsGlobals) {
    w->startSequence("timeline", w->timeline());
    w->invoke("poke", 0.5f);
    rt.setTimeScale(0.5f);
    rt.setVolume(0);
    rt.prefs().setInt("Sound", 1);
    rt.newScene("next");
    EXPECT_EQ(rt.runningSequenceCount(), 0u);
    EXPECT_EQ(rt.scene().findByPath("Host"), nullptr);
    // At half speed 20 frames are 1 s of game time, past the 0.5 s delay, so a delayed call left
    // over from the old scene would come due here.
    run(20);
    EXPECT_FLOAT_EQ(rt.timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(rt.volume(), 0.0f);
    EXPECT_EQ(rt.prefs().getInt("Sound"), 1);
}
