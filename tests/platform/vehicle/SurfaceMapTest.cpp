// What lies under a wheel: the smallest footprint that covers the point, plain road
// elsewhere, and a footprint that moved, turned or grew after it was last looked at is
// looked at where it is now.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/vehicle/Surface.h"
#include "support/QuietServices.h"

using namespace hw;

TEST(SurfaceMap, TheSmallestFootprintWinsAndAMovedOneIsSeenWhereItIs) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& field = s.createObject("Field");
    auto& grass = field.add<Surface>();
    grass.grip = 0.6f;
    grass.size = {100, 1, 100};
    SceneObject& holder = s.createObject("Holder");
    SceneObject& pad = s.createObject("Pad", &holder);
    auto& ice = pad.add<Surface>();
    ice.grip = 0.1f;
    ice.size = {2, 1, 4};
    s.activateAll();
    SurfaceMap map;
    struct Case {
        Vec3 at;
        float grip;
    };
    auto expectGrips = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_FLOAT_EQ(map.at(s, c.at).grip, c.grip) << c.at.x << "," << c.at.z;
    };
    expectGrips({{{0, 0, 0}, 0.1f}, {{0, 0, 1.9f}, 0.1f}, {{1.2f, 0, 0}, 0.6f}, {{200, 0, 0}, 1.0f}});
    holder.setPosition({10, 0, 0});  // the parent moves: the pad with it
    expectGrips({{{0, 0, 0}, 0.6f}, {{10, 0, 1.9f}, 0.1f}});
    pad.setEulerAngles({0, 90, 0});  // turned: its long side now lies along x
    expectGrips({{{10, 0, 1.9f}, 0.6f}, {{11.9f, 0, 0}, 0.1f}});
    holder.setLocalScale({2, 1, 2});  // grown: twice as far
    expectGrips({{{13.5f, 0, 0}, 0.1f}, {{10, 0, 1.9f}, 0.1f}});
}
