#pragma once
// Runs its object from waypoint to waypoint on its rigid body, with no driving logic:
// every frame the body's velocity points straight at the waypoint being approached (in
// three dimensions) at `Speed`, and the object looks at it. Within 5 units a waypoint
// counts as reached and the next one is taken in that frame, the velocity left as it was
// (so waypoints closer than that to each other are passed one a frame). After the last
// one it starts again at the first with `doPatrol`, else it stops there.
#include <vector>

#include "platform/Component.h"
#include "platform/KeptComponent.h"
#include "platform/Math.h"

namespace hw {

class SceneObject;
class RigidBody;

class CharacterWaypoint : public Behaviour {
public:
    std::vector<SceneObject*> waypooints;
    float Speed = 3.0f;
    int curwayPoint = 0;
    Vec3 Target{};
    Vec3 MoveDirection{};
    Vec3 Velocity{};
    bool doPatrol = true;

    /// A waypoint nearer than this counts as reached.
    static constexpr float kReach = 5.0f;

    void update() override;

private:
    KeptComponent<RigidBody> body_;
    // The last look worked out: a runner standing still (stopped, or at its last
    // waypoint) keeps the same line of sight, so its rotation is not worked out again.
    Vec3 lookedAlong_{};
    Quat looked_{};
    bool hasLooked_ = false;
};

}  // namespace hw
