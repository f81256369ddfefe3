// The game's Bullet world leaves out passes that would change nothing (the sweep pass
// while no body asks for sweeping, bounds of what does not move): its bodies move to the
// bit as in Bullet's own world, with sweeping and without.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/physics/StepWorld.h"

using namespace hw;

namespace {

// A ground, a thin wall across x = 10, and bodies; each step the bodies' states.
struct Yard {
    // In the game's world, or in Bullet's own, refreshing the bounds of every awake object.
    Yard(bool ours, btScalar sweepThreshold) {
        if (ours) {
            game = new StepWorld(&dispatcher, &broadphase, &solver, &config);
            world.reset(game);
        } else {
            world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
            world->setForceUpdateAllAabbs(false);
        }
        world->setGravity({0, -9.81f, 0});
        standing(ground, {0, -0.5f, 0});
        standing(wall, {10, 2, 0});
        // A crate dropped turning, a ball rolling, a crate sliding, a fast ball at the wall.
        body(crate, 800, {0, 3, 0}, {0, 0, 0}, {0.3f, 1, 0.2f});
        body(ball, 5, {-5, 0.3f, 2}, {3, 0, 0}, {0, 0, 0});
        body(crate, 800, {-5, 0.5f, -2}, {6, 0, 1}, {0, 2, 0});
        body(pellet, 0.1f, {4.3f, 1, 0}, {250, 0, 0}, {0, 0, 0});
        for (auto& b : bodies) {
            b->setCcdMotionThreshold(sweepThreshold);
            b->setCcdSweptSphereRadius(sweepThreshold > 0 ? 0.05f : 0);
        }
    }
    void standing(btCollisionShape& shape, const btVector3& at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setActivationState(ISLAND_SLEEPING);  // Bullet's own world then leaves its bounds alone too
        world->addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }
    void body(btCollisionShape& shape, btScalar mass, const btVector3& at, const btVector3& velocity,
              const btVector3& spin) {
        btVector3 inertia;
        shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        auto b = std::make_unique<btRigidBody>(info);
        b->setLinearVelocity(velocity);
        b->setAngularVelocity(spin);
        b->setActivationState(DISABLE_DEACTIVATION);
        world->addRigidBody(b.get());
        if (game) game->moving.push_back(b.get());
        bodies.push_back(std::move(b));
    }
    // Every body's pose, velocities and hit fraction after one step, as raw bytes.
    std::vector<unsigned char> step() {
        world->stepSimulation(0.02f, 0);
        std::vector<unsigned char> state;
        auto keep = [&](const void* p, std::size_t n) {
            const auto* c = static_cast<const unsigned char*>(p);
            state.insert(state.end(), c, c + n);
        };
        for (auto& b : bodies) {
            const btTransform& t = b->getWorldTransform();
            const btScalar hit = b->getHitFraction();
            keep(&t.getOrigin(), 12);
            for (int r = 0; r < 3; ++r) keep(&t.getBasis()[r], 12);
            keep(&b->getLinearVelocity(), 12);
            keep(&b->getAngularVelocity(), 12);
            keep(&hit, sizeof hit);
        }
        return state;
    }
    btScalar pelletX() const { return bodies.back()->getWorldTransform().getOrigin().x(); }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btBoxShape ground{btVector3(50, 0.5f, 50)}, wall{btVector3(0.05f, 2, 5)}, crate{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape ball{0.3f}, pellet{0.05f};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    StepWorld* game = nullptr;
    std::unique_ptr<btDiscreteDynamicsWorld> world;  // last: gone before what it holds
};

}  // namespace

TEST(StepWorld, StepsToTheBitAsBulletsOwnWorld) {
    for (btScalar threshold : {btScalar(0), btScalar(0.01f)}) {
        Yard game(true, threshold), bullets(false, threshold);
        for (int i = 0; i < 150; ++i) ASSERT_EQ(game.step(), bullets.step()) << "sweep " << threshold << ", step " << i;
        if (threshold > 0)
            EXPECT_LT(game.pelletX(), 10) << "the swept ball stops at the wall";
        else
            EXPECT_GT(game.pelletX(), 10) << "the ball not swept passes through the wall";
    }
}
