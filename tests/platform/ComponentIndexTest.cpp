// The scene's index of components by class: in scene order whatever order they were
// made in, without the destroyed, and what "is this pointer still a component here"
// and "first component of a class" read.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "support/QuietServices.h"

using namespace hw;

TEST(ComponentIndex, ListsAClassInSceneOrderAndForgetsTheDestroyed) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("index");
    SceneObject& a = s.createObject("A");
    SceneObject& b = s.createObject("B");
    auto& onB = b.add<Button>();
    auto& onA = a.add<Button>();  // an earlier object, given its button later
    SceneObject& child = s.createObject("Child", &a);
    auto& onChild = child.add<Button>();
    s.activateAll();
    const ClassInfo& button = *Registry::instance().find(typeid(Button));
    EXPECT_EQ(s.componentsOf(button), (std::vector<Component*>{&onA, &onChild, &onB}));
    EXPECT_TRUE(s.holds(&onChild));
    EXPECT_EQ(s.firstComponentOfClass("Button"), &onA);

    rt.destroy(child);
    rt.step(0.02f);
    EXPECT_EQ(s.componentsOf(button), (std::vector<Component*>{&onA, &onB}));
    EXPECT_FALSE(s.holds(&onChild));  // compared, never read: the pointer is stale
    a.setActive(false);
    EXPECT_EQ(s.firstComponentOfClass("Button"), &onB);  // one on an active object first
    b.setActive(false);
    EXPECT_EQ(s.firstComponentOfClass("Button"), &onA);  // else the first there is
    EXPECT_EQ(s.firstComponentOfClass("NoSuchClass"), nullptr);
}
