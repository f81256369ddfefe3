// The real "ParkingScene" as authored: what every level must hold for play. The per-level
// arrays have eleven entries (entry 0 for no level), all inactive, like the floor sets and
// the environment; the car holds its body, colliders, controller and touch counter on one
// object tagged "Player"; every obstacle can flash and show its warning; every step opens
// something hidden; and every level has one goal, a route into it and a player's arrow.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "autopilot/Route.h"
#include "parking/Controller_Script.h"
#include "parking/DOPArking.h"
#include "parking/PlayerSecondmode.h"
#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

// Loads the real parking scene without a window and checks what was authored in it, level by
// level. The fixture's load() stores the level, brings the scene in, can step the first frame, and
// hands back the scene's controller; the tests reach spawns, level roots, floors and panels
// through that controller and visit whole subtrees with walk(). Checks of authored state skip the
// first frame, while checks of a level in play need it, because the set-up shows the level's
// objects. The shared statics are reset around each test, and the level loop reloads the scene ten
// times in one runtime.
class ParkingSceneLayout : public ::testing::Test {
protected:
    // GoogleTest builds the fixture, and with it the Runtime member, before it calls SetUp, so the
    // reset falls between that and the first scene load.
    void SetUp() override { state::resetStatics(); }
    void TearDown() override { state::resetStatics(); }

    /// Loads the scene for `level`; with `setUp`, runs the first frame (the set-up).
    Controller_Script& load(int level, bool setUp = true) {
        // Written ahead of the load, so whatever reads the level while the scene comes up or in
        // its first frame finds this one.
        rt.prefs().setInt(keys::ModetwoCurrentLevels, level);
        rt.loadScene("ParkingScene");
        // The requested load is still pending until this call; the name check and the lookup below
        // need the new scene in place.
        rt.applyPendingSceneChange();
        // An EXPECT, because the fatal ASSERT macros return without a value and this function has
        // to return a reference.
        EXPECT_EQ(rt.sceneName(), "ParkingScene");
        if (setUp) rt.step(1.0f / 60.0f);
        // The controller belongs to the scene just loaded, so take a new reference after each
        // load, as the level loop does.
        return *rt.scene().findByPath("GameManager")->get<Controller_Script>();
    }
    // Visits the object itself first, then its children depth first, whether they are active or
    // not.
    static void walk(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
        fn(o);
        for (const auto& c : o.children()) walk(*c, fn);
    }

    Runtime rt{testsupport::quietServices()};
};

}  // namespace

TEST_F(ParkingSceneLayout, ArraysHaveElevenInactiveEntriesAndTheCarIsOneTaggedBody) {
    Controller_Script& c = load(0, false);  // as authored
    ASSERT_EQ(c.playerspawnpos.size(), 11u);
    ASSERT_EQ(c.all_levles.size(), 11u);
    // The sizes asserted above keep indexes 0 to 10 in range here.
    for (std::size_t n = 0; n < 11; ++n) {
        ASSERT_NE(c.playerspawnpos[n], nullptr);
        ASSERT_NE(c.all_levles[n], nullptr);
        EXPECT_FALSE(c.playerspawnpos[n]->activeSelf()) << "spawn " << n;
        EXPECT_FALSE(c.all_levles[n]->activeSelf()) << "level " << n;
    }
    for (SceneObject* o : {c.floor1, c.floor2, c.floor3, c.parkenvironment}) {
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->activeSelf()) << o->path();
    }
    ASSERT_FALSE(c.allcars.empty());
    SceneObject& car = *c.allcars[0];
    EXPECT_EQ(car.tag(), "Player");
    EXPECT_NE(car.get<RigidBody>(), nullptr);
    EXPECT_NE(car.get<VehicleController>(), nullptr);
    ASSERT_NE(car.get<PlayerSecondmode>(), nullptr);
    EXPECT_NE(car.get<PlayerSecondmode>()->clip, nullptr);
    EXPECT_NE(car.get<PlayerSecondmode>()->Collisiontext, nullptr);
    // Every collider of the car is on an object tagged "Player", so the steps see it.
    walk(car, [](SceneObject& o) {
        if (o.get<Collider>()) {
            EXPECT_EQ(o.tag(), "Player") << o.path();
        }
    });
    for (SceneObject* o : {c.pausepannel, c.compannel, c.failpannel, c.settingPannel, c.adLoading, c.loadingpannel,
                           c.cameraobject})
        EXPECT_FALSE(o->activeSelf()) << o->path();
}

TEST_F(ParkingSceneLayout, EveryLevelHasAGoalARouteIntoItObstaclesThatFlashAndStepsThatOpen) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Runs the first frame as well; without it the level root would still be inactive and no
        // arrow would count as shown.
        Controller_Script& c = load(level);
        SceneObject& root = *c.all_levles[static_cast<std::size_t>(level)];
        int goals = 0, arrowsShown = 0;
        std::vector<SceneObject*> opened;
        walk(root, [&](SceneObject& o) {
            if (o.tag() == "complete") {
                ++goals;
                // An ASSERT inside this lambda leaves only the lambda: the remaining checks of
                // this object are skipped, and the walk goes on to the next one.
                ASSERT_NE(o.get<BoxCollider>(), nullptr) << o.path();
                EXPECT_TRUE(o.get<BoxCollider>()->isTrigger) << o.path();
            }
            // The first child is taken to be the warning, so the order of children matters:
            // another child put in front of it would be checked in its place.
            if (o.tag() == "fail") {
                EXPECT_NE(o.get<MeshRenderer>(), nullptr) << o.path();
                EXPECT_NE(o.get<Collider>(), nullptr) << o.path();
                ASSERT_FALSE(o.children().empty()) << o.path();
                EXPECT_FALSE(o.children().front()->activeSelf()) << o.path() << ": the warning shows at a touch";
            }
            if (o.tag() == "vehicle") {
                EXPECT_NE(o.get<Collider>(), nullptr) << o.path();
            }
            // Only the first entry of parkingObj is checked, and it must still be hidden after the
            // first frame, or the step would have nothing to reveal.
            if (auto* step = o.get<DOPArking>()) {
                ASSERT_NE(o.get<BoxCollider>(), nullptr) << o.path();
                EXPECT_TRUE(o.get<BoxCollider>()->isTrigger) << o.path();
                ASSERT_FALSE(step->parkingObj.empty()) << o.path();
                ASSERT_NE(step->parkingObj[0], nullptr) << o.path();
                EXPECT_FALSE(step->parkingObj[0]->activeSelf()) << o.path() << " opens something already shown";
                opened.push_back(step->parkingObj[0]);
            }
            // Counts direct children of an object named "Arrows", and only those whose parents are
            // all active too, so an arrow under a hidden group does not count.
            if (o.parent() && o.parent()->name() == "Arrows" && o.activeInHierarchy()) ++arrowsShown;
        });
        EXPECT_EQ(goals, 1);
        EXPECT_GE(opened.size(), 1u);
        EXPECT_GE(arrowsShown, 1) << "a player sees where to go from the start";

        std::string error;
        // A route that cannot be read comes back empty with the reason in `error`, which the
        // assertion prints.
        auto route = autopilot::readRoute(root, error);
        ASSERT_TRUE(route) << error;
        EXPECT_GE(route->size(), 3u);
        // The car starts on its level's spawn, on the level's floor set.
        EXPECT_TRUE(c.playerspawnpos[static_cast<std::size_t>(level)]->activeSelf());
        // Sets 1 and 2 pick floor1 and floor2; any other result is taken as floor3.
        SceneObject* floor = Controller_Script::floorSetOf(level) == 1   ? c.floor1
                             : Controller_Script::floorSetOf(level) == 2 ? c.floor2
                                                                         : c.floor3;
        EXPECT_TRUE(floor->activeSelf());
    }
}

TEST_F(ParkingSceneLayout, EveryButtonOperationOfTheControllerIsOnAPanel) {
    Controller_Script& c = load(1, false);
    // A set, so an operation bound on several buttons still counts once and the check below
    // compares with exactly 1.
    std::set<std::string> bound;
    for (const auto& root : rt.scene().roots())
        walk(*root, [&](SceneObject& o) {
            // Press, release and click bindings all count, but only those aimed at this very
            // controller: an operation of the same name on another component is ignored.
            if (auto* b = o.get<Button>())
                for (const auto* list : {&b->onPress, &b->onRelease, &b->onClick})
                    for (const Binding& binding : *list)
                        if (binding.target == &c) bound.insert(binding.operation);
        });
    // This list is kept by hand; an operation added to the controller is not checked until its
    // name is added here.
    for (const char* op : {"pausebtn", "resumebtn", "nextbtn", "nextformodeMethod", "homebtn", "replay", "levelsbtn",
                           "steering", "leftright", "ChangeControl", "Setting", "crosssettingpannel", "busad",
                           "miniPub", "truckGame", "carGame"})
        EXPECT_EQ(bound.count(op), 1u) << op << " is on no button";
}
