#include "platform/physics/GroundRaycaster.h"

#include "platform/physics/RayBounds.h"
#include "platform/physics/SceneryIndex.h"

namespace hw {

bool raySegmentBox(const btVector3& from, const btVector3& to, const btTransform& pose, const btTransform& inv,
                   const btVector3& half, btScalar& fraction, btVector3& normal) {
    const btVector3 a = inv(from);
    const btVector3 d = inv(to) - a;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < btScalar(1e-12)) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;  // parallel to the slab, outside it
            continue;
        }
        btScalar t1 = (-half[i] - a[i]) / d[i], t2 = (half[i] - a[i]) / d[i];
        btScalar s = -1;  // entering through the face on the negative side
        if (t1 > t2) {
            btSwap(t1, t2);
            s = 1;
        }
        if (t1 > enter) {
            enter = t1;
            axis = i;
            side = s;
        }
        if (t2 < leave) leave = t2;
        if (enter > leave) return false;
    }
    if (axis < 0) {  // starts inside (or on the surface): the nearest face
        btScalar best = BT_LARGE_FLOAT;
        for (int i = 0; i < 3; ++i) {
            if (half[i] - a[i] < best) best = half[i] - a[i], axis = i, side = 1;
            if (a[i] + half[i] < best) best = a[i] + half[i], axis = i, side = -1;
        }
    }
    btVector3 local(0, 0, 0);
    local[axis] = side;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

namespace {

// Visits the objects whose bounds the ray crosses (a compound's children through its
// tree, or the scenery's through its index) and keeps the nearest hit.
struct NearestHit {
    NearestHit(const btVector3& from, const btVector3& to, const btCollisionObject* self, int triggerGroup)
        : from(from), to(to), self(self), triggerGroup(triggerGroup), bounds(from, to) {}

    bool process(const btBroadphaseProxy* proxy) {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == self || (proxy->m_collisionFilterGroup & triggerGroup)) return true;
        // The filter of a default ray: it meets whatever accepts the default group.
        if (!(proxy->m_collisionFilterMask & btBroadphaseProxy::DefaultFilter)) return true;
        const btCollisionShape* shape = obj->getCollisionShape();
        const btTransform& pose = obj->getWorldTransform();
        if (!shape->isCompound()) {
            test(obj, shape, pose);
            return true;
        }
        // A compound (a body's colliders, or the standing scenery): the children whose
        // bounds the ray crosses, found through the compound's own tree.
        auto* compound = static_cast<const btCompoundShape*>(shape);
        auto child = [&](int i) { test(obj, compound->getChildShape(i), pose * compound->getChildTransform(i)); };
        if (const SceneryIndex* index = SceneryIndex::of(*compound)) {
            // The standing scenery: the same children in the same order with the same
            // poses, found cheaper.
            for (const SceneryIndex::Placed* c : index->childrenOnRay(pose, from, to))
                test(obj, compound->getChildShape(c->child), c->pose, &c->inverse);
        } else if (const btDbvt* tree = compound->getDynamicAabbTree(); tree && tree->m_root) {
            struct Leaves : btDbvt::ICollide {
                decltype(child)& visit;
                explicit Leaves(decltype(child)& v) : visit(v) {}
                void Process(const btDbvtNode* leaf) override { visit(leaf->dataAsInt); }
            } leaves(child);
            const btTransform inv = pose.inverse();
            btDbvt::rayTest(tree->m_root, inv(from), inv(to), leaves);
        } else {
            for (int i = 0; i < compound->getNumChildShapes(); ++i) child(i);
        }
        return true;
    }

    // One convex shape at `pose` (whose inverse may be known): boxes exactly, others
    // through Bullet's ray test.
    void test(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& pose,
              const btTransform* inverse = nullptr) {
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btScalar f;
            btVector3 n;
            const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            if (raySegmentBox(from, to, pose, inverse ? *inverse : pose.inverse(), half, f, n) && f < fraction) {
                fraction = f;
                normal = n;
                hit = obj;
            }
            return;
        }
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_closestHitFraction = fraction;
        btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
        a.setOrigin(from);
        b.setOrigin(to);
        btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(obj), shape, pose, cb);
        if (cb.hasHit() && cb.m_closestHitFraction < fraction) {
            fraction = cb.m_closestHitFraction;
            normal = cb.m_hitNormalWorld;
            hit = obj;
        }
    }

    // Whether the ray crosses the bounds the broadphase holds for `obj` (its tree leaf):
    // the test the broadphase's own ray walk makes before it visits an object.
    bool crossesBounds(const btCollisionObject* obj) const {
        const auto* proxy = static_cast<const btDbvtProxy*>(obj->getBroadphaseHandle());
        if (!proxy) return false;
        if (!proxy->leaf) return true;
        return bounds.crosses(proxy->leaf->volume);
    }

    btVector3 from, to;
    const btCollisionObject* self;
    int triggerGroup;
    RayBounds bounds;
    const btCollisionObject* hit = nullptr;
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
};

}  // namespace

void* GroundRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    NearestHit nearest(from, to, self_, triggerGroup_);
    for (const btCollisionObject* obj : solids_)
        if (obj != self_ && nearest.crossesBounds(obj)) nearest.process(obj->getBroadphaseHandle());
    if (!nearest.hit) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(nearest.hit);
    if (body && !body->hasContactResponse()) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, nearest.fraction);
    result.m_hitNormalInWorld = nearest.normal.normalized();
    result.m_distFraction = nearest.fraction;
    return const_cast<btCollisionObject*>(nearest.hit);
}

}  // namespace hw
