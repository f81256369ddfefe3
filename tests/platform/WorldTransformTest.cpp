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
