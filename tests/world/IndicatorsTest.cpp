// Turn indicators and brake lights: the blink timeline of a held, tapped, released and
// pressed-again button, the brake lights within a step, the flags outliving a scene, and
// the keyboard and braking that work the same flags.
#include <functional>
#include <vector>

#include "platform/vehicle/VehicleController.h"
#include "state/SharedState.h"
#include "world/indicators.h"
#include "world/leftRightIndicator.h"
#include "WorldTestSupport.h"

using namespace hw;

namespace {

// A vehicle with its four lamps and the light buttons' component, in a fresh scene.
struct Lights {
    SceneObject* right = nullptr;
    SceneObject* left = nullptr;
    SceneObject* brakeL = nullptr;
    SceneObject* brakeR = nullptr;
    indicators* lamps = nullptr;
    leftRightIndicator* buttons = nullptr;

    explicit Lights(Scene& s) {
        SceneObject& bus = s.createObject("Bus");
        right = &s.createObject("RightIndicator", &bus);
        left = &s.createObject("LeftIndicator", &bus);
        brakeL = &s.createObject("BrakeLeft", &bus);
        brakeR = &s.createObject("BrakeRight", &bus);
        for (SceneObject* lamp : {right, left, brakeL, brakeR}) lamp->setActive(false);
        lamps = &bus.add<indicators>();
        lamps->indicate = {right, left};
        lamps->Brake = {brakeL, brakeR};
        buttons = &s.createObject("Hud").add<leftRightIndicator>();
        s.activateAll();
    }
};

class IndicatorsTest : public worldtest::WorldScene {
protected:
    void SetUp() override { state::resetStatics(); }
    void TearDown() override { state::resetStatics(); }
    static constexpr float kDt = 0.02f;  // one physics step a frame
};

}  // namespace

// Each case presses and releases the right-indicator button at given times and looks at
// the lamp in the middle of half-cycles (a lit half runs from a whole second to the half).
TEST_F(IndicatorsTest, BlinkTimelineByCase) {
    struct Event { float at; bool down; };
    struct Look { float at; bool lit; };
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<Look> looks;
        float endedBy;  ///< no blink sequence runs from here on
    };
    const Case cases[] = {
        {"hold from 0 to 2.7 s: three flashes, dark from 2.5, ends at 3",
         {{0, true}, {2.7f, false}},
         {{0.25f, true}, {0.75f, false}, {1.25f, true}, {1.75f, false}, {2.25f, true}, {2.75f, false}, {3.5f, false}},
         3.05f},
        {"release at 2.2 s in a lit half: lit until 2.5, then dark",
         {{0, true}, {2.2f, false}},
         {{2.3f, true}, {2.45f, true}, {2.6f, false}, {3.5f, false}},
         3.05f},
        {"a tap seen by one step: one whole flash",
         {{0, true}, {0.05f, false}},
         {{0.1f, true}, {0.45f, true}, {0.6f, false}, {1.3f, false}},
         1.05f},
        {"released and pressed again in the dark half: the same rhythm goes on",
         {{0, true}, {0.6f, false}, {0.8f, true}, {1.7f, false}},
         {{0.7f, false}, {1.25f, true}, {1.75f, false}, {2.25f, false}},
         2.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state::resetStatics();
        Runtime r(testsupport::quietServices());
        Lights car(r.newScene("t"));
        std::size_t nextEvent = 0, nextLook = 0;
        std::size_t mostSequences = 0;
        while (r.time() < 4.0) {
            const double now = r.time() + 1e-4;
            for (; nextEvent < c.events.size() && c.events[nextEvent].at <= now; ++nextEvent)
                c.events[nextEvent].down ? car.buttons->RightIndDown() : car.buttons->RightIndUp();
            for (; nextLook < c.looks.size() && c.looks[nextLook].at <= now; ++nextLook)
                EXPECT_EQ(car.right->activeSelf(), c.looks[nextLook].lit) << "at " << c.looks[nextLook].at << " s";
            if (now >= c.endedBy) {
                EXPECT_FALSE(car.lamps->isSequenceRunning("RightindicatorOn")) << "at " << now;
            }
            mostSequences = std::max(mostSequences, r.runningSequenceCount());
            r.step(kDt);
        }
        EXPECT_EQ(nextLook, c.looks.size());
        EXPECT_EQ(mostSequences, 1u);  // never a second blink of the same side
        EXPECT_FALSE(car.left->activeSelf());
    }
}

TEST_F(IndicatorsTest, ATapNoStepSeesLeavesTheLampDark) {
    Lights car(scene);
    car.buttons->LeftIndDown();
    car.buttons->LeftIndUp();
    for (int i = 0; i < 30; ++i) rt.step(kDt);
    EXPECT_FALSE(car.left->activeSelf());
    EXPECT_EQ(rt.runningSequenceCount(), 0u);
}

TEST_F(IndicatorsTest, BothSidesBlinkEachInItsOwnPhase) {
    Lights car(scene);
    car.buttons->RightIndDown();
    for (int i = 0; i < 15; ++i) rt.step(kDt);  // 0.3 s
    car.buttons->LeftIndDown();
    for (int i = 0; i < 15; ++i) rt.step(kDt);  // 0.6 s: right dark again, left lit
    EXPECT_FALSE(car.right->activeSelf());
    EXPECT_TRUE(car.left->activeSelf());
    EXPECT_TRUE(indicators::isLeft && indicators::isRight);
}

TEST_F(IndicatorsTest, BrakeLightsFollowTheButtonWithinOneStep) {
    Lights car(scene);
    rt.step(kDt);
    car.buttons->BrakeDown();
    rt.step(kDt);
    EXPECT_TRUE(car.brakeL->activeSelf() && car.brakeR->activeSelf());
    car.buttons->BrakeUp();
    rt.step(kDt);
    EXPECT_FALSE(car.brakeL->activeSelf() || car.brakeR->activeSelf());
    car.buttons->BrakeDown();
    EXPECT_EQ(rt.log().lines().back(), "isBrake true");
}

// The flags are the process's, not the scene's: a button held through a scene load keeps
// its lamp working in the next scene until its release runs.
TEST_F(IndicatorsTest, AFlagHeldAcrossASceneLoadKeepsWorking) {
    Lights first(scene);
    first.buttons->LeftIndDown();
    first.buttons->BrakeDown();
    rt.step(kDt);
    Lights second(rt.newScene("next"));
    for (int i = 0; i < 5; ++i) rt.step(kDt);
    EXPECT_TRUE(second.left->activeSelf());
    EXPECT_TRUE(second.brakeL->activeSelf());
    second.buttons->BrakeUp();
    rt.step(kDt);
    EXPECT_FALSE(second.brakeL->activeSelf());
}

TEST_F(IndicatorsTest, QAndEHoldTheIndicatorsLikeTheButtons) {
    Lights car(scene);
    rt.input().queueKey(Key::Q, true);
    rt.step(kDt);
    EXPECT_TRUE(indicators::isLeft);
    rt.step(kDt);
    EXPECT_TRUE(car.left->activeSelf());
    rt.input().queueKey(Key::Q, false);
    rt.input().queueKey(Key::E, true);
    rt.step(kDt);
    EXPECT_FALSE(indicators::isLeft);
    EXPECT_TRUE(indicators::isRight);
}

// Braking lights the brake lamps only while no brake-light button holds them, and clears
// only what braking set.
TEST_F(IndicatorsTest, BrakingLightsTheBrakeLampsWithoutOverridingTheButton) {
    Lights car(scene);
    SceneObject& bus = scene.createObject("PlayerBus");
    bus.setTag("Player");
    bus.add<VehicleController>();
    scene.activateAll();
    auto brake = [&](bool on) {
        rt.input().queueKey(Key::Space, on);
        rt.step(kDt);
        rt.step(kDt);
    };
    brake(true);
    EXPECT_TRUE(indicators::isBrake);
    EXPECT_TRUE(car.brakeL->activeSelf());
    brake(false);
    EXPECT_FALSE(indicators::isBrake);

    car.buttons->BrakeDown();
    brake(true);
    brake(false);
    EXPECT_TRUE(indicators::isBrake) << "the button still holds it";
    car.buttons->BrakeUp();
    brake(false);
    EXPECT_FALSE(indicators::isBrake);

    // A flag left set from elsewhere (a previous scene) is not braking's to clear.
    indicators::isBrake = true;
    brake(true);
    brake(false);
    EXPECT_TRUE(indicators::isBrake);
}

// A level that ends with the brakes on (the won vehicle stands braked) leaves the lamps lit
// by braking, not by the button: the next scene's braking clears them once it stops.
TEST_F(IndicatorsTest, BrakeLightsLitByBrakingGoOutInTheNextSceneWhenBrakingStops) {
    auto braked = [&](Scene& s) {
        SceneObject& bus = s.createObject("PlayerBus");
        bus.setTag("Player");
        bus.add<VehicleController>();
        s.activateAll();
    };
    Lights first(scene);
    braked(scene);
    rt.input().queueKey(Key::Space, true);
    rt.step(kDt);
    rt.step(kDt);
    ASSERT_TRUE(indicators::isBrake);

    Scene& next = rt.newScene("next");
    Lights second(next);
    braked(next);
    rt.step(kDt);
    rt.step(kDt);
    EXPECT_TRUE(second.brakeL->activeSelf()) << "still braking";
    rt.input().queueKey(Key::Space, false);
    rt.step(kDt);
    rt.step(kDt);
    EXPECT_FALSE(indicators::isBrake);
    EXPECT_FALSE(second.brakeL->activeSelf());
}
