// The real "GamePlay" scene, level by level: what the authored content must guarantee
// for play (one level active with one finish, the vehicle on its road, a drivable route
// into the finish, stops on the route, hazards beside it) and a drive along each route.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/console/Console.h"
#include "platform/console/Ref.h"
#include "platform/ui/Button.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/VehicleController.h"
#include "state/ConsoleStatics.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

constexpr int kLevels = 10;
// One simulated frame at 60 steps a second, so loop counts written as 60 * n stand for n seconds
// of play.
constexpr float kFrame = 1.0f / 60.0f;

// A point or vector on the ground plane. Height is dropped, so slopes and the vehicle settling on
// its wheels don't affect the distances measured here.
struct Flat {
    float x = 0, z = 0;
};
Flat flat(const Vec3& v) { return {v.x, v.z}; }
float dist(Flat a, Flat b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Distance from p to the segment a-b, and how far along the polyline the closest point lies.
float segmentDistance(Flat p, Flat a, Flat b, float& along) {
    float dx = b.x - a.x, dz = b.z - a.z;
    float len2 = dx * dx + dz * dz;
    // t is the closest point's share of the segment, clamped so that points beyond an end measure
    // to that end. For p (3,4), a (0,0), b (10,0): t = 30/100 = 0.3, along = 3, distance = 4. A
    // segment of no length takes t = 0, which avoids dividing by zero and measures to a.
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0f, 1.0f) : 0.0f;
    along = t * std::sqrt(len2);
    return dist(p, {a.x + dx * t, a.z + dz * t});
}

// The ground-plane footprint of a box in an object's local space, tested in world space.
struct Footprint {
    // One corner and the two edge vectors leaving it, all in world space, so a rotated box needs
    // no special handling.
    Flat origin, ax, az;
    bool contains(Flat p) const {
        float px = p.x - origin.x, pz = p.z - origin.z;
        // Projecting onto an edge and dividing by its squared length gives 0 at the corner and 1
        // at the far end. This treats the two edges as perpendicular. An edge of no length gives
        // 0/0, which is NaN and fails the comparisons below, so an empty Footprint contains
        // nothing.
        float u = (px * ax.x + pz * ax.z) / (ax.x * ax.x + ax.z * ax.z);
        float v = (px * az.x + pz * az.z) / (az.x * az.x + az.z * az.z);
        return u >= 0 && u <= 1 && v >= 0 && v <= 1;
    }
};
// Transforms the low x/z corner and its two neighbours, then stores the neighbours as differences
// from that corner. The object's own transform thus ends up in the edge vectors. All three points
// are taken at the box's centre height.
Footprint footprint(const SceneObject& o, const Vec3& centre, const Vec3& size) {
    Vec3 lo{centre.x - size.x / 2, centre.y, centre.z - size.z / 2};
    Flat c0 = flat(o.transformPoint(lo));
    Flat cx = flat(o.transformPoint({lo.x + size.x, lo.y, lo.z}));
    Flat cz = flat(o.transformPoint({lo.x, lo.y, lo.z + size.z}));
    return {c0, {cx.x - c0.x, cx.z - c0.z}, {cz.x - c0.x, cz.z - c0.z}};
}

// Each test gets its own Runtime, but a test that loops over levels reloads the scene in that same
// Runtime. Object pointers belong to the scene they were looked up in, so fetch them again after
// each start().
class GamePlayScene : public ::testing::Test {
protected:
    Runtime rt{testsupport::quietServices()};

    // Selects the level both in the static and in the saved preference before the scene loads, so
    // the two agree while it is being set up. An ASSERT failing in here ends only start(), not the
    // test that called it.
    void start(int level) {
        state::LevelSelection::LevelNo = level;
        rt.prefs().setInt(keys::CurrentLevels, level);
        rt.prefs().setInt(keys::Sound, 0);
        rt.loadScene("GamePlay");
        // The load is only a request; the next call carries it out, and the name check shows that
        // it took effect.
        rt.applyPendingSceneChange();
        ASSERT_EQ(rt.sceneName(), "GamePlay");
        // A few frames let the scene get going before a test looks at it.
        for (int i = 0; i < 3; ++i) rt.step(kFrame);
    }

    // A reference that doesn't resolve records a failure but doesn't stop the test. The caller
    // gets an empty Target, so check the object before using it where it may be absent.
    console::Target ref(const std::string& text) {
        std::string error;
        auto t = console::resolveRef(rt.scene(), text, error);
        EXPECT_TRUE(t.has_value()) << error;
        return t.value_or(console::Target{});
    }

    // The controller's list counts from zero: level 1 is Levels[0] and level 10 is Levels[9].
    SceneObject* levelRoot(int level) { return ref("@uiButtons.Levels[" + std::to_string(level - 1) + "]").object; }

    // Route points in driving order; the route carries no components of its own.
    std::vector<Flat> route(SceneObject& root) {
        // Driving order is simply child order, and the names P1, P2 and so on are checked against
        // it, so a point inserted in the wrong place is reported. A missing Route gives an empty
        // list; check the size before using front() or back().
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
            // Only active asphalt under this level's root counts, so another level's road can't
            // make a point pass. Each piece is treated as a unit box around its origin, which
            // leaves its real size to the object's scale.
            if (o.name() == "Asphalt" && o.isDescendantOf(root) && o.activeInHierarchy())
                out.push_back(footprint(o, {0, 0, 0}, {1, 1, 1}));
        });
        return out;
    }

    // Lying on one piece is enough, so road pieces may overlap at joints and junctions.
    static bool onRoad(const std::vector<Footprint>& roads, Flat p) {
        return std::any_of(roads.begin(), roads.end(), [&](const Footprint& f) { return f.contains(p); });
    }

    // With no `within`, this searches the whole scene, which is how tests notice an active object
    // that belongs to the wrong level.
    std::vector<SceneObject*> activeTagged(std::string_view tag, const SceneObject* within = nullptr) {
        std::vector<SceneObject*> out;
        for (SceneObject* o : rt.scene().findAllWithTag(tag))
            if (o->activeInHierarchy() && (!within || o->isDescendantOf(*within))) out.push_back(o);
        return out;
    }

    // EXPECT is used because ASSERT can't appear in a function that returns a value. Without a
    // collider the result is the empty Footprint, which contains no point.
    static Footprint triggerBox(const SceneObject& o) {
        auto* box = o.get<BoxCollider>();
        EXPECT_NE(box, nullptr) << o.name();
        return box ? footprint(o, box->center, box->size) : Footprint{};
    }
};

// Closest distance from p to the route, and the distance along the route to that point.
float routeDistance(const std::vector<Flat>& r, Flat p, float& along) {
    // For a route of fewer than two points the loop doesn't run and this large distance is
    // returned, so "close to the route" checks fail. Example: on the route (0,0), (0,10), (10,10),
    // the point (4,11) is 4.1 from the first segment and 1 from the second, so the result is 1
    // with along = 10 + 4 = 14.
    float best = 1e9f, run = 0;
    along = 0;
    for (std::size_t i = 0; i + 1 < r.size(); ++i) {
        float a = 0;
        float d = segmentDistance(p, r[i], r[i + 1], a);
        if (d < best) {
            best = d;
            along = run + a;
        }
        // Added only after the segment has been tested, so `run` is the length of the segments
        // before the current one.
        run += dist(r[i], r[i + 1]);
    }
    return best;
}

// Sums the segments just as routeDistance does, so a position along the route can be compared
// directly with this total.
float routeLength(const std::vector<Flat>& r) {
    float run = 0;
    for (std::size_t i = 0; i + 1 < r.size(); ++i) run += dist(r[i], r[i + 1]);
    return run;
}

}  // namespace

TEST_F(GamePlayScene, EachLevelHasOneActiveRootAFinishAndTheVehicleOnItsRoad) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(level);
        SceneObject* root = levelRoot(level);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->activeInHierarchy());
        // The other roots are reached through the controller's list rather than by searching
        // active objects, so each can be checked while switched off.
        for (int other = 1; other <= kLevels; ++other) {
            if (other == level) continue;
            EXPECT_FALSE(levelRoot(other)->activeInHierarchy()) << "level root " << other;
        }

        // Searched across the whole scene on purpose: a finish left active in another level would
        // raise the count above one.
        auto wins = activeTagged("win");
        ASSERT_EQ(wins.size(), 1u);
        EXPECT_TRUE(wins[0]->isDescendantOf(*root));

        SceneObject* player = rt.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        const auto roadsHere = roads(*root);
        EXPECT_TRUE(onRoad(roadsHere, flat(player->position())));

        const auto r = route(*root);
        // A bend needs two segments and so three points; this also makes front() and back() below
        // valid.
        ASSERT_GE(r.size(), 3u);
        // The route has to begin near the vehicle and end inside the finish trigger, because the
        // driving test steers from point to point and relies on the last one to bring it in.
        EXPECT_LT(dist(r.front(), flat(player->position())), 10.0f);
        EXPECT_TRUE(triggerBox(*wins[0]).contains(r.back()));
        // Every point on the road, and bends a bus takes at speed.
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_TRUE(onRoad(roadsHere, r[i])) << "P" << i + 1;
            if (i + 2 < r.size()) {
                // Headings are measured from +z towards +x, hence x as the first argument.
                float h1 = std::atan2(r[i + 1].x - r[i].x, r[i + 1].z - r[i].z);
                float h2 = std::atan2(r[i + 2].x - r[i + 1].x, r[i + 2].z - r[i + 1].z);
                // The remainder wraps the difference into half a turn either way. Headings of 170
                // and -170 degrees differ by -340, which becomes 20 and passes; without the wrap
                // it would be reported as a sharp bend. The last factor turns radians into
                // degrees.
                float turn = std::fabs(std::remainder(h2 - h1, 6.2831853f)) * 57.29578f;
                // The bend is at r[i + 1], and point names count from one, hence P(i + 2).
                EXPECT_LE(turn, 30.0f) << "bend at P" << i + 2;
            }
        }
    }
}

TEST_F(GamePlayScene, StopsLieOnTheRouteBeforeTheFinishAndHazardsBesideIt) {
    struct Stops {
        int level, pickUps, dropOffs;
    };
    // Each row is level, pick-ups, drop-offs. Update it when stops are added to or removed from a
    // level, as the counts must match exactly.
    const Stops expected[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 3, 0},
                              {6, 0, 1}, {7, 0, 0}, {8, 0, 0}, {9, 3, 0}, {10, 0, 0}};
    for (const Stops& e : expected) {
        SCOPED_TRACE("level " + std::to_string(e.level));
        start(e.level);
        SceneObject* root = levelRoot(e.level);
        ASSERT_NE(root, nullptr);
        const auto r = route(*root);
        ASSERT_GE(r.size(), 2u);
        const float length = routeLength(r);

        auto pickUps = activeTagged("dooropen");
        auto dropOffs = activeTagged("doorclose");
        EXPECT_EQ(static_cast<int>(pickUps.size()), e.pickUps);
        EXPECT_EQ(static_cast<int>(dropOffs.size()), e.dropOffs);
        // Merged only after both counts are checked, so one loop can test the position of either
        // kind.
        pickUps.insert(pickUps.end(), dropOffs.begin(), dropOffs.end());
        for (SceneObject* stop : pickUps) {
            EXPECT_TRUE(stop->isDescendantOf(*root)) << stop->name();
            float along = 0;
            EXPECT_LT(routeDistance(r, flat(stop->position()), along), 2.0f) << stop->name();
            // A stop must be more than 20 units of driving short of the route's end, measured
            // along the bends rather than in a straight line.
            EXPECT_LT(along, length - 20.0f) << stop->name() << " is not before the finish";
        }
        // Traffic and mines stand off the road's 14-unit width, so the route never meets them.
        for (const char* tag : {"traffic", "mine"})
            for (SceneObject* hazard : activeTagged(tag, root)) {
                float along = 0;
                // Half of the 14-unit width is 7, so a limit of 9 keeps the hazard's position 2
                // units clear of the edge of a road centred on the route. Only the position is
                // measured, not the hazard's body.
                EXPECT_GT(routeDistance(r, flat(hazard->position()), along), 9.0f) << tag << " " << hazard->name();
            }
    }
}

// A plain follower of the route: steer at a point ahead, hold a town speed. Every level
// must take the vehicle from its start pose into the finish trigger. The opening scenes
// hold the vehicle first; stops are driven through (their doors belong to the boarding).
TEST_F(GamePlayScene, EveryRouteDrivesFromTheStartIntoTheFinish) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(level);
        SceneObject* root = levelRoot(level);
        ASSERT_NE(root, nullptr);
        const auto r = route(*root);
        auto wins = activeTagged("win");
        ASSERT_EQ(wins.size(), 1u);
        SceneObject* finish = wins[0];
        const Footprint goal = triggerBox(*finish);
        // activeTagged returns its own list, so switching stops off doesn't disturb the loop.
        for (SceneObject* stop : activeTagged("dooropen", root)) stop->setActive(false);
        for (SceneObject* stop : activeTagged("doorclose", root)) stop->setActive(false);

        SceneObject* player = rt.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        auto* vehicle = player->get<VehicleController>();
        ASSERT_NE(vehicle, nullptr);
        // This is the operation behind the intro's Play button, called directly so the drive
        // needn't wait for the button.
        rt.callOperation(*ref("@uiButtons").component, "offSprite");

        std::size_t next = 0;
        // The driver holds references to locals of this loop pass, including `next`, which it
        // moves on as it drives. It must not be called once the pass has ended.
        vehicle->externalDriver = [&](VehicleController& v) {
            // The loop below drops points closer than 12 units, several in one frame if need be,
            // so the vehicle aims ahead instead of circling a point it has just missed. It stops
            // at the last index, which keeps r[next] valid and the finish as the final target.
            Flat at = flat(player->position());
            while (next + 1 < r.size() && dist(at, r[next]) < 12.0f) ++next;
            Flat fwd = flat(player->forward());
            float dx = r[next].x - at.x, dz = r[next].z - at.z;
            // atan2 of the cross and dot products gives the signed angle from heading to target.
            // Facing +z with the target at (1,1) ahead, the cross is -1 and the dot is 1, so the
            // angle is -45 degrees: to the right.
            float angle = std::atan2(fwd.x * dz - fwd.z * dx, fwd.x * dx + fwd.z * dz);  // + = target to the left
            VehicleInput in;
            // Positive steer is to the right, hence the minus sign. Lock grows with the error:
            // 0.25 radians gives half lock, and 0.5 or more gives full lock.
            in.steer = std::clamp(-angle * 2.0f, -1.0f, 1.0f);
            // Full throttle below 11 units a second and none above it. The follower doesn't brake,
            // so bends have to be drivable at that speed.
            in.throttle = v.forwardSpeed() < 11.0f ? 1.0f : 0.0f;
            return in;
        };
        bool arrived = false;
        // Despite the name this is the total time off the road over the whole drive, not the
        // longest single spell. The limit of 0.5 seconds is about 30 frames.
        float worstOffRoad = 0;
        const auto roadsHere = roads(*root);
        // Allows 90 simulated seconds, which includes the time the opening scene holds the
        // vehicle.
        for (int frame = 0; frame < 60 * 90 && !arrived; ++frame) {
            rt.step(kFrame);
            Flat at = flat(player->position());
            if (!onRoad(roadsHere, at)) worstOffRoad += kFrame;
            // The vehicle's position is a single point, so a finish that has switched itself off
            // also counts as an arrival, even if that point isn't inside the box yet.
            arrived = goal.contains(at) || !finish->activeInHierarchy();
        }
        EXPECT_TRUE(arrived) << "stopped at " << player->position().x << " " << player->position().z
                             << " heading for P" << next + 1;
        EXPECT_LT(worstOffRoad, 0.5f) << "seconds off the road";
    }
}

namespace {

// Builds the path from the root down, giving the "/Parent/Child" form that console commands take.
std::string pathOf(const SceneObject& o) {
    return (o.parent() ? pathOf(*o.parent()) : std::string()) + "/" + o.name();
}

// The button at or below `within` whose event list `event` calls `op` on `target`.
SceneObject* buttonCalling(const SceneObject& within, const Component& target, std::string_view op,
                           std::vector<Binding> Button::*event = &Button::onClick) {
    // The visit can't be cut short, so once something is found the remaining objects return at
    // once and the first match is kept. Both the target component and the operation name must
    // match, so a button calling the same operation on another component is passed over. The
    // result is null when there is no match.
    SceneObject* found = nullptr;
    within.scene().forEachObject([&](SceneObject& o) {
        if (found || !(&o == &within || o.isDescendantOf(within))) return;
        if (auto* b = o.get<Button>())
            for (const Binding& binding : b->*event)
                if (binding.target == &target && binding.operation == op) found = &o;
    });
    return found;
}

}  // namespace

// The scene's own wiring: each control reaches the controller operation it stands for,
// and each sits where the player can press it at that moment.
TEST_F(GamePlayScene, ControlsAreBoundToTheControllerWhereThePlayerSeesThem) {
    start(1);
    Console con(rt, state::consoleStatics());
    // Runs one console command, records a failure with its message, and returns only the first
    // line of output, or an empty string if there is none.
    auto run = [&](const std::string& line) {
        ConsoleResult r = con.run(line);
        EXPECT_TRUE(r.ok()) << line << ": " << r.message;
        return r.lines.empty() ? std::string() : r.lines[0];
    };
    Component& ctl = *ref("@uiButtons").component;
    // Looks under each root in turn and keeps the first hit. If there is none it returns a path
    // that isn't expected to exist, so the test goes on to a failed command instead of using a
    // null pointer.
    auto anywhere = [&](std::string_view op, std::vector<Binding> Button::*event = &Button::onClick) {
        SceneObject* found = nullptr;
        for (auto& r : rt.scene().roots())
            if (!found) found = buttonCalling(*r, ctl, op, event);
        EXPECT_NE(found, nullptr) << "no button calls " << op;
        return found ? pathOf(*found) : std::string("/missing");
    };

    SceneObject* intro = ref("@uiButtons.levelSprites").object;
    SceneObject* play = buttonCalling(*intro, ctl, "offSprite");
    ASSERT_NE(play, nullptr);
    run("advance 1.6");
    run("press " + pathOf(*play));
    EXPECT_EQ(run("get active @uiButtons.levelSprites"), "false");

    run("press " + anywhere("pause"));
    run("advance 1.5");
    // Pausing is checked by its effect on game time, after the dialog has had time to open.
    EXPECT_EQ(run("get timescale"), "0");
    SceneObject* pauseDia = ref("@uiButtons.pauseDia").object;
    for (const char* op : {"resume", "restart", "Levelss", "main"})
        EXPECT_NE(buttonCalling(*pauseDia, ctl, op), nullptr) << "pause dialog: " << op;
    // Resume is pressed while the time scale is 0, so closing the dialog must not depend on game
    // time. Within 0.6 seconds the scale has to be back at 1 and the dialog shrunk to nothing.
    run("press " + pathOf(*buttonCalling(*pauseDia, ctl, "resume")));
    run("advance 0.6");
    EXPECT_EQ(run("get timescale"), "1");
    EXPECT_EQ(run("get scale @uiButtons.pauseDia"), "0 0 0");

    // The win dialog's buttons sit beside the next-level button.
    SceneObject* next = ref("@uiButtons.btnNext").object;
    // The binding must be on btnNext itself, not on a child; the search for its neighbours then
    // starts from its parent.
    EXPECT_EQ(buttonCalling(*next, ctl, "next"), next);
    for (const char* op : {"restart", "Levelss", "main"})
        EXPECT_NE(buttonCalling(*next->parent(), ctl, op), nullptr) << "win dialog: " << op;

    // Pedals drive the vehicle and sound the engine and brake; the switch changes controls.
    SceneObject* controls = ref("@uiButtons.canGroup").object;
    // Pedals use the press and release events rather than a click, as they act for as long as they
    // are held. The release binding must be on the same object as the press, or letting go would
    // not undo it.
    SceneObject* gas = buttonCalling(*controls, ctl, "engineSoundDown", &Button::onPress);
    SceneObject* brake = buttonCalling(*controls, ctl, "brakeSounddd", &Button::onPress);
    ASSERT_TRUE(gas && brake);
    EXPECT_EQ(buttonCalling(*controls, ctl, "engineSoundUp", &Button::onRelease), gas);
    EXPECT_EQ(buttonCalling(*controls, ctl, "brakeSoundddUp", &Button::onRelease), brake);
    SceneObject* player = rt.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    const Vec3 before = player->position();
    run("down " + pathOf(*gas));
    run("advance 2");
    EXPECT_EQ(run("get pitch @uiButtons.engineSound"), "0.6");
    // Measured on the ground plane, so the vehicle settling vertically doesn't count as driving.
    EXPECT_GT(dist(flat(player->position()), flat(before)), 5.0f) << "the accelerator does not drive";
    run("up " + pathOf(*gas));
    run("advance 0.1");
    // The engine sound keeps playing and only its pitch changes, 0.6 when held and 0.25 when
    // released, while the brake sound starts and stops.
    EXPECT_EQ(run("get pitch @uiButtons.engineSound"), "0.25");
    run("down " + pathOf(*brake));
    EXPECT_EQ(run("get playing @uiButtons.brakeSound"), "true");
    run("up " + pathOf(*brake));
    EXPECT_EQ(run("get playing @uiButtons.brakeSound"), "false");
    run("press " + anywhere("ChangeControl"));
    // The switch goes from 0 to 2 and back to 0. The second press proves that it toggles, and
    // leaves the buttons selected.
    EXPECT_EQ(run("get field @uiButtons.canGroup:MobileControls controlType"), "2");
    run("press " + anywhere("ChangeControl"));
    EXPECT_EQ(run("get field @uiButtons.canGroup:MobileControls controlType"), "0");
}

namespace {

// The view the player sees: the drawing camera's place and direction.
struct View {
    // Place and direction are copies, so a view taken earlier can be compared with a later one of
    // the same camera.
    const Camera* camera = nullptr;
    Vec3 at, looking;
};
View viewOf(const Scene& scene) {
    const Camera* c = activeCamera(scene);
    // With no active camera the view has a null camera, which callers check before reading the
    // rest.
    if (!c) return {};
    return {c, c->object().position(), c->object().forward()};
}
bool moved(const View& a, const View& b) {
    Vec3 d{a.at.x - b.at.x, a.at.y - b.at.y, a.at.z - b.at.z};
    Vec3 f{a.looking.x - b.looking.x, a.looking.y - b.looking.y, a.looking.z - b.looking.z};
    // Both views must come from the same camera, so a cut to another one doesn't pass as movement.
    // Either a shift of more than 0.05 units or a turn of more than about 0.01 radians (0.6
    // degrees) is enough, which covers a camera that only turns on the spot.
    return a.camera == b.camera && (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > 0.05f ||
                                    std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z) > 0.01f);
}

}  // namespace

// After each opening scene, winning shows a finish picture that moves (a turning finish
// camera or a video flying over the level), then the win dialog on screen; the level-5
// intro video moves too. Times are seconds after entering the finish.
TEST_F(GamePlayScene, FinishViewsAndVideosMoveAndTheWinDialogComesOnScreen) {
    struct Finish {
        int level;
        float look;    // a moment in the finish view
        float dialog;  // by then the win dialog is on screen
    };
    // Each row is level, look, dialog. Level 2, for example, is viewed at 8 seconds and must show
    // its dialog by 21.5. Retime a row when that level's finish sequence changes length.
    const Finish table[] = {{1, 1, 6.5f},  {2, 8, 21.5f}, {3, 1, 6.5f},  {4, 3, 16}, {5, 0.3f, 2},
                            {6, 3, 14},    {7, 1, 6.5f},  {8, 3, 9},     {9, 0.3f, 2}, {10, 1, 14}};
    for (const Finish& f : table) {
        SCOPED_TRACE("level " + std::to_string(f.level));
        start(f.level);
        Component& ctl = *ref("@uiButtons").component;
        rt.callOperation(ctl, "offSprite");
        if (f.level == 5) {
            // Two seconds into the intro the drawing camera must belong to the video; a third of a
            // second later it must have moved.
            for (int i = 0; i < 120; ++i) rt.step(kFrame);
            View a = viewOf(rt.scene());
            ASSERT_NE(a.camera, nullptr);
            EXPECT_TRUE(a.camera->object().isDescendantOf(*ref("@uiButtons.lvlvideo[0]").object));
            for (int i = 0; i < 20; ++i) rt.step(kFrame);
            EXPECT_TRUE(moved(a, viewOf(rt.scene()))) << "the level-5 intro video stands still";
        }
        for (int i = 0; i < 60 * 17; ++i) rt.step(kFrame);  // every opening scene is over

        SceneObject* player = rt.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        // Remembered so the finish view can be shown to use a different camera.
        const Camera* chase = viewOf(rt.scene()).camera;
        ASSERT_NE(chase, nullptr);
        EXPECT_TRUE(chase->object().isDescendantOf(*player)) << "driving view is not the vehicle's";
        auto wins = activeTagged("win");
        ASSERT_EQ(wins.size(), 1u);
        // The contact is delivered by hand, so this test doesn't depend on driving the route.
        rt.deliverContact(ContactKind::Enter, *player, *wins[0]);

        // Shared by the runTo calls, so their arguments are times since the contact and not
        // durations: for level 1, runTo(1), runTo(1.4) and runTo(6.5) run 1, 0.4 and 5.1 seconds.
        float t = 0;
        auto runTo = [&](float until) {
            for (; t < until; t += kFrame) rt.step(kFrame);
        };
        runTo(f.look);
        View a = viewOf(rt.scene());
        ASSERT_NE(a.camera, nullptr);
        EXPECT_NE(a.camera, chase) << "the finish keeps the driving view";
        runTo(f.look + 0.4f);
        EXPECT_TRUE(moved(a, viewOf(rt.scene()))) << "the finish picture stands still";

        runTo(f.dialog);
        SceneObject* dialog = ref("@gameComplete.diaComplete").object;
        auto shown = uiElementOf(rt.scene(), *dialog);
        ASSERT_TRUE(shown.has_value()) << "win dialog not on screen";
        // The scale is included so that a dialog still shrunk, though already laid out, doesn't
        // count as shown.
        EXPECT_GT(shown->rect.w * shown->scaleX, 300.0f);
        for (const char* op : {"restart", "Levelss", "main"})
            EXPECT_NE(buttonCalling(*dialog, ctl, op), nullptr) << op;
        // Level 10 is the last, so it offers no next level.
        EXPECT_EQ(ref("@uiButtons.btnNext").object->activeInHierarchy(), f.level != 10);
    }
}

// A traffic collision puts the failure dialog on screen with its buttons, also in the
// middle of a finish view, when the driving canvases are hidden.
TEST_F(GamePlayScene, TheFailureDialogComesOnScreenEvenDuringAFinish) {
    for (bool duringFinish : {false, true}) {
        SCOPED_TRACE(duringFinish ? "during the finish" : "while driving");
        start(4);
        Component& ctl = *ref("@uiButtons").component;
        rt.callOperation(ctl, "offSprite");
        SceneObject* player = rt.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        SceneObject* root = levelRoot(4);
        auto traffic = activeTagged("traffic", root);
        // Stops here if the level has no traffic, since the first one is used as the collision
        // partner below.
        ASSERT_FALSE(traffic.empty());
        // One second after the contact, plus the two seconds below, is still within level 4's
        // finish view, which the table above samples at 3 seconds.
        if (duringFinish) {
            rt.deliverContact(ContactKind::Enter, *player, *activeTagged("win")[0]);
            for (int i = 0; i < 60; ++i) rt.step(kFrame);
        }
        // Traffic is struck as a solid body, hence Collide, whereas the finish is a trigger that
        // is entered.
        rt.deliverContact(ContactKind::Collide, *player, *traffic[0]);
        for (int i = 0; i < 120; ++i) rt.step(kFrame);
        SceneObject* dialog = ref("@gameFailed.diaFailed").object;
        auto shown = uiElementOf(rt.scene(), *dialog);
        ASSERT_TRUE(shown.has_value()) << "failure dialog not on screen";
        EXPECT_GT(shown->rect.w * shown->scaleX, 300.0f);
        for (const char* op : {"restart", "Levelss", "main"})
            EXPECT_NE(buttonCalling(*dialog, ctl, op), nullptr) << op;
    }
}
