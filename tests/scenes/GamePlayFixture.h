#pragma once
// The real "GamePlay" scene for tests: load a level as the level screen does, find what
// the controller refers to through console references, and measure the layout on the
// ground plane (road footprints, the route, trigger boxes) and the view on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/console/Console.h"
#include "platform/console/Ref.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "state/PrefKeys.h"
#include "state/ConsoleStatics.h"
#include "state/SharedState.h"
#include "support/QuietServices.h"
#include "world/CharacterWaypoint.h"

namespace gameplaytest {

using namespace hw;

constexpr int kLevels = 10;
constexpr float kFrame = 1.0f / 60.0f;

struct Flat {
    float x = 0, z = 0;
};
inline Flat flat(const Vec3& v) { return {v.x, v.z}; }
inline float dist(Flat a, Flat b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Distance from p to the segment a-b, and how far along the polyline the closest point lies.
inline float segmentDistance(Flat p, Flat a, Flat b, float& along) {
    float dx = b.x - a.x, dz = b.z - a.z;
    float len2 = dx * dx + dz * dz;
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0f, 1.0f) : 0.0f;
    along = t * std::sqrt(len2);
    return dist(p, {a.x + dx * t, a.z + dz * t});
}

// The ground-plane footprint of a box in an object's local space, tested in world space.
struct Footprint {
    Flat origin, ax, az;
    bool contains(Flat p) const {
        float px = p.x - origin.x, pz = p.z - origin.z;
        float u = (px * ax.x + pz * ax.z) / (ax.x * ax.x + ax.z * ax.z);
        float v = (px * az.x + pz * az.z) / (az.x * az.x + az.z * az.z);
        return u >= 0 && u <= 1 && v >= 0 && v <= 1;
    }
};
inline Footprint footprint(const SceneObject& o, const Vec3& centre, const Vec3& size) {
    Vec3 lo{centre.x - size.x / 2, centre.y, centre.z - size.z / 2};
    Flat c0 = flat(o.transformPoint(lo));
    Flat cx = flat(o.transformPoint({lo.x + size.x, lo.y, lo.z}));
    Flat cz = flat(o.transformPoint({lo.x, lo.y, lo.z + size.z}));
    return {c0, {cx.x - c0.x, cx.z - c0.z}, {cz.x - c0.x, cz.z - c0.z}};
}

// Closest distance from p to the route, and the distance along the route to that point.
inline float routeDistance(const std::vector<Flat>& r, Flat p, float& along) {
    float best = 1e9f, run = 0;
    along = 0;
    for (std::size_t i = 0; i + 1 < r.size(); ++i) {
        float a = 0;
        float d = segmentDistance(p, r[i], r[i + 1], a);
        if (d < best) {
            best = d;
            along = run + a;
        }
        run += dist(r[i], r[i + 1]);
    }
    return best;
}

inline float routeLength(const std::vector<Flat>& r) {
    float run = 0;
    for (std::size_t i = 0; i + 1 < r.size(); ++i) run += dist(r[i], r[i + 1]);
    return run;
}

inline std::string pathOf(const SceneObject& o) {
    return (o.parent() ? pathOf(*o.parent()) : std::string()) + "/" + o.name();
}

// The button at or below `within` whose event list `event` calls `op` on `target`.
inline SceneObject* buttonCalling(const SceneObject& within, const Component& target, std::string_view op,
                           std::vector<Binding> Button::*event = &Button::onClick) {
    SceneObject* found = nullptr;
    within.scene().forEachObject([&](SceneObject& o) {
        if (found || !(&o == &within || o.isDescendantOf(within))) return;
        if (auto* b = o.get<Button>())
            for (const Binding& binding : b->*event)
                if (binding.target == &target && binding.operation == op) found = &o;
    });
    return found;
}

// The view the player sees: the drawing camera's place and direction.
struct View {
    const Camera* camera = nullptr;
    Vec3 at, looking;
};
inline View viewOf(const Scene& scene) {
    const Camera* c = activeCamera(scene);
    if (!c) return {};
    return {c, c->object().position(), c->object().forward()};
}
inline bool moved(const View& a, const View& b) {
    Vec3 d{a.at.x - b.at.x, a.at.y - b.at.y, a.at.z - b.at.z};
    Vec3 f{a.looking.x - b.looking.x, a.looking.y - b.looking.y, a.looking.z - b.looking.z};
    return a.camera == b.camera && (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > 0.05f ||
                                    std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z) > 0.01f);
}

class GamePlayScene : public ::testing::Test {
protected:
    Runtime rt{testsupport::quietServices()};

    void start(int level) {
        state::LevelSelection::LevelNo = level;
        rt.prefs().setInt(keys::CurrentLevels, level);
        rt.prefs().setInt(keys::Sound, 0);
        rt.loadScene("GamePlay");
        rt.applyPendingSceneChange();
        ASSERT_EQ(rt.sceneName(), "GamePlay");
        for (int i = 0; i < 3; ++i) rt.step(kFrame);
    }

    /// Runs one console line on this scene, expecting it to succeed; its first answer line.
    std::string run(const std::string& line) {
        ConsoleResult r = con.run(line);
        EXPECT_TRUE(r.ok()) << line << ": " << r.message;
        return r.lines.empty() ? std::string() : r.lines[0];
    }
    Console con{rt, state::consoleStatics()};

    console::Target ref(const std::string& text) {
        std::string error;
        auto t = console::resolveRef(rt.scene(), text, error);
        EXPECT_TRUE(t.has_value()) << error;
        return t.value_or(console::Target{});
    }

    SceneObject* levelRoot(int level) { return ref("@uiButtons.Levels[" + std::to_string(level - 1) + "]").object; }

    // Route points in driving order; the route carries no components of its own.
    std::vector<Flat> route(SceneObject& root) {
        std::vector<Flat> pts;
        SceneObject* r = root.child("Route");
        EXPECT_NE(r, nullptr) << root.name() << " has no Route";
        if (!r) return pts;
        EXPECT_TRUE(r->components().empty());
        for (std::size_t i = 0; i < r->children().size(); ++i) {
            const SceneObject& p = *r->children()[i];
            EXPECT_EQ(p.name(), "P" + std::to_string(i + 1));
            pts.push_back(flat(p.position()));
        }
        return pts;
    }

    std::vector<Footprint> roads(SceneObject& root) {
        std::vector<Footprint> out;
        root.scene().forEachObject([&](SceneObject& o) {
            if (o.name() == "Asphalt" && o.isDescendantOf(root) && o.activeInHierarchy())
                out.push_back(footprint(o, {0, 0, 0}, {1, 1, 1}));
        });
        return out;
    }

    static bool onRoad(const std::vector<Footprint>& roads, Flat p) {
        return std::any_of(roads.begin(), roads.end(), [&](const Footprint& f) { return f.contains(p); });
    }

    std::vector<SceneObject*> activeTagged(std::string_view tag, const SceneObject* within = nullptr) {
        std::vector<SceneObject*> out;
        for (SceneObject* o : rt.scene().findAllWithTag(tag))
            if (o->activeInHierarchy() && (!within || o->isDescendantOf(*within))) out.push_back(o);
        return out;
    }

    /// Takes the moving traffic of the level at `root` off the road, for tests whose
    /// driver does not look out for it.
    void withoutMovingTraffic(const SceneObject& root) {
        for (SceneObject* car : activeTagged("traffic", &root))
            if (car->get<CharacterWaypoint>()) car->setActive(false);
    }

    static Footprint triggerBox(const SceneObject& o) {
        auto* box = o.get<BoxCollider>();
        EXPECT_NE(box, nullptr) << o.name();
        return box ? footprint(o, box->center, box->size) : Footprint{};
    }
};

}  // namespace gameplaytest
