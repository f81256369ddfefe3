/*
 * Splits a parking route into stretches of one direction and steers the car along them one after
 * another. The caller keeps the LegState between calls, and each call turns the current pose and
 * speed into one set of inputs. At the end of a leg the car brakes to a standstill before the next
 * leg begins, while on the last leg it keeps creeping forward or back past the end.
 */
#include "autopilot/ParkingLegs.h"

#include <algorithm>
#include <cmath>

#include "autopilot/SpeedPlan.h"

namespace hw::autopilot {

std::vector<Leg> splitLegs(const Vec3& start, const Route& route) {
    std::vector<Leg> legs;
    Vec3 from = start;
    for (std::size_t i = 0; i < route.size(); ++i) {
        if (legs.empty() || legs.back().reverse != route[i].reverse) {
            // A new leg starts where the previous one ended, so the legs join and each has at
            // least two points. From S with A and B forward and C in reverse, the legs are S-A-B
            // and B-C, the second carrying route index 2.
            if (!legs.empty()) from = legs.back().path.back();
            legs.push_back({{from}, route[i].reverse, i});
        }
        legs.back().path.push_back(route[i].position);
    }
    return legs;
}

namespace {

// The point `ahead` metres along the leg; past its end, on along the last segment, so
// the vehicle lines up with the leg's last stretch instead of turning onto its end point.
Vec3 aimPoint(const Polyline& path, const PathPosition& at, float ahead) {
    const float left = remaining(path, at);
    if (left >= ahead || path.size() < 2) return pointAhead(path, at, ahead);
    const Vec3 end = path.back();
    Vec3 dir = flat(end - path[path.size() - 2]);
    const float len = length(dir);
    if (len < 1e-4f) return end;
    // dir still has the segment's length, hence the division: with 1 m left, 2.6 m ahead and a 10
    // m segment, the aim lies 0.16 of the segment, or 1.6 m, beyond the end.
    return end + dir * ((ahead - left) / len);
}

}  // namespace

VehicleInput followLegs(const std::vector<Leg>& legs, LegState& s, const Vec3& rear, const Vec3& forward,
                        float speed, float wheelbase, float maxSteer, const ParkingLimits& limits) {
    VehicleInput hold;
    hold.brake = 1;
    if (legs.empty() || s.leg >= legs.size()) return hold;
    const Leg* leg = &legs[s.leg];
    const bool last = s.leg + 1 == legs.size();

    if (s.stopping) {
        // stopping is only set on a leg that has a successor, so stepping to the next index below
        // stays in range.
        if (std::fabs(speed) > limits.stopped) return hold;
        // Standing at the end of the leg: the next one starts here, the other way.
        s.stopping = false;
        s.leg += 1;
        // The old position belongs to the finished leg's path and would mislead the search on the
        // new one.
        s.along = {};
        leg = &legs[s.leg];
    }
    if (leg->path.size() < 2) return hold;

    s.along = locate(leg->path, s.along, rear);
    const float left = remaining(leg->path, s.along);
    const bool atEnd = s.along.segment + 2 == leg->path.size() && s.along.t >= 1.0f;
    if (!last && (left < limits.stopAt || atEnd)) {
        s.stopping = true;
        return hold;
    }
    if (last && atEnd) s.passedEnd = true;

    const float cruise = leg->reverse ? limits.reverse : limits.forward;
    const float endSpeed = last ? limits.creep : 0.0f;
    float target = std::min(cruise, approachSpeed(endSpeed, std::max(0.0f, left - limits.stopAt), limits.decel));
    // The floor keeps the car rolling until the stop test above fires, instead of letting the
    // target fade to zero short of it.
    target = std::max(target, last ? limits.creep : 0.4f);

    // Looks further ahead when faster: 2.6 m at rest, 4.6 m at speed 5, capped at 6 m from speed
    // 8.5.
    const float ahead = std::clamp(2.6f + 0.4f * std::fabs(speed), 2.6f, 6.0f);
    const Vec3 aim = aimPoint(leg->path, s.along, ahead);
    VehicleInput in;
    if (leg->reverse) {
        // Reversing is driven as if the tail were the nose: speed and heading are negated going
        // in, throttle coming out. Steering flips too, because the tail's right is the nose's
        // left.
        VehicleInput back = speedInput(-speed, target);
        in.throttle = -back.throttle;
        in.brake = back.brake;
        in.steer = -pursuitSteer(rear, forward * -1.0f, aim, wheelbase, maxSteer);
    } else {
        in = speedInput(speed, target);
        in.steer = pursuitSteer(rear, forward, aim, wheelbase, maxSteer);
    }
    return in;
}

}  // namespace hw::autopilot
