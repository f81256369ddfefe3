#pragma once
// Whether two collider shapes overlap, for trigger pairs. A trigger only needs a yes or a
// no each step, so instead of Bullet's contact generation (GJK with a persistent contact
// manifold, or the box-box clipper) this answers with a closed-form test of the same
// geometry Bullet's own pair tests see:
// - box against box: the two boxes as they are (separating axes), touching counts as
//   overlapping;
// - a sphere or capsule against a box: the sphere's centre or the capsule's segment
//   within its radius plus the box's collision margin of the box shrunk by that margin
//   (Bullet rounds a box's edges by its margin);
// - round against round: the centres or segments within the sum of the radii.
// The convex pairs (anything with a capsule, and a sphere with a box) count contacts up
// to `kTouchGap` apart as touching, as the contact events always have.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace hw {

/// How far apart two convex shapes may be and still count as touching.
constexpr btScalar kTouchGap = btScalar(0.001);

/// Whether the shapes overlap. Boxes, spheres and capsules (about any axis) are
/// understood; any other shape counts as not overlapping.
bool shapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB);

/// The children of the compound `body` placed at `pose` that overlap the `trigger`
/// placed at `triggerPose`, as Bullet's compound pair test would find them: only children
/// whose bounds meet the trigger's are tested. Appended to `out` by child index.
void overlappingChildren(const btCompoundShape& body, const btTransform& pose, const btCollisionShape& trigger,
                         const btTransform& triggerPose, std::vector<int>& out);

/// The least distance between the segment `p0`..`p1` and the box of half extents `half`
/// centred at the origin along the axes (0 when they meet). Exact.
btScalar segmentBoxDistance(const btVector3& p0, const btVector3& p1, const btVector3& half);

/// The least distance between the segments `p0`..`p1` and `q0`..`q1`.
btScalar segmentSegmentDistance(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1);

}  // namespace hw
