#include "platform/physics/TriggerOverlap.h"

#include <algorithm>
#include <array>

namespace hw {

namespace {

// A sphere or a capsule: a segment (a point for a sphere) grown by a radius, in world space.
struct Round {
    btVector3 p0, p1;
    btScalar radius;
    bool sphere;
};

bool roundOf(const btCollisionShape& s, const btTransform& pose, Round& out) {
    if (s.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        out = {pose.getOrigin(), pose.getOrigin(), static_cast<const btSphereShape&>(s).getRadius(), true};
        return true;
    }
    if (s.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& c = static_cast<const btCapsuleShape&>(s);
        btVector3 axis(0, 0, 0);
        axis[c.getUpAxis()] = c.getHalfHeight();
        out = {pose(axis), pose(-axis), c.getRadius(), false};
        return true;
    }
    return false;
}

btScalar pointSegmentDistance(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 d = b - a;
    const btScalar len2 = d.length2();
    btScalar t = len2 > 0 ? (p - a).dot(d) / len2 : 0;
    t = btClamped(t, btScalar(0), btScalar(1));
    return (p - (a + d * t)).length();
}

// Separating axes of two boxes (the face normals of each and the nine edge crossings).
// The edge crossings use the extents slightly widened, so that nearly parallel edges,
// whose crossing is close to zero length, never separate boxes that meet.
bool boxesOverlap(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB) {
    const btVector3 A = a.getHalfExtentsWithMargin(), B = b.getHalfExtentsWithMargin();
    const btMatrix3x3 R = poseA.getBasis().transposeTimes(poseB.getBasis());
    const btVector3 pp = poseA.getBasis().transpose() * (poseB.getOrigin() - poseA.getOrigin());
    btScalar Q[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) Q[i][j] = btFabs(R[i][j]);
    for (int i = 0; i < 3; ++i)
        if (btFabs(pp[i]) - (A[i] + B[0] * Q[i][0] + B[1] * Q[i][1] + B[2] * Q[i][2]) > 0) return false;
    for (int j = 0; j < 3; ++j) {
        const btScalar along = R[0][j] * pp[0] + R[1][j] * pp[1] + R[2][j] * pp[2];
        if (btFabs(along) - (A[0] * Q[0][j] + A[1] * Q[1][j] + A[2] * Q[2][j] + B[j]) > 0) return false;
    }
    for (auto& row : Q)
        for (btScalar& q : row) q += btScalar(1e-5);
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar along = pp[i2] * R[i1][j] - pp[i1] * R[i2][j];
            const btScalar reach = A[i1] * Q[i2][j] + A[i2] * Q[i1][j] + B[j1] * Q[i][j2] + B[j2] * Q[i][j1];
            if (btFabs(along) - reach > SIMD_EPSILON) return false;
        }
    }
    return true;
}

bool roundOverlapsBox(const Round& r, const btBoxShape& box, const btTransform& pose) {
    const btTransform inv = pose.inverse();
    const btScalar gap = segmentBoxDistance(inv(r.p0), inv(r.p1), box.getHalfExtentsWithoutMargin());
    return gap - (r.radius + box.getMargin()) <= kTouchGap;
}

bool roundsOverlap(const Round& a, const Round& b) {
    if (a.sphere && b.sphere)  // as Bullet's sphere pair: only a real overlap
        return (b.p0 - a.p0).length() - (a.radius + b.radius) <= 0;
    btScalar gap = a.sphere   ? pointSegmentDistance(a.p0, b.p0, b.p1)
                   : b.sphere ? pointSegmentDistance(b.p0, a.p0, a.p1)
                              : segmentSegmentDistance(a.p0, a.p1, b.p0, b.p1);
    return gap - (a.radius + b.radius) <= kTouchGap;
}

}  // namespace

btScalar segmentBoxDistance(const btVector3& p0, const btVector3& p1, const btVector3& half) {
    // The squared distance along the segment is a sum of per-axis quadratics, each zero
    // while the point is within the box's slab on that axis: piecewise quadratic between
    // the slab crossings, convex. Minimise it on each piece.
    const btVector3 d = p1 - p0;
    std::array<btScalar, 8> cuts{};
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (btScalar side : {-half[i], half[i]}) {
            const btScalar t = (side - p0[i]) / d[i];
            if (!(t > 0 && t < 1)) continue;
            int k = n++;  // kept in order as they come (at most eight)
            for (; k > 1 && cuts[k - 1] > t; --k) cuts[k] = cuts[k - 1];
            cuts[k] = t;
        }
    }
    cuts[n++] = 1;
    auto gap2 = [&](btScalar t) {
        const btVector3 q = p0 + d * t;
        btScalar s = 0;
        for (int i = 0; i < 3; ++i) {
            const btScalar out = q[i] > half[i] ? q[i] - half[i] : q[i] < -half[i] ? -half[i] - q[i] : 0;
            s += out * out;
        }
        return s;
    };
    btScalar best = std::min(gap2(0), gap2(1));
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar lo = cuts[k], hi = cuts[k + 1];
        if (hi <= lo) continue;
        const btVector3 mid = p0 + d * ((lo + hi) / 2);
        btScalar a2 = 0, a1 = 0;  // the piece's quadratic: a2 t^2 + a1 t + ...
        for (int i = 0; i < 3; ++i) {
            if (mid[i] <= half[i] && mid[i] >= -half[i]) continue;
            const btScalar face = mid[i] > half[i] ? half[i] : -half[i];
            a2 += d[i] * d[i];
            a1 += 2 * d[i] * (p0[i] - face);
        }
        const btScalar t = a2 > 0 ? btClamped(-a1 / (2 * a2), lo, hi) : lo;
        best = std::min(best, gap2(t));
    }
    return btSqrt(best);
}

btScalar segmentSegmentDistance(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
    // The closest points of two segments: clamp the lines' closest parameters to the
    // segments, the second again after the first was clamped.
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) return r.length();
    if (a <= SIMD_EPSILON) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= SIMD_EPSILON) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            s = denom > 0 ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length();
}

bool shapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
    const bool boxA = a.getShapeType() == BOX_SHAPE_PROXYTYPE, boxB = b.getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (boxA && boxB)
        return boxesOverlap(static_cast<const btBoxShape&>(a), poseA, static_cast<const btBoxShape&>(b), poseB);
    Round ra, rb;
    if (boxA) return roundOf(b, poseB, rb) && roundOverlapsBox(rb, static_cast<const btBoxShape&>(a), poseA);
    if (boxB) return roundOf(a, poseA, ra) && roundOverlapsBox(ra, static_cast<const btBoxShape&>(b), poseB);
    return roundOf(a, poseA, ra) && roundOf(b, poseB, rb) && roundsOverlap(ra, rb);
}

void overlappingChildren(const btCompoundShape& body, const btTransform& pose, const btCollisionShape& trigger,
                         const btTransform& triggerPose, std::vector<int>& out) {
    // The bounds a child must share with the trigger before its shape is tested: those of
    // the trigger seen from the body against the child's there, then both in the world.
    btVector3 localMin, localMax, worldMin, worldMax;
    trigger.getAabb(pose.inverse() * triggerPose, localMin, localMax);
    trigger.getAabb(triggerPose, worldMin, worldMax);
    // A child's bounds in the body are its leaf in the body's tree (made by the same
    // getAabb when the child was placed), where the body keeps one.
    const btCompoundShapeChild* children = const_cast<btCompoundShape&>(body).getChildList();  // no const form
    for (int i = 0; i < body.getNumChildShapes(); ++i) {
        const btCollisionShape& child = *body.getChildShape(i);
        btVector3 childMin, childMax;
        if (const btDbvtNode* leaf = children[i].m_node) {
            childMin = leaf->volume.Mins();
            childMax = leaf->volume.Maxs();
        } else {
            child.getAabb(body.getChildTransform(i), childMin, childMax);
        }
        if (!TestAabbAgainstAabb2(childMin, childMax, localMin, localMax)) continue;
        const btTransform childPose = pose * body.getChildTransform(i);
        child.getAabb(childPose, childMin, childMax);
        if (!TestAabbAgainstAabb2(childMin, childMax, worldMin, worldMax)) continue;
        if (shapesOverlap(child, childPose, trigger, triggerPose)) out.push_back(i);
    }
}

}  // namespace hw
