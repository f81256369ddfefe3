#pragma once
// The waypoint container of a walking path: the waypoints in path order. Path walkers
// (BezierMover) keep the segments they built only while the waypoints they came from have
// not moved, so a moved waypoint bends the path at the walker's next step; several walkers
// may share one container.
#include <vector>

#include "platform/Component.h"

namespace hw {

class SceneObject;

class AIWayPoints : public Behaviour {
public:
    /// The waypoints in path order (created empty; set by the scene author).
    std::vector<SceneObject*> waypoints;
    /// When true the order of `waypoints` is reversed once, when the scene starts.
    bool check = false;

    void start() override;
};

}  // namespace hw
