// The scenery's second look-up finds exactly the children a walk of the compound's own
// tree finds, a ray's in the order that walk visits them (the first nearest hit kept by
// the wheel rays depends on it), and answers for the children as they are after a move.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/CompoundPairs.h"
#include "platform/physics/SceneryIndex.h"

using namespace hw;

namespace {

// What Bullet's own walk of the tree of the compound placed at `pose` hands out for a
// world ray, in its order.
std::vector<int> bulletsChildrenOnRay(const btCompoundShape& compound, const btTransform& pose, const btVector3& from,
                                      const btVector3& to) {
    struct Collect final : btDbvt::ICollide {
        std::vector<int> children;
        void Process(const btDbvtNode* leaf) override { children.push_back(leaf->dataAsInt); }
    } collect;
    const btTransform inv = pose.inverse();
    btDbvt::rayTest(compound.getDynamicAabbTree()->m_root, inv(from), inv(to), collect);
    return collect.children;
}

// The index's answer as child indices; each child's pose and inverse as the ray test
// works them out, bit for bit.
std::vector<int> indexChildrenOnRay(const btCompoundShape& compound, const btTransform& pose, const btVector3& from,
                                    const btVector3& to) {
    std::vector<int> children;
    for (const SceneryIndex::Placed* p : SceneryIndex::of(compound)->childrenOnRay(pose, from, to)) {
        const btTransform childPose = pose * compound.getChildTransform(p->child), inverse = childPose.inverse();
        EXPECT_EQ(std::memcmp(&p->pose, &childPose, sizeof childPose), 0) << "child " << p->child;
        EXPECT_EQ(std::memcmp(&p->inverse, &inverse, sizeof inverse), 0) << "child " << p->child;
        children.push_back(p->child);
    }
    return children;
}

// A level's scenery: two ground boxes hundreds of metres across meeting along a line, long
// walls along their edges, and `count` kerbs, posts and crates on and around them (some
// turned), all `origin` away from the world's origin. Then, when asked, `stacked` crates
// in rows 3 m apart far off to one side, placed all at once after the level was indexed
// (so the index takes them in together, as when a game places many).
struct Scenery {
    Scenery(int count, const btVector3& origin, int stacked = 0) : origin(origin) {
        auto place = [&](btCollisionShape* s, const btVector3& at, float turn = 0) {
            compound.addChildShape(btTransform(btQuaternion(btVector3(0, 1, 0), turn), origin + at), s);
        };
        place(&ground, {-100, -0.5f, 0});
        place(&ground, {100, -0.5f, 0});
        place(&wall, {0, 1.5f, 200});
        place(&wall, {0, 1.5f, -200});
        std::mt19937 rng(static_cast<unsigned>(count));
        std::uniform_real_distribution<float> u(-1, 1);
        for (int i = 0; i < count; ++i) {
            btCollisionShape* s = i % 3 == 0 ? &kerb : i % 3 == 1 ? static_cast<btCollisionShape*>(&post) : &crate;
            place(s, {150 * u(rng), 0.3f * u(rng), 150 * u(rng)}, i % 4 == 0 ? 1.5f * u(rng) : 0);
        }
        compound.setUserPointer(&index);
        index.rebuild(compound);
        if (stacked == 0) return;
        for (int i = 0; i < stacked; ++i)
            place(&crate, {-300 - 3.0f * static_cast<float>(i % 40), 0.5f, 3.0f * static_cast<float>(i / 40)});
        index.rebuild(compound);
    }
    btVector3 origin;
    btBoxShape ground{btVector3(100, 0.5f, 200)}, wall{btVector3(200, 1.5f, 0.5f)};
    btBoxShape kerb{btVector3(3, 0.15f, 0.2f)}, crate{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape post{0.4f};
    btCompoundShape compound;
    SceneryIndex index;
};

}  // namespace

TEST(SceneryIndex, FindsWhatTheCompoundsTreeFindsInItsOrder) {
    const btVector3 far(4800, 2, -3100);  // levels lie kilometres out, where floats are coarse
    struct Case {
        const char* what;
        int count;
        btVector3 origin;
        int stacked = 0;
    } const cases[] = {
        {"a few children, one list", 4, {0, 0, 0}},
        {"many children, huge ones apart from a tree", 300, {0, 0, 0}},
        {"many children far out", 300, far},
        {"fewer children, still a tree", 60, {0, 0, 0}},
        {"a small level, then a thousand crates off to one side", 10, {0, 0, 0}, 1000},
        {"a level, then a thousand crates, far out", 60, far, 1000},
    };
    for (const Case& c : cases) {
        Scenery s(c.count, c.origin, c.stacked);
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> u(-1, 1);
        int several = 0;
        const btTransform standing = btTransform::getIdentity();  // as the scenery stands in the world
        const btTransform moved(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(2, 0.1f, -3));
        // The compound placed at one pose, then at another (its children go with it).
        auto compare = [&](const char* when, const btTransform& first, const btTransform& then) {
            for (int k = 0; k < 3000; ++k) {
                const btTransform& pose = k < 2000 ? first : then;
                // Wheel rays (short, nearly straight down, many on a kerb's or the ground
                // boxes' edges) and longer camera rays in any direction.
                // Half of them at a child (on it, its edge or beside it), half anywhere.
                const int aim = static_cast<int>((u(rng) + 1) * 0.5f * static_cast<float>(s.compound.getNumChildShapes() - 1));
                const btVector3 spot = k % 2 ? s.compound.getChildTransform(aim).getOrigin() + btVector3(u(rng), 0, u(rng))
                                             : c.origin + btVector3(160 * u(rng), 0, 160 * u(rng));
                const btVector3 at = btVector3(spot.x(), c.origin.y() + 1.2f, spot.z());
                btVector3 from = k % 4 == 3 ? at + btVector3(0, 0.5f, 0) : at;
                btVector3 to = k % 4 == 3 ? at + btVector3(8 * u(rng), 3 * u(rng), 8 * u(rng))
                                          : at + btVector3(0.05f * u(rng), -1.6f, 0.05f * u(rng));
                if (k % 4 == 1) {  // ending within 5 mm of a child's top, over or under it
                    const btDbvtVolume& leaf = s.compound.getChildList()[aim].m_node->volume;
                    const btVector3 top = pose(btVector3(leaf.Center().x(), leaf.Maxs().y(), leaf.Center().z()));
                    from = top + btVector3(0.3f * u(rng), 1, 0.3f * u(rng));
                    to = top + btVector3(0.3f * u(rng), 0.005f * u(rng), 0.3f * u(rng));
                }
                const std::vector<int> expected = bulletsChildrenOnRay(s.compound, pose, from, to);
                ASSERT_EQ(indexChildrenOnRay(s.compound, pose, from, to), expected) << c.what << ", " << when << ", ray " << k;
                const bool saidClear = s.index.rayClearOfChildren(pose, from, to, 1);
                ASSERT_TRUE(!saidClear || expected.empty()) << c.what << ", " << when << ", ray " << k << " said clear";
                several += expected.size() > 1;
                // A car's bounds, grown as the pair look-up grows them (in the compound's frame).
                const btVector3 lo = at + btVector3(2 * u(rng), -1.5f + u(rng), 2 * u(rng));
                const btDbvtVolume box = btDbvtVolume::FromMM(lo, lo + btVector3(2, 1, 4));
                ASSERT_EQ(s.index.anyChildMeets(box), anyLeafMeets(s.compound.getDynamicAabbTree()->m_root, box))
                    << c.what << ", " << when << ", box " << k;
            }
        };
        compare("as placed", standing, moved);
        // Children moved and taken out, then the index built again.
        for (int i = 4; i < s.compound.getNumChildShapes(); i += 3)
            s.compound.updateChildTransform(i, btTransform(btQuaternion::getIdentity(), c.origin + btVector3(i % 50, 0, 0)), false);
        s.compound.removeChildShapeByIndex(1);  // a ground box: the last child takes its place
        s.index.rebuild(s.compound);
        compare("after moves", moved, standing);
        EXPECT_GT(several, 50) << c.what << ": rays that cross several children, where the order matters";
    }
}

// A camera's ray swept in small steps over a level: said clear only where Bullet's walk
// finds no child, mostly from the box kept round an earlier ray; and not once a child is
// placed on the way or the scenery is raised onto it.
TEST(SceneryIndex, RayIsClearOnlyWhereNoChildIs) {
    for (int count : {4, 300}) {
        Scenery s(count, btVector3(0, 0, 0));
        const btTransform standing = btTransform::getIdentity();
        int clear = 0, blocked = 0;
        btVector3 lastClearFrom, lastClearTo;
        for (int k = 0; k < 4000; ++k) {
            const float t = static_cast<float>(k) * 0.04f;  // 160 m of road, 4 cm a frame
            const btVector3 from(-80 + t, 1.5f + std::sin(t * 0.7f), 30 * std::sin(t * 0.05f));
            const btVector3 to = from + btVector3(3 * std::cos(t * 0.3f), 2 * std::sin(t * 0.23f), -8.5f);
            const bool said = s.index.rayClearOfChildren(standing, from, to, 1);
            const bool none = bulletsChildrenOnRay(s.compound, standing, from, to).empty();
            ASSERT_TRUE(!said || none) << count << " children, ray " << k << " said clear";
            clear += said;
            blocked += !none;
            if (said) lastClearFrom = from, lastClearTo = to;
        }
        EXPECT_GT(clear, 1000) << count << " children: rays answered without a walk";
        EXPECT_GT(blocked, 100) << count << " children: rays that pass children";
        // A crate right on the last clear ray: found again after the build.
        btBoxShape crate(btVector3(0.5f, 0.5f, 0.5f));
        s.compound.addChildShape(btTransform(btQuaternion::getIdentity(), (lastClearFrom + lastClearTo) * 0.5f), &crate);
        s.index.rebuild(s.compound);
        EXPECT_FALSE(s.index.rayClearOfChildren(standing, lastClearFrom, lastClearTo, 1)) << count << " children";
        EXPECT_FALSE(bulletsChildrenOnRay(s.compound, standing, lastClearFrom, lastClearTo).empty());
        // A ray high over the level, clear; with the scenery raised onto it, not.
        const btVector3 high(10, 40, 10), highTo = high + btVector3(3, 2, -8.5f);
        ASSERT_TRUE(s.index.rayClearOfChildren(standing, high, highTo, 1)) << count << " children";
        const btTransform raised(btQuaternion::getIdentity(), btVector3(0, 40.5f, 0));  // the ground round its start
        EXPECT_FALSE(bulletsChildrenOnRay(s.compound, raised, high, highTo).empty());
        EXPECT_FALSE(s.index.rayClearOfChildren(raised, high, highTo, 1)) << count << " children";
    }
}

TEST(SceneryIndex, BodiesAgainstTheSceneryMeetAsWithoutIt) {
    Scenery s(300, btVector3(0, 0, 0));
    btCompoundShape plain;  // the same children without the index
    for (int i = 0; i < s.compound.getNumChildShapes(); ++i)
        plain.addChildShape(s.compound.getChildTransform(i), s.compound.getChildShape(i));
    btBoxShape chassis(btVector3(1.2f, 0.8f, 5.5f));
    btSphereShape head(0.3f);
    btCompoundShape body;
    body.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.2f, 0)), &chassis);
    body.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 2.4f, 4)), &head);
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> u(-1, 1);
    int meet = 0;
    for (int k = 0; k < 3000; ++k) {
        const btTransform pose(btQuaternion(btVector3(0, 1, 0), 3.1416f * u(rng)),
                               btVector3(160 * u(rng), 0.7f * u(rng), 160 * u(rng)));
        const bool expected = compoundChildrenMayMeet(body, pose, plain, btTransform::getIdentity(), 0.02f);
        ASSERT_EQ(compoundChildrenMayMeet(body, pose, s.compound, btTransform::getIdentity(), 0.02f), expected)
            << "pose " << k;
        meet += expected;
    }
    EXPECT_GT(meet, 100);
    EXPECT_GT(3000 - meet, 100);
}
