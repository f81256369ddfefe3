#include "missions/AIWayPoints.h"

#include <algorithm>

#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace hw {

// Every start runs before the first frame's updates, so no walker has moved yet.
void AIWayPoints::start() {
    if (check) std::reverse(waypoints.begin(), waypoints.end());
}

HW_REGISTER(AIWayPoints, "AIWayPoints") {
    c.field("waypoints", &AIWayPoints::waypoints).field("check", &AIWayPoints::check);
}

}  // namespace hw
