// get<T>() answers as dynamic_cast would, for a class itself, a base of it and an
// unrelated class, and keeps answering so once the answer is remembered for the class;
// activeInHierarchy() follows every switch of an object or an ancestor.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "support/QuietServices.h"

using namespace hw;

TEST(ComponentCast, GetFindsTheClassAndItsBasesAndNothingElse) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& a = s.createObject("A");
    SceneObject& b = s.createObject("B");
    auto& box = a.add<BoxCollider>();
    auto& sphere = b.add<SphereCollider>();
    auto& body = b.add<RigidBody>();
    for (int round = 0; round < 2; ++round) {  // the second round reads remembered answers
        SCOPED_TRACE(round);
        EXPECT_EQ(a.get<BoxCollider>(), &box);
        EXPECT_EQ(a.get<Collider>(), &box);
        EXPECT_EQ(a.get<Component>(), &box);
        EXPECT_EQ(a.get<SphereCollider>(), nullptr);
        EXPECT_EQ(a.get<RigidBody>(), nullptr);
        EXPECT_EQ(b.get<Collider>(), &sphere);
        EXPECT_EQ(b.get<RigidBody>(), &body);
        EXPECT_EQ(b.getAll<Component>().size(), 2u);
        EXPECT_EQ(b.getAll<Collider>(), (std::vector<Collider*>{&sphere}));
    }
    BoxCollider loose;  // made on its own: no registered class to remember answers in
    EXPECT_EQ(componentAs<Collider>(loose), &loose);
    EXPECT_EQ(componentAs<SphereCollider>(loose), nullptr);
}

TEST(ComponentCast, ActiveInHierarchyFollowsEverySwitch) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& root = s.createObject("Root");
    SceneObject& mid = s.createObject("Mid", &root);
    SceneObject& leaf = s.createObject("Leaf", &mid);
    s.activateAll();
    EXPECT_TRUE(leaf.activeInHierarchy());
    root.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    leaf.setActive(false);  // switched under an inactive ancestor
    mid.setActive(false);
    root.setActive(true);
    EXPECT_FALSE(mid.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.setActive(true);
    EXPECT_TRUE(mid.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());  // its own flag is still off
    leaf.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    SceneObject& late = s.createObject("Late", &leaf);
    EXPECT_TRUE(late.activeInHierarchy());
}
