// A compound pair is skipped only where Bullet's own test could find nothing: never when
// a child of one has bounds meeting a child's of the other.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/physics/CompoundPairs.h"

using namespace hw;

namespace {

// Bullet's own test before it looks at a child pair: the pair's bounds in the world.
bool childBoundsMeet(const btCompoundShape& a, const btTransform& poseA, const btCompoundShape& b,
                     const btTransform& poseB) {
    for (int i = 0; i < a.getNumChildShapes(); ++i)
        for (int j = 0; j < b.getNumChildShapes(); ++j) {
            btVector3 lo0, hi0, lo1, hi1;
            a.getChildShape(i)->getAabb(poseA * a.getChildTransform(i), lo0, hi0);
            b.getChildShape(j)->getAabb(poseB * b.getChildTransform(j), lo1, hi1);
            if (TestAabbAgainstAabb2(lo0, hi0, lo1, hi1)) return true;
        }
    return false;
}

}  // namespace

TEST(CompoundPairs, ChildrenMayMeetWheneverTheirBoundsDoAndOnlyNearThat) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1, 1);
    // Levels lie kilometres from the origin, where a float's steps are half a millimetre.
    const btVector3 far(4800, 2, -3100);
    btVector3 around(0, 0, 0);
    auto pose = [&](float reach) {
        btVector3 axis(u(rng), u(rng), u(rng));
        if (axis.length2() < 1e-4f) axis = {0, 1, 0};
        return btTransform(btQuaternion(axis.normalized(), 3.1416f * u(rng)),
                           around + btVector3(reach * u(rng), reach * u(rng), reach * u(rng)));
    };
    // A scenery of scattered boxes at the identity, as the standing colliders are kept
    // (half near the origin, half far from it), and a body of a box and a sphere.
    btBoxShape block(btVector3(1, 0.5f, 2)), post(btVector3(0.2f, 1.5f, 0.2f));
    btSphereShape head(0.3f);
    btCompoundShape scenery, body;
    for (int i = 0; i < 80; ++i) {
        around = i < 40 ? btVector3(0, 0, 0) : far;
        scenery.addChildShape(pose(12), i % 2 ? &block : &post);
    }
    around = {0, 0, 0};
    body.addChildShape(pose(0.5f), &post);
    body.addChildShape(pose(0.5f), &head);
    const btTransform sceneryPose = btTransform::getIdentity();
    int met = 0, apart = 0, skipped = 0, bodiesApartSkipped = 0;
    for (int k = 0; k < 6000; ++k) {
        around = k % 2 ? far : btVector3(0, 0, 0);
        const btTransform bodyPose = pose(14);
        const bool boundsMeet = childBoundsMeet(body, bodyPose, scenery, sceneryPose);
        const bool mayMeet = compoundChildrenMayMeet(body, bodyPose, scenery, sceneryPose, 0);
        const bool seenFromTheBody = compoundChildrenMayMeet(scenery, sceneryPose, body, bodyPose, 0);
        EXPECT_TRUE(seenFromTheBody) << "pose " << k << ": a turned compound of many children";
        // Two bodies: a turned one of a few children is compared child by child.
        const btTransform other = pose(3);
        const bool bodiesMeet = childBoundsMeet(body, bodyPose, body, other);
        if (bodiesMeet) {
            EXPECT_TRUE(compoundChildrenMayMeet(body, bodyPose, body, other, 0)) << "pose " << k << ": two bodies";
        }
        bodiesApartSkipped += !bodiesMeet && !compoundChildrenMayMeet(body, bodyPose, body, other, 0);
        if (boundsMeet) {
            ++met;
            EXPECT_TRUE(mayMeet) << "pose " << k << ": skipped a pair whose children's bounds meet";
        } else {
            ++apart;
            skipped += !mayMeet;
        }
    }
    EXPECT_GT(met, 100);
    EXPECT_GT(skipped, apart * 9 / 10) << "most pairs apart are skipped";
    EXPECT_GT(bodiesApartSkipped, 1000) << "two bodies apart are skipped";
    // A moved compound is looked up where it stands, a turned one child by child.
    btCompoundShape one;
    one.addChildShape(btTransform::getIdentity(), &block);
    const btTransform moved(btQuaternion::getIdentity(), btVector3(30, 0, -20));
    const btTransform turned(btQuaternion(btVector3(0, 1, 0), 0.7f), moved.getOrigin());
    auto near = [&](float z) { return btTransform(btQuaternion::getIdentity(), moved * btVector3(0, 0, z)); };
    EXPECT_TRUE(compoundChildrenMayMeet(body, near(2.2f), one, moved, 0));
    EXPECT_FALSE(compoundChildrenMayMeet(body, near(6), one, moved, 0));
    EXPECT_FALSE(compoundChildrenMayMeet(body, near(-30), one, btTransform::getIdentity(), 0));
    EXPECT_TRUE(compoundChildrenMayMeet(body, near(2.2f), one, turned, 0));
    EXPECT_FALSE(compoundChildrenMayMeet(body, near(6), one, turned, 0));
}

TEST(CompoundPairs, ContactsKeptFromBeforeAreLetGoWhenTheBodyLeaves) {
    CollisionConfiguration config{btDefaultCollisionConstructionInfo()};
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btBoxShape ground(btVector3(20, 0.5f, 20)), crate(btVector3(0.5f, 0.5f, 0.5f));
    btCompoundShape scenery, body;
    scenery.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)), &ground);
    body.addChildShape(btTransform::getIdentity(), &crate);
    btCollisionObject standing, moving;
    standing.setCollisionShape(&scenery);
    moving.setCollisionShape(&body);
    world.addCollisionObject(&standing);
    world.addCollisionObject(&moving);
    auto contacts = [&](float height) {
        moving.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, height, 0)));
        world.updateAabbs();
        world.performDiscreteCollisionDetection();
        int n = 0;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) n += dispatcher.getManifoldByIndexInternal(m)->getNumContacts();
        return n;
    };
    EXPECT_GT(contacts(0.49f), 0) << "resting on the ground";
    // Lifted a little: the bounds no longer meet, but the pair is still known to the
    // broadphase; the kept contacts must go.
    EXPECT_EQ(contacts(0.6f), 0) << "lifted off the ground";
    EXPECT_GT(contacts(0.49f), 0) << "set down again";
}
