// A child's world position and rotation follow every move of the child and of each of
// its ancestors, however often they were read in between (they are kept between moves).
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "support/QuietServices.h"

using namespace hw;

TEST(WorldTransform, FollowsEveryMoveOfTheObjectAndItsAncestors) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& root = s.createObject("Root");
    SceneObject& mid = s.createObject("Mid", &root);
    SceneObject& leaf = s.createObject("Leaf", &mid);
    mid.setLocalPosition({0, 0, 10});
    leaf.setLocalPosition({1, 0, 0});
    auto near = [](const Vec3& a, const Vec3& b) { return distance(a, b) < 1e-4f; };

    EXPECT_TRUE(near(leaf.position(), {1, 0, 10}));
    root.setPosition({100, 0, 0});  // the grandparent moves
    EXPECT_TRUE(near(leaf.position(), {101, 0, 10}));
    root.setEulerAngles({0, 90, 0});  // and turns: +z becomes +x, +x becomes -z
    EXPECT_TRUE(near(leaf.position(), {110, 0, -1}));
    EXPECT_NEAR(leaf.eulerAngles().y, 90, 1e-3f);
    mid.setLocalScale({2, 2, 2});  // the parent grows
    EXPECT_TRUE(near(leaf.position(), {110, 0, -2}));
    leaf.setPosition({0, 0, 0});  // the leaf itself is put somewhere in world terms
    EXPECT_TRUE(near(leaf.position(), {0, 0, 0}));
    mid.setLocalRotation(Quat::euler({0, 90, 0}));
    EXPECT_NEAR(leaf.eulerAngles().y, 180, 1e-3f);
}

// A move stamps only the object moved; its descendants must still see it: their
// transform version rises and their world values are derived again. Objects that report
// their moves are listed once per move of themselves or any ancestor, and only those.
TEST(WorldTransform, AMoveReachesEveryDescendantAndEachReportingObjectOnce) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& root = s.createObject("Root");
    SceneObject& mid = s.createObject("Mid", &root);
    SceneObject& leaf = s.createObject("Leaf", &mid);
    SceneObject& other = s.createObject("Other", &root);
    SceneObject& apart = s.createObject("Apart");
    leaf.setLocalPosition({1, 0, 0});
    s.reportMoves(leaf, true);
    s.reportMoves(apart, true);
    (void)s.takeMoved();

    const auto leafVersion = leaf.transformVersion(), otherVersion = other.transformVersion();
    EXPECT_EQ(leaf.position(), (Vec3{1, 0, 0}));
    root.setPosition({0, 5, 0});
    EXPECT_GT(leaf.transformVersion(), leafVersion);
    EXPECT_GT(other.transformVersion(), otherVersion);
    EXPECT_EQ(leaf.position(), (Vec3{1, 5, 0}));  // the kept value was not used again
    mid.setLocalPosition({0, 0, 2});             // a second move before the list is read
    EXPECT_EQ(s.takeMoved(), (std::vector<ObjectId>{leaf.id()}));
    EXPECT_EQ(leaf.position(), (Vec3{1, 5, 2}));

    const auto settled = leaf.transformVersion();
    other.setPosition({9, 9, 9});  // a sibling branch: nothing under Mid moved
    apart.setPosition({3, 0, 0});
    EXPECT_EQ(leaf.transformVersion(), settled);
    EXPECT_EQ(s.takeMoved(), (std::vector<ObjectId>{apart.id()}));

    s.reportMoves(leaf, false);  // no longer asked: a move of the root lists nothing
    root.setPosition({0, 0, 0});
    EXPECT_TRUE(s.takeMoved().empty());
    s.reportMoves(leaf, true);
    rt.destroy(mid);  // the reporting leaf goes with its parent
    rt.step(0.02f);
    root.setPosition({1, 1, 1});
    EXPECT_TRUE(s.takeMoved().empty());
}

// A turn of the object leaves its world position kept, and a move its world rotation, but
// only a value that was still current: an ancestor that moved or turned in between must
// show in the next read, whichever of the object's own setters ran after it.
TEST(WorldTransform, OwnTurnsAndMovesKeepOnlyCurrentWorldValues) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& root = s.createObject("Root");
    SceneObject& obj = s.createObject("Obj", &root);
    SceneObject& below = s.createObject("Below", &obj);
    obj.setLocalPosition({1, 0, 0});
    below.setLocalPosition({0, 0, 1});
    auto near = [](const Vec3& a, const Vec3& b) { return distance(a, b) < 1e-4f; };
    const Quat quarter = Quat::euler({0, 90, 0});  // +z becomes +x, +x becomes -z

    struct Turn { const char* name; void (*apply)(SceneObject&, const Quat&); };
    const Turn turns[] = {
        {"setRotation", [](SceneObject& o, const Quat& q) { o.setRotation(q); }},
        {"setLocalRotation", [](SceneObject& o, const Quat& q) { o.setLocalRotation(q); }},
        {"turnLocal", [](SceneObject& o, const Quat&) { o.turnLocal(Quat::euler({0, 10, 0})); }},
    };
    float x = 0;
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        root.setLocalRotation({});
        root.setPosition({x, 0, 0});
        EXPECT_TRUE(near(obj.position(), {x + 1, 0, 0}));  // derived and kept
        t.apply(obj, quarter);
        EXPECT_TRUE(near(obj.position(), {x + 1, 0, 0}));  // a turn does not move it
        x += 10;
        root.setPosition({x, 0, 0});  // the kept position is stale now
        t.apply(obj, quarter);
        EXPECT_TRUE(near(obj.position(), {x + 1, 0, 0}));
        root.setEulerAngles({0, 90, 0});  // stale again, by a turn of the parent
        t.apply(obj, quarter);
        EXPECT_TRUE(near(obj.position(), {x, 0, -1}));
        // What hangs below the object still turns with it.
        obj.setLocalRotation(Quat::euler({0, -90, 0}));
        const Vec3 before = below.position();
        t.apply(obj, quarter);
        EXPECT_FALSE(near(below.position(), before));
    }

    struct Move { const char* name; void (*apply)(SceneObject&); };
    const Move moves[] = {
        {"setPosition", [](SceneObject& o) { o.setPosition({3, 0, 0}); }},
        {"setLocalPosition", [](SceneObject& o) { o.setLocalPosition({3, 0, 0}); }},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        root.setLocalRotation({});
        obj.setLocalRotation({});
        EXPECT_NEAR(obj.eulerAngles().y, 0, 1e-3f);  // derived and kept
        m.apply(obj);
        EXPECT_NEAR(obj.eulerAngles().y, 0, 1e-3f);  // a move does not turn it
        root.setEulerAngles({0, 90, 0});  // the kept rotation is stale now
        m.apply(obj);
        EXPECT_NEAR(obj.eulerAngles().y, 90, 1e-3f);
    }
}
