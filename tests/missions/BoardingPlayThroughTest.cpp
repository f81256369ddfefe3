// Levels with stops played through as a player would: drive the route, press the door
// button whenever it is shown, drive on when the bus is freed, and reach the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/GamePlayFixture.h"

using namespace hw;
using gameplaytest::GamePlayScene;

namespace {

// Steers at the first route point at least `lookAhead` units ahead of the vehicle.
VehicleInput pursue(const SceneObject& vehicle, const std::vector<gameplaytest::Flat>& route, std::size_t& next,
                    float speed) {
    constexpr float lookAhead = 12.0f;
    // The index only moves forward and stops at the last point, so the bus keeps steering at the
    // end of the route and never turns back for a point it has passed. The caller holds the index
    // between frames and starts it at 0 for each level.
    const Vec3 at = vehicle.position();
    while (next + 1 < route.size() && std::hypot(route[next].x - at.x, route[next].z - at.z) < lookAhead) ++next;
    // Height is dropped so that slopes affect neither the angle nor the distance.
    const Vec3 toPoint = Vec3{route[next].x, 0, route[next].z} - Vec3{at.x, 0, at.z};
    const Vec3 heading = vehicle.forward();
    const float side = heading.x * toPoint.z - heading.z * toPoint.x;  // > 0: the point lies to the left
    const float ahead = heading.x * toPoint.x + heading.z * toPoint.z;
    VehicleInput in;
    // The angle to the point is positive to the left and steering is positive to the right, hence
    // the minus sign. With heading (0, 0, 1) and a point 5 to the left and 10 ahead, side is 5,
    // ahead is 10, the angle is about 0.46 and the steering about -0.93. Beyond half a radian it
    // is clamped to full lock.
    in.steer = std::clamp(-2.0f * std::atan2(side, ahead), -1.0f, 1.0f);
    // Full throttle below 10 and none above; the driver never sets a brake.
    in.throttle = speed < 10.0f ? 1.0f : 0.0f;
    return in;
}

}  // namespace

class StopsPlayedThrough : public GamePlayScene {};

TEST_F(StopsPlayedThrough, Levels5_6And9ReachTheFinishThroughEveryStop) {
    struct Case {
        int level, presses;
    } const cases[] = {{5, 3}, {6, 1}, {9, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The static state outlives a scene, so each level starts from a reset, and the one after
        // the loop keeps the last level's values from later tests.
        state::resetStatics();
        start(c.level);
        SceneObject* root = levelRoot(c.level);
        ASSERT_NE(root, nullptr);
        const auto r = route(*root);
        SceneObject* player = rt.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        auto* vehicle = player->get<VehicleController>();
        rt.callOperation(*ref("@uiButtons").component, "offSprite");

        std::size_t next = 0;
        // The driver holds the route, the index and the player by reference, so it may only run
        // within this pass of the loop.
        vehicle->externalDriver = [&](VehicleController& v) { return pursue(*player, r, next, v.forwardSpeed()); };
        SceneObject& open = *rt.scene().findByPath("Hud/DoorOpenButton");
        SceneObject& close = *rt.scene().findByPath("Hud/DoorCloseButton");
        int presses = 0;
        bool won = false;
        // The cap of 9000 frames turns a stuck bus into a failure that prints where it stopped,
        // instead of an endless loop.
        for (int frame = 0; frame < 60 * 150 && !won; ++frame) {
            rt.step(gameplaytest::kFrame);
            // The open button is looked at first, so a close button that appears as a result of
            // that press is pressed in the same frame.
            for (SceneObject* button : {&open, &close})
                if (button->activeInHierarchy()) {
                    // Checked before the press, since the press may be what frees the bus.
                    EXPECT_EQ(player->get<RigidBody>()->constraints(), Constraints::FreezeAll);
                    button->get<Button>()->press();
                    ++presses;
                }
            won = player->tag() != "Player";  // a won vehicle is untagged
        }
        EXPECT_TRUE(won) << "stopped at " << player->position().x << " " << player->position().z;
        // An exact count, so a button that is shown once too often fails as surely as a skipped
        // stop.
        EXPECT_EQ(presses, c.presses);
        EXPECT_EQ(state::doorOpen::lvl5menEnterCounter, 0);
        EXPECT_EQ(state::doorOpen::lvl9menEnterCounter, 0);
        if (c.level != 6) {
            // Tests each seated figure's own active flag, whatever the state of its parents.
            for (int k = 1; k <= 3; ++k)
                EXPECT_TRUE(rt.scene().findByPath("Vehicles/BUS1/Seats/Seated" + std::to_string(k))->activeSelf()) << k;
        }
    }
    state::resetStatics();
}
