// Placed sources: loudness falls with distance from the camera the player looks through;
// the silent device keeps the same numbers as the audible one.
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Spatial.h"
#include "platform/render/Camera.h"

using namespace hw;

TEST(Spatial, DistanceFallOff) {
    struct Case {
        float distance, expected;
    };
    // minDistance 5, maxDistance 105.
    const Case cases[] = {{0, 1}, {5, 1}, {10, 0.5f * 0.95f}, {55, 5.0f / 55 * 0.5f}, {105, 0}, {400, 0}};
    for (const Case& c : cases) EXPECT_NEAR(distanceGain(c.distance, 5, 105), c.expected, 1e-5) << c.distance;
    // Louder never comes with distance.
    float last = 1;
    for (float d = 0; d < 120; d += 0.5f) {
        const float g = distanceGain(d, 5, 105);
        EXPECT_LE(g, last + 1e-6f) << d;
        last = g;
    }
    // A degenerate range is still safe: full inside, silent beyond.
    EXPECT_EQ(distanceGain(1, 0, 0), 0.0f);
    EXPECT_EQ(distanceGain(0, 0, 10), 1.0f);
}

TEST(Spatial, PlacedSourcesAreHeardFromTheActiveCamera) {
    audiotest::ClipFolder clips;
    RuntimeServices services;
    services.echoLog = false;
    services.audio = std::make_unique<AudioDevice>(clips.dir());
    Runtime rt(std::move(services));
    Scene& scene = rt.newScene("spatial");
    SceneObject& eye = scene.createObject("Eye");
    eye.add<Camera>();
    eye.setPosition({0, 0, 0});
    eye.setEulerAngles({0, 90, 0});  // looking along +x
    SceneObject& heli = scene.createObject("Heli");
    heli.setPosition({10, 0, 0});
    auto& rotor = heli.add<AudioSource>();
    rotor.clip = "tone";
    rotor.spatial = true;
    rotor.minDistance = 5;
    rotor.maxDistance = 105;
    auto& music = scene.createObject("Music").add<AudioSource>();
    music.clip = "tone";
    scene.activateAll();
    rt.step(0.02f);

    EXPECT_NEAR(rt.audio().audibleGain(rotor), 0.475f, 1e-4);
    EXPECT_EQ(rt.audio().audibleGain(music), 1.0f) << "not placed: heard the same everywhere";
    // Ahead of the camera, in listener terms.
    const Vec3 seen = listenerSpace(rt.audio().listener(), heli.position());
    EXPECT_NEAR(seen.z, 10, 1e-3);
    EXPECT_NEAR(seen.x, 0, 1e-3);

    eye.setPosition({-200, 0, 0});
    rt.step(0.02f);
    EXPECT_EQ(rt.audio().audibleGain(rotor), 0.0f) << "beyond its range";

    // A cut-scene camera of higher depth switched on: heard from there at once.
    SceneObject& cut = scene.createObject("CutCamera");
    auto& cutCamera = cut.add<Camera>();
    cutCamera.depth = 5;
    cutCamera.setEnabled(false);
    cut.setPosition({10, 0, -5});
    cut.setActive(true);
    rt.step(0.02f);
    EXPECT_EQ(rt.audio().audibleGain(rotor), 0.0f) << "still the far camera while the cut camera is off";
    cutCamera.setEnabled(true);
    rt.step(0.02f);
    EXPECT_FLOAT_EQ(rt.audio().audibleGain(rotor), 1.0f) << "5 units from the cut camera";
    cutCamera.setEnabled(false);

    // No camera, no place to hear from: placed sources are silent, the rest are not.
    eye.setActive(false);
    rt.step(0.02f);
    EXPECT_EQ(rt.audio().audibleGain(rotor), 0.0f);
    EXPECT_EQ(rt.audio().audibleGain(music), 1.0f);
}
