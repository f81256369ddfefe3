// Entry-point order across creation, activation, scene start, frames and physics steps.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

// Gives the recorders a way to the running fixture's log. It is null outside a test and note()
// does not check it, so no recorder may be called then. Each Runtime is local to a test body and
// is gone before TearDown.
std::vector<std::string>* journal = nullptr;

// Writes one "label.event" entry for each entry point the runtime calls, so a whole call order can
// be compared as a list of strings.
struct Recorder : Behaviour {
    std::string label;
    SceneObject* toActivate = nullptr;
    void note(const char* what) { journal->push_back(label + "." + what); }
    // Notes itself before activating the other object, so the entries of the nested activation
    // land after this awake and before this object's own enable.
    void awake() override {
        note("awake");
        if (toActivate) toActivate->setActive(true);
    }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};
HW_REGISTER(Recorder, "LifecycleRecorder") {}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    // The label is set only once the component exists, so recorders are added before their object
    // is activated; an earlier call would be noted without a label.
    Recorder& add(SceneObject& o, std::string label) {
        auto& r = o.add<Recorder>();
        r.label = std::move(label);
        return r;
    }
    // Hands over the entries and leaves the log empty, so each check sees only what happened since
    // the last one.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Lifecycle, LoadStartFrameAndPhysicsOrder) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& a = s.createObject("A");
    SceneObject& child = s.createObject("Child", &a);
    SceneObject& sleeper = s.createObject("Sleeper");
    sleeper.setActive(false);
    add(a, "a");
    add(child, "c");
    add(sleeper, "z");
    s.activateAll();
    // Activation finishes one object, awake then enable, before going on to its child. The sleeper
    // was switched off beforehand and leaves no entry.
    EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.enable", "c.awake", "c.enable"}));

    rt.step(0.02f);  // exactly one physics step
    // Within a frame the order is by phase: every start, then the physics step, then updates, then
    // late updates, with the parent ahead of its child in each.
    EXPECT_EQ(take(), (std::vector<std::string>{"a.start", "c.start", "a.fixed", "c.fixed", "a.update",
                                                "c.update", "a.late", "c.late"}));
    rt.step(0.01f);  // not enough game time for a physics step
    EXPECT_EQ(take(), (std::vector<std::string>{"a.update", "c.update", "a.late", "c.late"}));

    // The sleeper is created on its first activation, and starts on the next frame.
    sleeper.setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"z.awake", "z.enable"}));
    a.setActive(false);
    // Switching off the parent disables the child as well, though the child's own flag stays on;
    // that is why both come back below.
    EXPECT_EQ(take(), (std::vector<std::string>{"a.disable", "c.disable"}));
    rt.step(0.01f);  // with the earlier 0.01 s, game time for one physics step has built up
    EXPECT_EQ(take(), (std::vector<std::string>{"z.start", "z.fixed", "z.update", "z.late"}));
    // Reactivation does not create or start again.
    a.setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.enable", "c.enable"}));
}

TEST_F(Lifecycle, ActivatingFromAwakeRunsNestedAndInactiveChildStaysAsleep) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& ctrl = s.createObject("Ctrl");
    SceneObject& bike = s.createObject("Bike");
    SceneObject& wheel = s.createObject("Wheel", &bike);
    SceneObject& spare = s.createObject("Spare", &bike);
    bike.setActive(false);
    spare.setActive(false);
    add(ctrl, "ctrl").toActivate = &bike;
    add(bike, "bike");
    add(wheel, "wheel");
    add(spare, "spare");
    s.activateAll();
    // The bike and its wheel complete their activation inside the controller's awake. The walk
    // over the scene then does not enable them again, and the spare stays silent because its own
    // flag is off.
    EXPECT_EQ(take(), (std::vector<std::string>{"ctrl.awake", "bike.awake", "bike.enable", "wheel.awake",
                                                "wheel.enable", "ctrl.enable"}));
}

TEST_F(Lifecycle, DestructionAtEndOfFrameAndComponentEnableFlag) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& a = s.createObject("A");
    Recorder& r = add(a, "a");
    s.activateAll();
    rt.step(0.01f);
    // Drops the entries of the set-up and first frame, which this test does not check.
    take();
    r.setEnabled(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.disable"}));
    rt.step(0.01f);
    EXPECT_TRUE(take().empty());
    r.setEnabled(true);
    rt.destroy(a);
    EXPECT_NE(s.findByPath("A"), nullptr);  // still there until the frame ends
    rt.step(0.01f);
    // The destroyed object still gets its update and late update, then disable and destroy as the
    // frame ends. There is no "a.fixed": the first two 0.01 s frames made up one physics step,
    // which fell while the recorder was disabled, and this frame's 0.01 s is too short for
    // another.
    EXPECT_EQ(take(), (std::vector<std::string>{"a.enable", "a.update", "a.late", "a.disable", "a.destroy"}));
    EXPECT_EQ(s.findByPath("A"), nullptr);
}

TEST_F(Lifecycle, LookUpByTagFindsActiveObjectsOnly) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& bikes = s.createObject("Bikes");
    SceneObject& b0 = s.createObject("bike0", &bikes);
    SceneObject& b1 = s.createObject("bike1", &bikes);
    b0.setTag("Player");
    b1.setTag("Player");
    b0.setActive(false);
    s.activateAll();
    // The first bike comes earlier in the scene but is inactive, so the second is found; once both
    // are active the first wins.
    EXPECT_EQ(rt.findWithTag("Player"), &b1);
    b0.setActive(true);
    EXPECT_EQ(rt.findWithTag("Player"), &b0);
    bikes.setActive(false);
    // Both bikes still have their own flags on, so the look-up must also respect an inactive
    // parent.
    EXPECT_EQ(rt.findWithTag("Player"), nullptr);
    EXPECT_EQ(s.findByPath("/Bikes/bike1"), &b1);  // paths find inactive objects too
}
