// The raycast vehicle headless: throttle, brake, steering, disabled wheels, wheels changed
// while it runs, and the on-screen controls' type switch.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "support/QuietServices.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

using namespace hw;

namespace {

struct Drive : ::testing::Test {
    Drive() : rt(testsupport::quietServices()), scene(rt.newScene("drive")) {
        SceneObject& ground = scene.createObject("Ground");
        ground.setPosition({0, -0.5f, 0});
        // The slab is 1 m thick and centred at -0.5, so its top lies at y = 0 and heights in these
        // tests read as metres above the ground. It reaches 200 m each way from the origin.
        ground.add<BoxCollider>().size = {400, 1, 400};
    }
    // A bus-sized vehicle: 8 t, rear-wheel drive, front steering.
    VehicleController& bus(float yaw = 0) {
        // The bus is built but not activated. Each test calls scene.activateAll() afterwards,
        // which leaves room to change the wheels first.
        SceneObject& o = scene.createObject("BUS");
        o.setTag("Player");
        o.setPosition({0, 1.2f, 0});
        o.setEulerAngles({0, yaw, 0});
        o.add<RigidBody>().mass = 8000;
        SceneObject& hull = scene.createObject("Hull", &o);
        hull.add<BoxCollider>().size = {2.4f, 1.0f, 9.0f};
        auto& vc = o.add<VehicleController>();
        // The front pair comes first, at positive z: indices 0 and 1 steer, 2 and 3 drive. Tests
        // that switch off the front wheels by index rely on this order.
        const Vec3 spots[] = {{-1.1f, -0.3f, 3.2f}, {1.1f, -0.3f, 3.2f}, {-1.1f, -0.3f, -3.2f}, {1.1f, -0.3f, -3.2f}};
        for (int i = 0; i < 4; ++i) {
            SceneObject& w = scene.createObject("Wheel" + std::to_string(i), &o);
            w.setLocalPosition(spots[i]);
            auto& wc = w.add<WheelCollider>();
            wc.radius = 0.55f;
            wc.steers = i < 2;
            wc.drives = i >= 2;
            vc.wheels.push_back(&wc);
        }
        return vc;
    }
    // The input is captured by value because the driver stays installed after this returns and
    // keeps giving the same input until the next call replaces it. The step count is cut to a
    // whole number: 1.5 s gives 90 steps.
    void drive(VehicleController& vc, VehicleInput in, float seconds) {
        vc.externalDriver = [in](VehicleController&) { return in; };
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) rt.step(1.0f / 60);
    }
    // rt must stay declared above scene: members are initialised in declaration order, and scene
    // is bound to what rt.newScene returns.
    Runtime rt;
    Scene& scene;
};

}  // namespace

TEST_F(Drive, FullThrottleMovesForwardAlongItsFacing) {
    // The second heading shows that the bus follows its own facing and not the world's z axis.
    for (float yaw : {0.0f, 90.0f}) {
        // The first pass finds nothing to destroy. Later the old bus goes, and a step runs, before
        // another of the same name is built on the same spot.
        scene.forEachObject([&](SceneObject& o) {
            if (o.name() == "BUS") rt.destroy(o);
        });
        rt.step(1.0f / 60);
        VehicleController& vc = bus(yaw);
        scene.activateAll();
        drive(vc, {}, 1.0f);  // settle on the springs
        Vec3 start = vc.object().position();
        Vec3 facing = vc.object().forward();
        drive(vc, {1, 0, 0}, 3.0f);
        Vec3 moved = vc.object().position() - start;
        EXPECT_GT(dot(moved, facing), 8.0f) << "yaw " << yaw;
        // Taking away the part along the facing leaves the drift, sideways and vertical. With
        // facing (1, 0, 0) and a move of (9, 0.1, 0.5), the rest is (0, 0.1, 0.5), about 0.51 m.
        EXPECT_LT(length(moved - facing * dot(moved, facing)), 1.0f) << "yaw " << yaw;
        EXPECT_GT(vc.forwardSpeed(), 4.0f);
    }
}

TEST_F(Drive, BrakeStopsIt) {
    VehicleController& vc = bus();
    scene.activateAll();
    drive(vc, {1, 0, 0}, 3.0f);
    // Without this check a bus that never moved would pass the braking test.
    ASSERT_GT(vc.forwardSpeed(), 4.0f);
    drive(vc, {0, 1, 0}, 4.0f);
    EXPECT_LT(std::fabs(vc.forwardSpeed()), 0.2f);
}

TEST_F(Drive, SteeringTurnsIt) {
    VehicleController& vc = bus();
    scene.activateAll();
    drive(vc, {0.6f, 0, 1}, 4.0f);
    float heading = vc.object().eulerAngles().y;
    // The two bounds together reject a left turn however the angle is reported: -30 fails the
    // lower one, 330 the upper.
    EXPECT_GT(heading, 20.0f);   // a right turn raises the heading
    EXPECT_LT(heading, 180.0f);
}

TEST_F(Drive, DisabledWheelCollidersLeaveItWithoutDrive) {
    VehicleController& vc = bus();
    for (WheelCollider* w : vc.wheels) w->setEnabled(false);
    scene.activateAll();
    drive(vc, {}, 1.0f);
    // Measured after a second of stepping, so that the drop onto the ground without working wheels
    // doesn't count as movement.
    Vec3 start = vc.object().position();
    drive(vc, {1, 0, 0}, 3.0f);
    EXPECT_LT(distance(vc.object().position(), start), 0.2f);
}

// Wheels changed by code while the vehicle stands are taken up at the next step: it
// rides higher on bigger wheels or longer springs and sinks at the nose without its
// front wheels.
TEST_F(Drive, WheelsChangedWhileRunningAreTakenUp) {
    struct Case {
        const char* what;
        void (*change)(VehicleController&);
        float rise;  ///< at least this much higher afterwards (negative: at least this much lower)
    };
    // The sign of rise picks the comparison below. Bigger wheels add 0.9 - 0.55 = 0.35 m of
    // radius, of which 0.25 m must show as height.
    const Case cases[] = {
        {"bigger wheels", [](VehicleController& vc) { for (WheelCollider* w : vc.wheels) w->radius = 0.9f; }, 0.25f},
        {"longer springs", [](VehicleController& vc) { for (WheelCollider* w : vc.wheels) w->suspensionDistance = 0.7f; },
         0.2f},
        {"front wheels switched off",
         [](VehicleController& vc) {
             vc.wheels[0]->setEnabled(false);
             vc.wheels[1]->setEnabled(false);
         },
         -0.2f},
        {"front wheels' objects switched off",
         [](VehicleController& vc) {
             // Here the object carrying the collider goes inactive, and the collider's own
             // setEnabled is not called.
             vc.wheels[0]->object().setActive(false);
             vc.wheels[1]->object().setActive(false);
         },
         -0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.forEachObject([&](SceneObject& o) {
            if (o.name() == "BUS") rt.destroy(o);
        });
        rt.step(1.0f / 60);
        VehicleController& vc = bus();
        scene.activateAll();
        drive(vc, {}, 1.5f);
        const float before = vc.object().position().y;
        c.change(vc);
        drive(vc, {}, 1.5f);
        const float after = vc.object().position().y;
        if (c.rise > 0)
            EXPECT_GT(after - before, c.rise);
        else
            EXPECT_LT(after - before, c.rise);
    }
}

TEST_F(Drive, KeyboardDrivesWhenNoExternalDriver) {
    VehicleController& vc = bus();
    scene.activateAll();
    // Stepped directly, since drive() would install an external driver and the keyboard would not
    // be what is tested.
    for (int i = 0; i < 60; ++i) rt.step(1.0f / 60);
    Vec3 start = vc.object().position();
    // The key is never released, so this one press has to hold for all 120 steps.
    rt.input().queueKey(Key::Up, true);
    for (int i = 0; i < 120; ++i) rt.step(1.0f / 60);
    EXPECT_GT(dot(vc.object().position() - start, vc.object().forward()), 2.0f);
}

TEST_F(Drive, MobileAcceleratorFeedsThePlayerVehicle) {
    VehicleController& vc = bus();
    SceneObject& controls = scene.createObject("canGroup");
    auto& mc = controls.add<MobileControls>();
    scene.activateAll();
    for (int i = 0; i < 60; ++i) rt.step(1.0f / 60);
    Vec3 start = vc.object().position();
    mc.accelDown();
    for (int i = 0; i < 120; ++i) rt.step(1.0f / 60);
    EXPECT_GT(dot(vc.object().position() - start, vc.object().forward()), 2.0f);
    mc.accelUp();
    for (int i = 0; i < 6; ++i) rt.step(1.0f / 60);
    EXPECT_FLOAT_EQ(vc.input().throttle, 0.0f);
}

TEST_F(Drive, MobileBrakeStopsThenReverses) {
    VehicleController& vc = bus();
    SceneObject& controls = scene.createObject("canGroup");
    auto& mc = controls.add<MobileControls>();
    scene.activateAll();
    mc.accelDown();
    for (int i = 0; i < 120; ++i) rt.step(1.0f / 60);
    mc.accelUp();
    ASSERT_GT(vc.forwardSpeed(), 2.0f);
    mc.brakeDown();
    // Two short steps let the pedal reach the vehicle's input, while 0.04 s is too little to stop
    // a bus doing over 2 m/s.
    rt.step(0.02f);
    rt.step(0.02f);
    EXPECT_FLOAT_EQ(vc.input().brake, 1.0f);  // rolling forward: the pedal brakes
    // The pedal stays down for these 6 s, so the same press has to go over from braking to
    // reversing.
    for (int i = 0; i < 360; ++i) rt.step(1.0f / 60);
    EXPECT_LT(vc.forwardSpeed(), -0.5f);      // stopped, then backing up
}

TEST(MobileControlsType, IndexOutsideZeroToThreeIsIgnored) {
    struct Case { int from, to, expected; };
    // A target from 0 to 3 is taken; with any other, such as 2 -> 4, the earlier type stays.
    const Case cases[] = {{0, 2, 2}, {2, 0, 0}, {0, 1, 1}, {0, 3, 3}, {2, 4, 2}, {1, -1, 1}, {3, 99, 3}};
    for (const Case& c : cases) {
        MobileControls mc;
        mc.controlType = c.from;
        mc.setType(c.to);
        EXPECT_EQ(mc.type(), c.expected) << c.from << " -> " << c.to;
    }
}

// What each control type steers with: the buttons for 0, the tilt value plus the buttons
// for 1 (the desktop has no tilt sensor, so its buttons stay), the wheel or joystick
// value for 2 and 3.
TEST_F(Drive, EachControlTypeSteersWithItsOwnControls) {
    VehicleController& vc = bus();
    SceneObject& controls = scene.createObject("canGroup");
    auto& mc = controls.add<MobileControls>();
    scene.activateAll();
    struct Case { int type; float value; bool left, right; float steer; };
    // For type 1 the sum is held within the steering range: 0.5 plus the right button is 1.5 and
    // gives 1, while -0.4 plus 1 gives 0.6.
    const Case cases[] = {
        {0, 0.7f, false, true, 1},   {0, 0.7f, true, false, -1},  {0, 0.7f, false, false, 0},
        {1, 0.3f, false, false, 0.3f}, {1, 0, true, false, -1},   {1, 0.5f, false, true, 1},
        {1, -0.4f, false, true, 0.6f},
        {2, -0.6f, false, true, -0.6f}, {3, 0.25f, true, false, 0.25f},
    };
    // The same controls serve every case, so each pass sets type, value and both buttons; a button
    // left pressed would spill into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        mc.setType(c.type);
        mc.setSteer(c.value);
        mc.left = c.left;
        mc.right = c.right;
        rt.step(0.02f);
        EXPECT_NEAR(vc.mobile.steer, c.steer, 1e-5f);
    }
}
