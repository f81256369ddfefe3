#pragma once
// A ray's test against bounding boxes, set up and answered as Bullet's own ray walks
// answer it (btDbvt::rayTest, the broadphase's ray test), so a ray crosses the same
// boxes here as there. Boxes well clear of the box around the segment are turned down
// first with a few comparisons: the slab test could not say yes to them, since that
// would need the rounding of a few float operations to reach across a millimetre plus
// a thousandth of the ray's length.
#include <btBulletDynamicsCommon.h>

namespace hw {

struct RayBounds {
    RayBounds(const btVector3& from, const btVector3& to) : from(from) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        for (int i = 0; i < 3; ++i) signs[i] = inverse[i] < btScalar(0);
        lambdaMax = dir.dot(to - from);
        const btScalar clear = btScalar(1e-3) + btScalar(1e-3) * btFabs(lambdaMax);
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        reach = btDbvtVolume::FromMM(lo - btVector3(clear, clear, clear), hi + btVector3(clear, clear, clear));
    }

    /// Whether the ray crosses `box`.
    bool crosses(const btDbvtVolume& box) const { return Intersect(reach, box) && crossesMeeting(box); }

    /// Whether the ray crosses `box`, which is known to meet `reach`.
    bool crossesMeeting(const btDbvtVolume& box) const {
        const btVector3 bounds[2] = {box.Mins(), box.Maxs()};
        btScalar tmin = 1;
        return btRayAabb2(from, inverse, signs, bounds, tmin, 0, lambdaMax);
    }

    btVector3 from, inverse;
    unsigned int signs[3];
    btScalar lambdaMax;
    btDbvtVolume reach;  // the segment's box, grown by the clearance
};

}  // namespace hw
