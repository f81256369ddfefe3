/*
 * Two of these passes walk `moving`, so a body missing from that list gets neither fresh bounds
 * nor saved kinematic state from them; the third scans Bullet's own body list.
 */
#include "platform/physics/StepWorld.h"

namespace hw {

void StepWorld::updateAabbs() {
    for (btCollisionObject* o : moving)
        if (o->isActive()) updateSingleAabb(o);
}

void StepWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* o : moving)
        if (btRigidBody* b = btRigidBody::upcast(o); b && b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING)
            b->saveKinematicState(timeStep);
}

void StepWorld::createPredictiveContacts(btScalar timeStep) {
    const bool sweeps = getDispatchInfo().m_useContinuous;
    // One body with a threshold sends all of them through Bullet's full pass.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (sweeps && m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
    // Without this, contacts predicted in an earlier step would linger after the last threshold is
    // cleared.
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
}

}  // namespace hw
