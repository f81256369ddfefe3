// What lies under a wheel: the smallest footprint that covers the point, plain road
// elsewhere, and a footprint that moved, turned or grew after it was last looked at is
// looked at where it is now.
#include <gtest/gtest.h>

#include <algorithm>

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

// Before measuring a footprint the map passes over one that surely misses the point (a
// footprint turned about the up axis only, the point farther off than its corners). Over
// footprints turned, round, tiny, tilted and kilometres out, at points round their edges
// and corners and high above them, it must answer as covers() does for every footprint;
// also after a footprint grew (its reach is kept) and one that was flat is tilted.
TEST(SurfaceMap, PassingOverFootprintsThatSurelyMissChangesNoAnswer) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    struct Footprint {
        Vec3 at, turn, size;
        bool round;
        Surface* surface = nullptr;
    };
    std::vector<Footprint> footprints{
        {{0, 0, 0}, {0, 0, 0}, {4, 1, 10}, false},
        {{30, 0, 0}, {0, 37, 0}, {6, 1, 2}, false},
        {{60, 0, 0}, {0, -128, 0}, {5, 1, 9}, true},
        {{90, 0, 0}, {0, 90, 0}, {0.02f, 1, 0.05f}, false},
        {{120, 2, 0}, {60, 20, 0}, {3, 1, 3}, false},  // tilted: its footprint leans
        {{4800, 1, 300}, {0, 211, 0}, {7, 1, 3}, false},
        {{4830, 1, 300}, {0, 13, 0}, {2, 1, 2}, true},
    };
    for (Footprint& f : footprints) {
        SceneObject& o = s.createObject("Pad");
        o.setPosition(f.at);
        o.setEulerAngles(f.turn);
        f.surface = &o.add<Surface>();
        f.surface->grip = 0.5f;
        f.surface->size = f.size;
        f.surface->round = f.round;
    }
    s.activateAll();
    SurfaceMap map;
    auto coveredByAny = [&](const Vec3& p) {
        return std::any_of(footprints.begin(), footprints.end(), [&](const Footprint& f) { return f.surface->covers(p); });
    };
    auto sweep = [&](const char* when) {
        SCOPED_TRACE(when);
        int covered = 0;
        for (const Footprint& f : footprints) {
            const float reach = 0.5f * length(Vec3{f.size.x, 0, f.size.z});
            for (float y : {0.0f, 2.0f, 25.0f})
                for (int i = 0; i < 64; ++i) {
                    const float a = static_cast<float>(i) * 0.0982f;
                    for (float r : {0.3f, 0.5f, 0.7f, 0.99f, 1.0f, 1.01f, 1.3f, 2.0f, 3.0f}) {
                        const Vec3 p = f.at + Vec3{std::sin(a) * r * reach, y, std::cos(a) * r * reach};
                        const bool want = coveredByAny(p);
                        ASSERT_EQ(map.at(s, p).grip == 0.5f, want) << p.x << ", " << p.y << ", " << p.z;
                        covered += want;
                    }
                }
            // Exactly at the corners, where the farthest covered points lie.
            for (float sx : {-0.5f, 0.5f})
                for (float sz : {-0.5f, 0.5f}) {
                    const Vec3 p = f.at + Quat::euler(f.turn) * Vec3{sx * f.size.x, 0, sz * f.size.z};
                    ASSERT_EQ(map.at(s, p).grip == 0.5f, coveredByAny(p)) << "corner " << p.x << ", " << p.z;
                }
        }
        EXPECT_GT(covered, 500);
    };
    sweep("as placed");
    footprints[0].size = footprints[0].surface->size = {12, 1, 14};  // grown where it stands
    sweep("grown");
    footprints[1].turn = {50, 37, 0};  // tilted where it was flat
    footprints[1].surface->object().setEulerAngles(footprints[1].turn);
    sweep("tilted");
}
