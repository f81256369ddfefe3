#pragma once
// Bullet's collision set-up with one change: a pair of compounds (a body against the
// standing scenery, or two bodies) is first looked at cheaply. Bullet's compound-compound
// test walks both shapes' trees against each other every step, which for each traffic
// car and walker against the whole scenery cost about as much as everything else they
// do in physics. When no child of one compound has bounds that meet a child's of the
// other, and the pair holds no child contacts from before, Bullet's test would find
// nothing and change nothing, so it is skipped; otherwise it runs as it always did.
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace hw {

class CompoundPairAlgorithm final : public btCompoundCompoundCollisionAlgorithm {
public:
    using btCompoundCompoundCollisionAlgorithm::btCompoundCompoundCollisionAlgorithm;
    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;

    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btManifoldArray manifolds_;
};

/// Bullet's default configuration with compound pairs going through CompoundPairAlgorithm.
class CollisionConfiguration final : public btDefaultCollisionConfiguration {
public:
    /// Bullet's pools with room for CompoundPairAlgorithm (it is larger than Bullet's own).
    explicit CollisionConfiguration(const btDefaultCollisionConstructionInfo& info);
    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0, int proxyType1) override;

private:
    CompoundPairAlgorithm::CreateFunc compoundPairs_;
};

/// Whether any child of `a` (placed at `poseA`) has bounds meeting those of a child of
/// `b` (placed at `poseB`), each grown by `margin`. Errs only towards yes; always yes for
/// a turned `b` with many children (its tree holds their bounds in its own frame only).
bool compoundChildrenMayMeet(const btCompoundShape& a, const btTransform& poseA, const btCompoundShape& b,
                             const btTransform& poseB, btScalar margin);

}  // namespace hw
