// The overlap test trigger pairs get instead of Bullet's contact generation must give the
// answer Bullet's own pair tests give (a contact no more than the touch gap apart), so that
// triggers fire on the same step as they always did.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/TriggerOverlap.h"

using namespace hw;

namespace {

// Compares the trigger overlap functions with Bullet's own collision pass, used here as the
// reference answer. Random poses run over ordered pairs of convex shapes look for disagreement,
// and hand-made cases pin down contacts that sit close to the limit. Further tests check that a
// compound body reports the right child indices, and that the segment distance functions match
// values worked out by hand. Shapes are held by the tests and lent to Bullet by pointer, so they
// must outlive the compounds and collision objects that use them.
struct Shape {
    const char* name;
    std::unique_ptr<btCollisionShape> shape;
};

// Box sizes are half extents, while a capsule's second number leaves out its round ends: radius
// 0.4 and height 1.1 make a capsule 1.9 long. The list is filled with push_back because an
// initializer list would have to copy the unique_ptrs.
std::vector<Shape> shapes() {
    std::vector<Shape> s;
    s.push_back({"box", std::make_unique<btBoxShape>(btVector3(1.2f, 1, 0.6f))});
    s.push_back({"post", std::make_unique<btBoxShape>(btVector3(0.3f, 0.9f, 0.3f))});
    s.push_back({"sphere", std::make_unique<btSphereShape>(0.5f)});
    s.push_back({"capsule", std::make_unique<btCapsuleShape>(0.4f, 1.1f)});
    s.push_back({"capsule on x", std::make_unique<btCapsuleShapeX>(0.3f, 0.8f)});
    return s;
}

// Whether Bullet's collision pass leaves a contact point within the touch gap between a
// body (a compound holding `child` at `childPose`) and `other`, on a fresh pair.
bool bulletTouches(btCollisionWorld& world, btCollisionShape& child, const btTransform& childPose,
                   const btTransform& bodyPose, btCollisionShape& other, const btTransform& otherPose) {
    btCompoundShape body;
    body.addChildShape(childPose, &child);
    btCollisionObject a, b;
    a.setCollisionShape(&body);
    b.setCollisionShape(&other);
    a.setWorldTransform(bodyPose);
    b.setWorldTransform(otherPose);
    world.addCollisionObject(&a);
    world.addCollisionObject(&b);
    // Refreshes the bounds, finds the overlapping pairs and runs their contact generation, so a
    // pair whose bounds are apart never gets a contact point.
    world.performDiscreteCollisionDetection();
    bool touches = false;
    btDispatcher& d = *world.getDispatcher();
    // The world holds just these two objects during the call, so each manifold found here belongs
    // to this pair.
    for (int m = 0; m < d.getNumManifolds(); ++m) {
        const btPersistentManifold& mf = *d.getManifoldByIndexInternal(m);
        // A manifold may keep points that are still slightly apart. The distance is negative when
        // the shapes penetrate and positive across a gap, so a point counts only up to the touch
        // gap.
        for (int c = 0; c < mf.getNumContacts(); ++c) touches |= mf.getContactPoint(c).getDistance() <= kTouchGap;
    }
    // The world keeps raw pointers to these stack objects, so they must leave it before the
    // return. Removal also drops the cached pair with its contacts, which would otherwise colour
    // the next call's answer.
    world.removeCollisionObject(&a);
    world.removeCollisionObject(&b);
    return touches;
}

}  // namespace

TEST(TriggerOverlap, AnswersAsBulletsPairTestsForEveryShapePairAndPose) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    // The fixed seed repeats the same sequence on each run, so a failing pose can be met again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    // Poses scattered so that about half the pairs meet; most upright, some turned.
    auto pose = [&](float reach) {
        // C++ leaves the order of these three draws open, so another compiler may give other poses
        // from the same seed; the checks must hold for whatever poses come out.
        btVector3 axis(u(rng), u(rng), u(rng));
        // An axis shorter than 0.01 is replaced, since normalizing a vector near zero gives no
        // usable direction.
        if (axis.length2() < 1e-4f) axis = {0, 1, 0};
        btQuaternion turn(axis.normalized(), 3.1416f * u(rng));
        if (u(rng) > 0.3f) turn = btQuaternion::getIdentity();
        return btTransform(turn, btVector3(reach * u(rng), reach * u(rng), reach * u(rng)));
    };
    std::vector<Shape> all = shapes();
    // Five shapes give 25 ordered pairs, so each shape serves both as the body's child and as the
    // trigger. A shape is also paired with itself, which works because the pose is kept outside
    // it.
    for (Shape& a : all)
        for (Shape& b : all) {
            int met = 0, wrong = 0;
            for (int k = 0; k < 2000; ++k) {
                const btTransform child = pose(0.5f), body = pose(0.3f), other = pose(2.0f);
                const bool expected = bulletTouches(world, *a.shape, child, body, *b.shape, other);
                btCompoundShape compound;
                compound.addChildShape(child, a.shape.get());
                std::vector<int> hits;
                overlappingChildren(compound, body, *b.shape, other, hits);
                met += expected;
                // The body has one child, so a hit must give exactly one entry; reporting the same
                // child twice counts as wrong too.
                wrong += (hits.size() == 1) != expected;
                // body * child applies the child's pose first and then the body's, giving the
                // child's place in the world.
                EXPECT_EQ(shapesOverlap(*a.shape, body * child, *b.shape, other), shapesOverlap(*b.shape, other, *a.shape, body * child))
                    << a.name << " / " << b.name << ": the answer depends on the order";
            }
            EXPECT_EQ(wrong, 0) << a.name << " in a body against a " << b.name << " (" << met << " of 2000 met)";
            // Guards against an empty success: if the poses hardly met, agreeing on "no contact"
            // would prove little.
            EXPECT_GT(met, 50) << a.name << " / " << b.name << ": the poses hardly ever meet";
        }
}

TEST(TriggerOverlap, DeepInsideTouchesAndAGapUnderTheTouchGapOnlyWhereTheBoundsMeet) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btBoxShape zone(btVector3(8, 6, 15)), crate(btVector3(0.5f, 0.5f, 0.5f));
    // With the crate's half extent of 0.5, an upright crate and this head just touch when their
    // centres are 0.8 apart along an axis; the 0.8005 and 0.7995 cases sit on either side of that.
    btSphereShape head(0.3f);
    btCapsuleShape walker(0.4f, 1.1f);
    const btTransform at0 = btTransform::getIdentity();
    auto at = [](btVector3 p) { return btTransform(btQuaternion::getIdentity(), p); };
    // An eighth of a turn about z points a crate edge along x, at 0.5 * sqrt(2) = 0.707 from the
    // centre.
    const btTransform turned(btQuaternion(btVector3(0, 0, 1), SIMD_PI / 4), btVector3(0, 0, 0));
    struct Case {
        const char* what;
        btCollisionShape* body;
        btTransform bodyPose;
        btCollisionShape* trigger;
        btTransform triggerPose;
        bool touching;
    };
    // In the corner case the sharp edge is at 0.707, so a head at 0.995 is 0.288 from it and would
    // touch with its radius of 0.3. Bullet rounds box edges by its margin of 0.04: the inner edge
    // is at 0.46 * sqrt(2) = 0.651, which leaves 0.995 - 0.651 - 0.04 - 0.3, a gap of about 0.004.
    // In the last case the gap is 0.0005, but the turned crate's bounds reach 0.707 along x and y
    // and so overlap the head's.
    const Case cases[] = {
        {"a head deep inside a large zone", &head, at({1, 2, 3}), &zone, at0, true},
        {"a crate wholly inside a large zone", &crate, at({-2, 0, 5}), &zone, at0, true},
        {"a walker lying through a crate", &walker, btTransform(btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI)), &crate, at0, true},
        {"a head 0.5 mm off a crate's face: the bounds are apart", &head, at({0.8005f, 0, 0}), &crate, at0, false},
        {"a head 0.5 mm into a crate's face", &head, at({0.7995f, 0, 0}), &crate, at0, true},
        {"a head in a turned crate's sharp corner but off its rounded edge", &head, at({0.995f, 0, 0}), &crate, turned, false},
        {"a head 0.5 mm off a turned crate's face", &head, at(btVector3(1, 1, 0) * (0.8005f / btSqrt(2))), &crate, turned, true},
    };
    for (const Case& c : cases) {
        btCompoundShape body;
        body.addChildShape(btTransform::getIdentity(), c.body);
        std::vector<int> hits;
        overlappingChildren(body, c.bodyPose, *c.trigger, c.triggerPose, hits);
        EXPECT_EQ(!hits.empty(), c.touching) << c.what;
        // Bullet is held to the same table, so a wrong expectation cannot pass as a fault of the
        // overlap functions.
        EXPECT_EQ(bulletTouches(world, *c.body, btTransform::getIdentity(), c.bodyPose, *c.trigger, c.triggerPose), c.touching)
            << c.what << " (Bullet's own answer)";
    }
}

// A body of several colliders: each is found by its own bounds and shape, wherever the
// body stands and however it is turned, and only the ones the trigger reaches.
TEST(TriggerOverlap, EachChildOfABodyIsFoundWhereItIs) {
    btBoxShape chassis(btVector3(1, 0.5f, 1.5f)), zone(btVector3(0.4f, 0.4f, 0.4f)), hall(btVector3(10, 10, 10));
    btSphereShape head(0.3f);
    btCapsuleShape walker(0.4f, 1.1f);
    btCompoundShape body;
    // The children stand well apart: at z = 2 the small zone covers 1.6 to 2.4, while the head
    // ends at 0.3 and the walker starts at 3.6.
    const btVector3 places[] = {{0, 0, -4}, {0, 1, 0}, {2, 0, 4}};
    body.addChildShape(btTransform(btQuaternion::getIdentity(), places[0]), &chassis);
    body.addChildShape(btTransform(btQuaternion(btVector3(1, 0, 0), 0.5f), places[1]), &head);
    body.addChildShape(btTransform(btQuaternion::getIdentity(), places[2]), &walker);
    // The second pose is turned and thousands of units from the origin, where neighbouring
    // single-precision values are up to about 0.0005 apart.
    const btTransform poses[] = {btTransform::getIdentity(),
                                 btTransform(btQuaternion(btVector3(0, 1, 0), 0.6f), btVector3(4800, 2, -3100))};
    for (const btTransform& pose : poses) {
        struct Case {
            const char* what;
            btVector3 at;  // in the body
            const btCollisionShape* trigger;
            std::vector<int> children;
        } const cases[] = {
            {"on the chassis", places[0], &zone, {0}},
            {"on the head", places[1], &zone, {1}},
            {"on the walker", places[2], &zone, {2}},
            {"between them", {0, 0, 2}, &zone, {}},
            {"round all of them", {0, 0, 0}, &hall, {0, 1, 2}},
        };
        for (const Case& c : cases) {
            std::vector<int> found;
            // pose(c.at) carries the place from the body's frame into the world, but the trigger
            // itself stays aligned with the world's axes.
            overlappingChildren(body, pose, *c.trigger, btTransform(btQuaternion::getIdentity(), pose(c.at)), found);
            // Whole lists are compared, so the indices must also come in the order the children
            // were added.
            EXPECT_EQ(found, c.children) << c.what << " at " << pose.getOrigin().x();
        }
    }
}

TEST(TriggerOverlap, SegmentDistancesAreExact) {
    const btVector3 half(1, 2, 3);
    struct BoxCase {
        const char* what;
        btVector3 p0, p1;
        btScalar distance;
    };
    // The skew case runs along 5x + 3y = 15 and passes nearest the box's edge at (1, 2), where 5x
    // + 3y is 11, so the distance is (15 - 11) / sqrt(34), about 0.69. Equal end points make a
    // segment of no length, which must act as a point.
    const BoxCase boxCases[] = {
        {"a point inside", {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, 0},
        {"a point off a face", {3, 0, 0}, {3, 0, 0}, 2},
        {"a point off a corner", {2, 3, 3}, {2, 3, 3}, btSqrt(2)},
        {"passing through", {-5, 0, 0}, {5, 0, 0}, 0},
        {"passing a face, parallel", {-5, 0, 4}, {5, 0, 4}, 1},
        {"passing an edge, crossing", {2, 3, -9}, {2, 3, 9}, btSqrt(2)},
        {"passing a corner on the skew", {3, 0, 0}, {0, 5, 0}, 4 / btSqrt(34)},
        {"ending short of a face", {9, 0, 0}, {4, 0, 0}, 3},
    };
    for (const BoxCase& c : boxCases) {
        EXPECT_NEAR(segmentBoxDistance(c.p0, c.p1, half), c.distance, 1e-5f) << c.what;
        EXPECT_NEAR(segmentBoxDistance(c.p1, c.p0, half), c.distance, 1e-5f) << c.what << ", turned round";
    }
    struct SegmentCase {
        const char* what;
        btVector3 p0, p1, q0, q1;
        btScalar distance;
    };
    const SegmentCase segmentCases[] = {
        {"crossing", {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, 0},
        {"skew, one above the other", {-1, 0, 0}, {1, 0, 0}, {0, -1, 2}, {0, 1, 2}, 2},
        {"parallel, overlapping", {0, 0, 0}, {4, 0, 0}, {1, 3, 0}, {2, 3, 0}, 3},
        {"in line, apart", {0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {5, 0, 0}, 2},
        {"end to middle", {0, 1, 0}, {0, 5, 0}, {-1, 0, 0}, {1, 0, 0}, 1},
        {"a point and a segment", {0, 2, 0}, {0, 2, 0}, {-1, 0, 0}, {1, 0, 0}, 2},
        {"two points", {0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {3, 4, 0}, 5},
    };
    for (const SegmentCase& c : segmentCases) {
        EXPECT_NEAR(segmentSegmentDistance(c.p0, c.p1, c.q0, c.q1), c.distance, 1e-5f) << c.what;
        // Swaps the two segments and also the ends of each, so the result may not depend on either
        // order.
        EXPECT_NEAR(segmentSegmentDistance(c.q1, c.q0, c.p1, c.p0), c.distance, 1e-5f) << c.what << ", swapped";
    }
}
