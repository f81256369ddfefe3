#pragma once
// How far along a level's route a point is, in metres on the ground: the route's points
// as a polyline, a point's distance along it (measured where it comes nearest), and the
// place at a given distance. The HUD reads the vehicle's progress, the stops' and the
// finish's places from it.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace hw {

class RouteProgress {
public:
    RouteProgress() = default;
    explicit RouteProgress(std::vector<Vec3> points);

    bool empty() const { return points_.size() < 2; }
    float length() const { return arcs_.empty() ? 0.0f : arcs_.back(); }
    /// Metres along the route to where it passes nearest `p`. `segment` carries the
    /// segment found last time: the search keeps to it and later ones unless an earlier
    /// one is much nearer, so a road that doubles back does not throw the count back.
    float along(const Vec3& p, std::size_t& segment) const;
    /// Metres along the route to where it passes nearest `p`, searching it all.
    float along(const Vec3& p) const;
    /// The route's point `s` metres along it (its ends beyond them).
    Vec3 at(float s) const;
    /// The same, searching on from the point `hint` (carried from the last call; a hint
    /// past `s` is not used): places asked for in order are found in a step or two.
    Vec3 at(float s, std::size_t& hint) const;

private:
    float onSegment(std::size_t i, const Vec3& p, float& distanceSq) const;
    /// At most the square of the distance onSegment measures from `p` to segment `i`.
    float nearestSq(std::size_t i, const Vec3& p) const;

    struct Box {
        float loX, loZ, hiX, hiZ;
    };
    std::vector<Vec3> points_;
    std::vector<float> arcs_;  ///< metres from the start to each point
    std::vector<Box> boxes_;   ///< each segment's box on the ground
};

/// "240 m" under a kilometre (to 10 m), "1.2 km" from there on.
std::string distanceText(float metres);
/// The number `distanceText` shows for `metres`, as one key: equal keys, equal texts.
/// Cheap, so a display can build the text again only when the key moves.
long distanceShown(float metres);

}  // namespace hw
