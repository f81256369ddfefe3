#pragma once
// A level's route as the level designer authors it: under the level's root object a child
// "Route" (no components) whose children "P1", "P2", ... are points along the road in
// driving order, the last one inside the finish trigger. A point tagged "reverse" is
// reached backwards (parking manoeuvres): the vehicle stops where the direction changes.
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace hw {

class SceneObject;

struct RoutePoint {
    std::string name;  ///< "P1", "P2", ...
    Vec3 position;     ///< world position
    bool reverse = false;  ///< reached in reverse, from the point before
};

/// The tag of a route point reached in reverse.
inline constexpr const char* kReverseTag = "reverse";

using Route = std::vector<RoutePoint>;

/// The route under `levelRoot`. Points are ordered by their number, whatever their order
/// among the children. A missing "Route" child, no points, a child not named P<number>,
/// a number used twice or a gap in the numbering is an authoring fault: nullopt, and
/// `error` says which object and what is wrong.
std::optional<Route> readRoute(const SceneObject& levelRoot, std::string& error);

}  // namespace hw
