#pragma once
// The Bullet world as the game steps it: Bullet's own step, with the per-step passes
// that would look at everything looking only at what can change.
// - Bounding boxes are refreshed only for what moves by itself: the bodies. Bullet's own
//   pass refreshes every object each substep, and a refreshed static object leaves the
//   broadphase's tree of standing objects; so a level's cost grew with every building
//   placed. Static colliders and triggers get theirs when they are placed or moved.
// - Kinematic state is saved for the kinematic bodies among those, not looked for among
//   every collision object.
// - Bullet works out every body's next pose once more each substep only to see whether
//   it moves further than its sweep threshold (continuous collision); while no body has
//   one, all that pass leaves behind is each body's hit fraction set back to 1.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace hw {

class StepWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    /// The bodies (dynamic and kinematic), kept by the owner of the world.
    std::vector<btCollisionObject*> moving;

    void updateAabbs() override;
    void saveKinematicState(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace hw
