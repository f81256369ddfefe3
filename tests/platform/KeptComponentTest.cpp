// A component's kept look-up of a component on an object answers as get<T>() does after
// each change that can alter that answer: a component added to the object (the first
// match stays the first), and the look-up asked of another object.
#include <gtest/gtest.h>

#include "platform/KeptComponent.h"
#include "platform/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "support/QuietServices.h"

using namespace hw;

TEST(KeptComponent, FollowsAddedComponentsAndTheObjectAsked) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& a = s.createObject("A");
    SceneObject& b = s.createObject("B");
    RigidBody& onB = b.add<RigidBody>();
    KeptComponent<RigidBody> kept;
    EXPECT_EQ(kept.on(a), nullptr);
    EXPECT_EQ(kept.on(a), nullptr);
    RigidBody& added = a.add<RigidBody>();
    EXPECT_EQ(kept.on(a), &added);
    a.add<RigidBody>();
    EXPECT_EQ(kept.on(a), &added);
    EXPECT_EQ(kept.on(b), &onB);
    EXPECT_EQ(kept.on(a), &added);
}
