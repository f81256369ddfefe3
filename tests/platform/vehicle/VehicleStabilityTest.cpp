// Each of the game's vehicles, as its template builds it, at the physics world's step and
// substep rate: it stands still at rest (no jitter on the springs), and driven flat out
// over a stretch of kerbs and a ground seam it never flips, leaps or sinks and keeps its
// wheels on the ground. This is what the number of
// physics substeps is chosen by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

constexpr float kFast = 15.0f;  // m/s: faster than the autopilot drives any level

struct Drive {
    float topSpeed = 0;       // m/s along its facing
    float maxTilt = 0;        // degrees of roll or pitch
    float minY = 1e9f, maxY = -1e9f;
    int longestAirborne = 0;  // physics steps with no wheel on the ground
    float restDrift = 1e9f;   // metres the body rose or sank in the last second at rest
};

Drive driveOverKerbs(const char* vehicleTemplate) {
    Runtime rt(testsupport::quietServices());
    Scene& scene = rt.newScene("rough");
    // Two ground slabs meeting with a 2 cm step, and kerbs 12 cm high across the way.
    SceneObject& near = scene.createObject("GroundNear");
    near.setPosition({0, -0.5f, 150});
    near.add<BoxCollider>().size = {60, 1, 300};
    SceneObject& far = scene.createObject("GroundFar");
    far.setPosition({0, -0.48f, 900});
    far.add<BoxCollider>().size = {60, 1, 1200};
    for (int i = 0; i < 12; ++i) {
        SceneObject& kerb = scene.createObject("Kerb" + std::to_string(i));
        kerb.setPosition({0, 0.06f, 40.0f + 45.0f * static_cast<float>(i)});
        kerb.add<BoxCollider>().size = {20, 0.12f, 0.4f};
    }
    scene.activateAll();
    SceneObject* v = rt.instantiate({vehicleTemplate}, {0, 1.3f, 10}, Quat{});
    EXPECT_NE(v, nullptr) << vehicleTemplate;
    if (!v) return {};
    auto* vc = v->get<VehicleController>();
    VehicleInput in{1, 0, 0};
    vc->externalDriver = [&in](VehicleController&) { return in; };

    Drive r;
    int airborne = 0;
    auto frame = [&] {
        rt.step(Runtime::kFixedStep);
        const Vec3 e = v->eulerAngles();
        auto tilt = [](float deg) { return std::fabs(std::remainder(deg, 360.0f)); };
        r.maxTilt = std::max({r.maxTilt, tilt(e.x), tilt(e.z)});
        r.minY = std::min(r.minY, v->position().y);
        r.maxY = std::max(r.maxY, v->position().y);
        bool grounded = std::any_of(vc->wheels.begin(), vc->wheels.end(), [](WheelCollider* w) { return w->grounded; });
        airborne = grounded ? 0 : airborne + 1;
        r.longestAirborne = std::max(r.longestAirborne, airborne);
        r.topSpeed = std::max(r.topSpeed, vc->forwardSpeed());
    };
    // At rest on its springs first: it settles and then stands still (no jitter).
    VehicleInput none{};
    in = none;
    for (int i = 0; i < 50 * 2; ++i) rt.step(Runtime::kFixedStep);
    const float y = v->position().y;
    for (int i = 0; i < 50; ++i) rt.step(Runtime::kFixedStep);
    r.restDrift = std::fabs(v->position().y - y);
    // Flat out over every kerb and the seam: at the vehicle's top speed for most of them.
    in = {1, 0, 0};
    while (v->position().z < 600) frame();
    return r;
}

}  // namespace

TEST(VehicleStability, EveryVehicleStandsStillAndCrossesKerbsFlatOut) {
    for (const char* t : {"gameplay/vehicles/CityBus", "gameplay/vehicles/Coach", "gameplay/vehicles/ArmyTruck"}) {
        const Drive r = driveOverKerbs(t);
        EXPECT_GE(r.topSpeed, kFast) << t;
        // It rides 1.14 m high on its springs; the kerbs lift it by 2 cm or so.
        EXPECT_LT(r.maxTilt, 2.0f) << t;
        EXPECT_GT(r.minY, 1.0f) << t;   // never bottomed out
        EXPECT_LT(r.maxY, 1.35f) << t;  // never leapt
        EXPECT_LE(r.longestAirborne, 1) << t;
        EXPECT_LT(r.restDrift, 0.001f) << t;
    }
}
