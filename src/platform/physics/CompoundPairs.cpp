#include "platform/physics/CompoundPairs.h"

#include <algorithm>
#include <new>

#include "platform/physics/SceneryIndex.h"

namespace hw {

namespace {

// How much the bounds of a child are grown before they are compared: worked out another
// way than Bullet's own (and moved into the other compound's frame), rounding must never
// make them smaller than the bounds Bullet compares in the world. A millimetre, and some
// eight float steps of the coordinates (levels lie kilometres from the origin).
constexpr btScalar kRoundingAllowance = btScalar(1e-3);
constexpr btScalar kRoundingPerMetre = btScalar(1e-6);

btVector3 allowance(const btVector3& lo, const btVector3& hi, btScalar margin) {
    const btVector3 a = lo.absolute(), b = hi.absolute();
    const btScalar far = std::max({a.x(), a.y(), a.z(), b.x(), b.y(), b.z()});
    const btScalar g = margin + kRoundingAllowance + kRoundingPerMetre * far;
    return {g, g, g};
}
// Up to this many child pairs, two bodies are compared pair by pair.
constexpr int kPairByPair = 64;

}  // namespace

bool compoundChildrenMayMeet(const btCompoundShape& a, const btTransform& poseA, const btCompoundShape& b,
                             const btTransform& poseB, btScalar margin) {
    // Bullet compares each child pair's bounds in the world. The tree of `b` holds its
    // children's bounds in its own frame, which is the world's moved, when `b` is not
    // turned (the standing scenery); a turned one cannot be looked up that way, so the
    // children of two bodies (a few each) are compared pair by pair.
    const btDbvt* tree = b.getDynamicAabbTree();
    if (!(poseB.getBasis() == btMatrix3x3::getIdentity())) {
        if (a.getNumChildShapes() * b.getNumChildShapes() > kPairByPair) return true;
        for (int i = 0; i < a.getNumChildShapes(); ++i) {
            btVector3 lo0, hi0;
            a.getChildShape(i)->getAabb(poseA * a.getChildTransform(i), lo0, hi0);
            const btVector3 g = allowance(lo0, hi0, margin);
            for (int j = 0; j < b.getNumChildShapes(); ++j) {
                btVector3 lo1, hi1;
                b.getChildShape(j)->getAabb(poseB * b.getChildTransform(j), lo1, hi1);
                if (TestAabbAgainstAabb2(lo0 - g, hi0 + g, lo1, hi1)) return true;
            }
        }
        return false;
    }
    if (!tree) return true;
    if (!tree->m_root) return false;  // no children
    // The bounds of all of `a` first (they hold each child's), then child by child; the
    // allowance of the whole serves each child.
    btVector3 lo, hi;
    a.getAabb(poseA, lo, hi);
    const btVector3 g = allowance(lo, hi, margin);
    const SceneryIndex* index = SceneryIndex::of(b);  // the same children's bounds, found cheaper
    auto meets = [&](const btVector3& min, const btVector3& max) {
        const btVector3 shift = poseB.getOrigin();
        const btDbvtVolume volume = btDbvtVolume::FromMM(min - shift - g, max - shift + g);
        return index ? index->anyChildMeets(volume) : anyLeafMeets(tree->m_root, volume);
    };
    if (!meets(lo, hi)) return false;
    if (a.getNumChildShapes() == 1) return true;
    // Each child's bounds in `a`'s frame (its tree holds them) turned into the world:
    // they hold the child's own bounds there.
    const btCompoundShapeChild* children = const_cast<btCompoundShape&>(a).getChildList();  // no const form
    for (int i = 0; i < a.getNumChildShapes(); ++i) {
        if (children[i].m_node) {
            const btDbvtVolume& local = children[i].m_node->volume;
            btTransformAabb(local.Mins(), local.Maxs(), 0, poseA, lo, hi);
        } else {
            a.getChildShape(i)->getAabb(poseA * a.getChildTransform(i), lo, hi);
        }
        if (meets(lo, hi)) return true;
    }
    return false;
}

void CompoundPairAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                             btManifoldResult* result) {
    const auto* a = static_cast<const btCompoundShape*>(body0->getCollisionShape());
    const auto* b = static_cast<const btCompoundShape*>(body1->getCollisionShape());
    if (a->getDynamicAabbTree() && b->getDynamicAabbTree()) {
        // Every child pair Bullet keeps has its own contact manifold: none means none kept.
        manifolds_.resize(0);
        getAllContactManifolds(manifolds_);
        if (manifolds_.size() == 0) {
            // The children of the one looked up in the other's tree: the standing scenery
            // (never turned) is the tree.
            const btScalar margin = result->m_closestPointDistanceThreshold;
            const btTransform& poseA = body0->getWorldTransform();
            const btTransform& poseB = body1->getWorldTransform();
            // When both are unturned (a body standing square), the scenery (or the larger)
            // is the tree: looking each of its children up in a body's tree would cost as
            // much as the scenery is large.
            const bool unturnedA = poseA.getBasis() == btMatrix3x3::getIdentity();
            const bool unturnedB = poseB.getBasis() == btMatrix3x3::getIdentity();
            bool treeIsB = unturnedB;
            if (unturnedA && unturnedB)
                treeIsB = SceneryIndex::of(*a) || SceneryIndex::of(*b)
                              ? SceneryIndex::of(*b) != nullptr
                              : b->getNumChildShapes() >= a->getNumChildShapes();
            const bool mayMeet = treeIsB ? compoundChildrenMayMeet(*a, poseA, *b, poseB, margin)
                                         : compoundChildrenMayMeet(*b, poseB, *a, poseA, margin);
            if (!mayMeet) return;
        }
    }
    btCompoundCompoundCollisionAlgorithm::processCollision(body0, body1, info, result);
}

btCollisionAlgorithm* CompoundPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CompoundPairAlgorithm));
    return new (mem) CompoundPairAlgorithm(ci, body0, body1, false);
}

namespace {
btDefaultCollisionConstructionInfo withRoomForCompoundPairs(btDefaultCollisionConstructionInfo info) {
    info.m_customCollisionAlgorithmMaxElementSize =
        std::max(info.m_customCollisionAlgorithmMaxElementSize, static_cast<int>(sizeof(CompoundPairAlgorithm)));
    return info;
}
}  // namespace

CollisionConfiguration::CollisionConfiguration(const btDefaultCollisionConstructionInfo& info)
    : btDefaultCollisionConfiguration(withRoomForCompoundPairs(info)) {}

btCollisionAlgorithmCreateFunc* CollisionConfiguration::getCollisionAlgorithmCreateFunc(int proxyType0,
                                                                                       int proxyType1) {
    if (proxyType0 == COMPOUND_SHAPE_PROXYTYPE && proxyType1 == COMPOUND_SHAPE_PROXYTYPE) return &compoundPairs_;
    return btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(proxyType0, proxyType1);
}

}  // namespace hw
