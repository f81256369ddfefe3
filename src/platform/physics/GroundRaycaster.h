#pragma once
// The ray a vehicle wheel casts for the ground under it. It takes the nearest solid hit:
// not triggers (their filter group is passed in), not the vehicle's own chassis, not a
// body that takes no contact response. Boxes (the ground, roads, kerbs, buildings) are
// hit with an exact ray-box test, also as children of a compound; other shapes go
// through Bullet's own ray test. Bullet's
// general ray test treats a box as any convex shape and iterates towards the hit, which
// made the four wheel rays the largest cost of a vehicle's physics step.
//
// The ray does not walk the broadphase (whose trees also hold every trigger): it is
// handed the few objects a wheel can stand on (the scenery compound and the bodies) and
// looks at those whose broadphase bounds it crosses, the same ones the broadphase's ray
// walk would have visited. The scenery's children are found through its SceneryIndex.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace hw {

class GroundRaycaster final : public btVehicleRaycaster {
public:
    /// `solids`: the collision objects a wheel may hit, kept up to date by the caller.
    GroundRaycaster(const std::vector<btCollisionObject*>& solids, const btCollisionObject* self, int triggerGroup)
        : solids_(solids), self_(self), triggerGroup_(triggerGroup) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    const std::vector<btCollisionObject*>& solids_;
    const btCollisionObject* self_;
    int triggerGroup_;
};

/// Where the segment `from`..`to` first enters the box of half extents `half` placed at
/// `pose` (`inverse` is its inverse): the fraction along the segment and the world normal
/// of the face it enters. A segment that starts inside hits at fraction 0, on the face
/// nearest to its start. False when it misses.
bool raySegmentBox(const btVector3& from, const btVector3& to, const btTransform& pose, const btTransform& inverse,
                   const btVector3& half, btScalar& fraction, btVector3& normal);

}  // namespace hw
