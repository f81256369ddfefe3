// A hit plays the crash clip, louder the harder, and a hard one shakes the chase camera; a
// graze along a wall stays silent.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "support/QuietServices.h"
#include "world/CrashFeedback.h"

using namespace hw;

namespace {

struct Case {
    const char* name;
    float yaw;            ///< the bus's heading, degrees
    const char* wall;     ///< position and size of the wall
    float kmh;            ///< speed it drives into it at
    bool sounds, shakes;
};

const Case kCases[] = {
    {"head-on at 30 km/h", 0, R"("position": [0, 1.5, 60], "components": [{"type": "BoxCollider", "size": [20, 3, 1]}])", 30, true, true},
    {"head-on at 8 km/h", 0, R"("position": [0, 1.5, 30], "components": [{"type": "BoxCollider", "size": [20, 3, 1]}])", 8, true, false},
    {"graze along a wall", 1.5f, R"("position": [2.3, 1.5, 60], "components": [{"type": "BoxCollider", "size": [1, 3, 120]}])", 30, false, false},
};

}  // namespace

TEST(CrashFeedback, HitsSoundByTheirForceAndGrazesStaySilent) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Runtime rt(testsupport::quietServices());
        std::string error;
        const std::string text = R"({"objects": [
          {"name": "Ground", "position": [0, -0.5, 50], "components": [{"type": "BoxCollider", "size": [60, 1, 160]}]},
          {"name": "Wall", )" + std::string(c.wall) + R"(},
          {"template": "gameplay/vehicles/CityBus", "name": "V", "position": [0, 1.3, 0], "rotation": [0, )" +
                                 std::to_string(c.yaw) + R"(, 0]}]})";
        auto desc = rt.scenes().parseSceneText(text, "Crash.json", error);
        ASSERT_NE(desc, nullptr) << error;
        rt.setScene(*desc);
        SceneObject& v = *rt.find("V");
        auto& vc = *v.get<VehicleController>();
        auto& sound = *v.get<CrashFeedback>()->crashSound;
        auto& camera = *v.get<CrashFeedback>()->shakeCamera;
        const float target = c.kmh / 3.6f;
        vc.externalDriver = [target](VehicleController& self) {
            return VehicleInput{self.forwardSpeed() < target ? 1.0f : 0.0f, 0, 0};
        };
        float shake = 0;
        for (int i = 0; i < 900 && sound.playCount() == 0; ++i) {
            rt.step(0.02f);
            shake = std::max(shake, camera.shaking());
        }
        for (int i = 0; i < 5; ++i) {
            rt.step(0.02f);
            shake = std::max(shake, camera.shaking());
        }
        EXPECT_EQ(sound.playCount() > 0, c.sounds) << "impact " << v.get<CrashFeedback>()->lastImpact();
        EXPECT_EQ(shake > 0, c.shakes);
        if (c.sounds) {
            EXPECT_EQ(sound.clip, "crash");
            // Louder the harder: the hard hit well up, the soft one near the floor.
            EXPECT_EQ(sound.volume > 0.3f, c.shakes) << sound.volume;
        }
    }
}
