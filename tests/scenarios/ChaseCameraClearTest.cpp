// On every level, while the autopilot drives the route, the chase and high views stay out
// of every solid collider of the scene and above the ground: the camera never shows the
// inside of a wall, a building or the road.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Colliders.h"
#include "scenarios/ScenarioGame.h"

using namespace hw;
using hw::autopilot::Phase;

namespace {

/// The solid collider (not a trigger) of an active object outside `vehicle` that `p` is in.
const SceneObject* insideOf(const Scene& scene, const SceneObject& vehicle, const Vec3& p) {
    const SceneObject* found = nullptr;
    scene.forEachObject([&](SceneObject& o) {
        if (found || !o.activeInHierarchy() || &o == &vehicle || o.isDescendantOf(vehicle)) return;
        for (const Collider* c : o.getAll<Collider>()) {
            if (!c->enabled() || c->isTrigger) continue;
            const Vec3 s = o.worldScale();
            const Vec3 local = o.rotation().inverse() * (p - o.position());
            const Vec3 q{local.x / s.x - c->center.x, local.y / s.y - c->center.y, local.z / s.z - c->center.z};
            if (auto* b = dynamic_cast<const BoxCollider*>(c)) {
                if (std::fabs(q.x) < b->size.x / 2 && std::fabs(q.y) < b->size.y / 2 && std::fabs(q.z) < b->size.z / 2)
                    found = &o;
            } else if (auto* sp = dynamic_cast<const SphereCollider*>(c)) {
                if (length(scale(q, s)) < sp->radius * std::max({s.x, s.y, s.z})) found = &o;
            }
        }
    });
    return found;
}

class ChaseCameraClear : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(ChaseCameraClear, OnTheWholeRoute) {
    const int level = GetParam();
    scenario::ScenarioGame g;
    g.line("set prefs LevelOpens " + std::to_string(level));
    g.loadLevel(level);
    g.line("autopilot drive");
    int samples = 0;
    for (int i = 0; i < 1200 && g.autopilot.phase() != Phase::Won && g.autopilot.phase() != Phase::Failed; ++i) {
        g.line("advance 0.1");
        if (g.autopilot.phase() != Phase::Driving) continue;
        SceneObject* vehicle = g.rt.findWithTag("Player");
        ASSERT_NE(vehicle, nullptr);
        for (const char* view : {"ChaseCamera", "HighCamera"}) {
            SceneObject* cam = g.rt.scene().findByPath(vehicle->path() + "/" + view);
            ASSERT_NE(cam, nullptr) << view;
            if (!cam->activeInHierarchy()) {  // the view not shown: try it a frame
                cam->setActive(true);
                g.line("frames 1");
            }
            const Vec3 p = cam->position();
            const SceneObject* wall = insideOf(g.rt.scene(), *vehicle, p);
            EXPECT_EQ(wall, nullptr) << view << " inside " << (wall ? wall->path() : "") << " at " << p.x << " " << p.y
                                     << " " << p.z;
            EXPECT_GT(p.y, 0.3f) << view;
            if (std::string(view) == "HighCamera") cam->setActive(false);
            ++samples;
        }
    }
    EXPECT_EQ(g.autopilot.phase(), Phase::Won);
    EXPECT_GT(samples, 100);
}

INSTANTIATE_TEST_SUITE_P(Scenario, ChaseCameraClear, ::testing::Range(1, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
