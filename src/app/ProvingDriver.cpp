/*
 * Drives the player vehicle in a straight line towards the goal, with no route or obstacle
 * handling. Installing sets a callback on the vehicle's controller, which computes steering,
 * throttle and brake afresh on each call. The progress and goal queries keep no state and look up
 * both objects again.
 */
#include "app/ProvingDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Runtime.h"
#include "platform/vehicle/VehicleController.h"

namespace app {

namespace {

constexpr float kGoalRadius = 3.0f;
constexpr float kCruiseSpeed = 10.0f;  // m/s

hw::VehicleController* playerVehicle(hw::Runtime& rt) {
    hw::SceneObject* player = rt.findWithTag("Player");
    return player ? player->get<hw::VehicleController>() : nullptr;
}

}  // namespace

bool installProvingDriver(hw::Runtime& rt) {
    hw::VehicleController* vc = playerVehicle(rt);
    if (!vc) return false;
    // The callback holds the runtime by reference, so the runtime must outlive it.
    vc->externalDriver = [&rt](hw::VehicleController& v) {
        hw::VehicleInput in;
        hw::SceneObject* goal = rt.findWithTag("win");
        if (!goal) return in;
        hw::Vec3 to = goal->position() - v.object().position();
        to.y = 0;
        if (hw::length(to) < kGoalRadius) {
            in.brake = 1;
            return in;
        }
        // Steer by the angle between the vehicle's facing and the goal, in the ground plane.
        hw::Vec3 f = v.object().forward();
        float heading = std::atan2(f.x, f.z), wanted = std::atan2(to.x, to.z);
        // Wraps the difference into -pi..pi so the vehicle turns the shorter way: heading 170 and
        // wanted -170 degrees give +20, not -340.
        float error = std::remainder(wanted - heading, 2.0f * 3.14159265f);
        // Full lock from 0.5 rad (about 29 degrees) of error, proportional below that.
        in.steer = std::clamp(error * 2.0f, -1.0f, 1.0f);
        float speed = v.forwardSpeed();
        in.throttle = speed < kCruiseSpeed ? 1.0f : 0.0f;
        // Between 10 and 12 m/s it coasts, so throttle and brake don't alternate.
        in.brake = speed > kCruiseSpeed + 2.0f ? 0.3f : 0.0f;
        return in;
    };
    return true;
}

std::string provingProgress(hw::Runtime& rt) {
    hw::VehicleController* vc = playerVehicle(rt);
    hw::SceneObject* goal = rt.findWithTag("win");
    if (!vc || !goal) return "proving: no vehicle or no goal";
    hw::Vec3 p = vc->object().position();
    char line[160];
    // This distance includes height, unlike the goal test.
    std::snprintf(line, sizeof line, "proving: t=%.1fs at (%.1f, %.1f, %.1f) speed %.1f m/s, %.1f m to go",
                  rt.time(), p.x, p.y, p.z, vc->forwardSpeed(), hw::distance(p, goal->position()));
    return line;
}

bool provingGoalReached(hw::Runtime& rt) {
    hw::VehicleController* vc = playerVehicle(rt);
    hw::SceneObject* goal = rt.findWithTag("win");
    if (!vc || !goal) return false;
    hw::Vec3 to = goal->position() - vc->object().position();
    to.y = 0;
    return hw::length(to) < kGoalRadius;
}

}  // namespace app
