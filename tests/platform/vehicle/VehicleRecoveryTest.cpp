// A vehicle that leaves the ground is put back on the road where it last stood safely:
// off the end of a small field, and out of the proving ground.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRecovery.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

constexpr float kStep = 0.02f;

bool runUntil(Runtime& rt, float seconds, const std::function<bool()>& done) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
        rt.step(kStep);
        if (done()) return true;
    }
    return false;
}

}  // namespace

TEST(VehicleRecovery, DrivenOffTheEdgeItIsPutBackOnTheRoadUprightAndAtRest) {
    Runtime rt(testsupport::quietServices());
    std::string error;
    auto desc = rt.scenes().parseSceneText(R"({"objects": [
      {"name": "Field", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 80]}]},
      {"name": "Road", "position": [0, 0, 0], "components": [{"type": "Surface", "size": [10, 1, 80]}]},
      {"template": "gameplay/vehicles/CityBus", "name": "V", "position": [0, 1.3, -30]}]})", "Edge.json", error);
    ASSERT_NE(desc, nullptr) << error;
    rt.setScene(*desc);
    SceneObject& v = *rt.find("V");
    auto& vc = *v.get<VehicleController>();
    auto& rec = *v.get<VehicleRecovery>();
    vc.externalDriver = [](VehicleController&) { return VehicleInput{1, 0, 0}; };

    ASSERT_TRUE(runUntil(rt, 30, [&] { return rec.recoveries() > 0; })) << "never recovered; at z " << v.position().z;
    vc.externalDriver = [](VehicleController&) { return VehicleInput{0, 1, 0}; };
    rt.step(kStep);
    EXPECT_LT(std::fabs(v.position().z), 40.0f);  // back over the field
    EXPECT_LT(std::fabs(v.position().x), 5.0f);   // on the road
    EXPECT_GT(v.up().y, 0.99f);
    EXPECT_LT(length(v.get<RigidBody>()->velocity), 2.0f);
    EXPECT_TRUE(rt.log().contains("vehicle put back on the road at "));
    // It stays there, on its wheels.
    runUntil(rt, 3, [] { return false; });
    EXPECT_EQ(rec.recoveries(), 1);
    EXPECT_GT(v.position().y, 0.5f);
    EXPECT_TRUE(vc.onRoad());
}

TEST(VehicleRecovery, ProvingGroundHasEdgesAndAFallFromItIsRecovered) {
    Runtime rt(testsupport::quietServices());
    rt.loadScene("Proving");
    rt.applyPendingSceneChange();
    SceneObject& bus = *rt.find("BUS");
    auto& rec = *bus.get<VehicleRecovery>();
    runUntil(rt, 1, [] { return false; });
    // Full throttle towards the side: the hedge stops it.
    bus.get<VehicleController>()->externalDriver = [](VehicleController&) { return VehicleInput{1, 0, 0}; };
    bus.setEulerAngles({0, 90, 0});
    runUntil(rt, 25, [] { return false; });
    EXPECT_LT(bus.position().x, 200.0f);
    EXPECT_GT(bus.position().y, 0.5f);
    // Lifted out over the edge it falls, and comes back to the road it started on.
    bus.get<VehicleController>()->externalDriver = [](VehicleController&) { return VehicleInput{}; };
    bus.setPosition({0, 2, 230});
    ASSERT_TRUE(runUntil(rt, 10, [&] { return rec.recoveries() > 0; }));
    EXPECT_LT(distance(bus.position(), Vec3{0, 1.3f, 0}), 20.0f) << bus.position().z;
}
