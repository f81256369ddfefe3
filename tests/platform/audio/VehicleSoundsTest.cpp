// A vehicle's own sounds: its engine loop set on the level's engine source when it
// becomes active, and tyre squeal read from the vehicle controller.
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSound.h"
#include "platform/audio/TyreSqueal.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

using namespace hw;

namespace {

// Drives sound components by hand over a real Runtime and generated clips, and judges them by the
// state left on the AudioSource: clip, playing, volume. A test builds its objects in the shared
// scene, wires the references itself and only then activates them. After that it steps frames, or
// checks at once where the effect must not wait for a frame.
class VehicleSounds : public ::testing::Test {
protected:
    VehicleSounds() : rt(services()) { scene = &rt.newScene("road"); }
    RuntimeServices services() {
        RuntimeServices s;
        s.echoLog = false;
        s.audio = std::make_unique<AudioDevice>(clips.dir());
        return s;
    }
    void run(float seconds) {
        // Whole frames of 0.02 s, so the time run is rounded up to a frame: 0.5 s takes about 25
        // steps.
        for (float t = 0; t < seconds; t += 0.02f) rt.step(0.02f);
    }

    // Must stay above rt: services() reads clips.dir() while rt is being constructed. The folder
    // also outlives the runtime that way.
    audiotest::ClipFolder clips;
    Runtime rt;
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(VehicleSounds, EachVehicleSetsItsEngineLoopWhenItComesOn) {
    auto& engine = scene->createObject("Engine").add<AudioSource>();
    engine.clip = "half";
    engine.loop = true;
    engine.playOnAwake = true;
    SceneObject& truck = scene->createObject("Truck");
    // Switched off before the component is added, so activateAll() cannot trigger the clip change
    // early.
    truck.setActive(false);
    auto& truckSound = truck.add<EngineSound>();
    truckSound.engineSound = &engine;
    truckSound.clip = "tone";
    scene->activateAll();
    rt.step(0.1f);
    EXPECT_EQ(engine.clip, "half") << "an inactive vehicle changes nothing";
    engine.setPitch(0.6f);

    truck.setActive(true);
    EXPECT_EQ(engine.clip, "tone");
    EXPECT_TRUE(engine.isPlaying());
    // One play came from playOnAwake, the second from the truck coming on.
    EXPECT_EQ(engine.playCount(), 2) << "restarted on the new loop";
    EXPECT_FLOAT_EQ(engine.pitch(), 0.6f) << "the pitch rule's value stays";

    // A stopped engine gets the clip but stays stopped (the level starts it when it wants).
    engine.stop();
    // The clip is taken when the vehicle becomes active, so it has to go off and on again.
    truck.setActive(false);
    truckSound.clip = "half";
    truck.setActive(true);
    EXPECT_EQ(engine.clip, "half");
    EXPECT_FALSE(engine.isPlaying());
}

TEST_F(VehicleSounds, TyresSquealWhenBrakedOrTurnedHardAtSpeed) {
    TyreSqueal rule;
    struct Case {
        const char* what;
        float speed, brake, steer;
        bool squeals;
    };
    const Case cases[] = {
        {"cruising", 20, 0, 0, false},       {"hard brake at speed", 20, 1, 0, true},
        {"light brake at speed", 20, 0.3f, 0, false}, {"hard brake crawling", 3, 1, 0, false},
        {"full lock at speed", 22, 0, -1, true},       {"full lock slowly", 6, 0, 1, false},
        {"hard brake reversing fast", -20, 1, 0, true},
    };
    // The rule is asked directly, without a vehicle. Full brake squeals at 20 but not at 3, and
    // -20 counts like 20.
    for (const Case& c : cases) EXPECT_EQ(rule.intensity(c.speed, c.brake, c.steer) > 0.5f, c.squeals) << c.what;

    SceneObject& bus = scene->createObject("Bus");
    auto& controller = bus.add<VehicleController>();
    auto& wheel = scene->createObject("Wheel", &bus).add<WheelCollider>();
    wheel.grounded = true;
    controller.wheels = {&wheel};
    VehicleInput input;
    // Captures input by reference, so later changes to input.brake reach the controller without
    // setting the driver again.
    controller.externalDriver = [&](VehicleController&) { return input; };
    auto& squeal = scene->createObject("TyreSqueal", &bus).add<AudioSource>();
    squeal.clip = "tone";
    auto& tyres = bus.add<TyreSqueal>();
    tyres.squeal = &squeal;
    scene->activateAll();

    controller.setForwardSpeed(20);
    run(0.5f);
    EXPECT_FALSE(squeal.isPlaying());
    input.brake = 1;
    run(0.4f);
    EXPECT_TRUE(squeal.isPlaying());
    EXPECT_TRUE(squeal.loop);
    EXPECT_NEAR(squeal.volume, tyres.volume, 0.02f);
    input.brake = 0;
    // Long enough for the volume to fade to exactly 0, where playback stops too.
    run(1.5f);
    EXPECT_FALSE(squeal.isPlaying()) << "quiet again once the brake is off";
    EXPECT_EQ(squeal.volume, 0.0f);

    // In the air nothing squeals, however hard the brake.
    wheel.grounded = false;
    input.brake = 1;
    run(0.5f);
    EXPECT_FALSE(squeal.isPlaying());

    // Back on the ground and squealing, then the vehicle goes: the squeal stops with it.
    wheel.grounded = true;
    run(0.3f);
    EXPECT_TRUE(squeal.isPlaying());
    // No frame runs before the check: disabling must stop the source itself.
    tyres.setEnabled(false);
    EXPECT_FALSE(squeal.isPlaying());
}
