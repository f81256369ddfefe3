// The navigation arrow: finish trigger first, then a pick-up stop, then a drop-off stop;
// with no goal about it keeps its last direction.
#include "world/ArrowTrans.h"
#include "WorldTestSupport.h"

using namespace hw;
using worldtest::expectNear;

using ArrowTransTest = worldtest::WorldScene;

TEST_F(ArrowTransTest, PointsAtTheGoalOfHighestPriorityAndKeepsItsLastDirection) {
    SceneObject& arrow = scene.createObject("Arrow");
    arrow.setPosition({0, 0, 0});
    arrow.add<ArrowTrans>();
    SceneObject& win = scene.createObject("Finish");
    win.setTag("win");
    win.setPosition({0, 0, 50});
    SceneObject& stops = scene.createObject("Stops");
    SceneObject& pickUp = scene.createObject("PickUp", &stops);
    pickUp.setTag("dooropen");
    pickUp.setPosition({50, 0, 0});
    SceneObject& dropOff = scene.createObject("DropOff");
    dropOff.setTag("doorclose");
    dropOff.setPosition({-50, 0, 0});
    scene.activateAll();

    struct Step { const char* what; SceneObject* deactivate; Vec3 forward; };
    const Step steps[] = {
        {"all three about: the finish", nullptr, {0, 0, 1}},
        {"finish gone: the pick-up stop", &win, {1, 0, 0}},
        {"pick-up's parent inactive: the drop-off stop", &stops, {-1, 0, 0}},
        {"nothing tagged about: the last direction holds", &dropOff, {-1, 0, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.deactivate) s.deactivate->setActive(false);
        rt.step(0.02f);
        expectNear(arrow.forward(), s.forward);
    }
    // Goals come back: the finish wins again, and the arrow follows it as the car moves.
    pickUp.setTag("Untagged");
    stops.setActive(true);
    win.setActive(true);
    arrow.setPosition({0, 0, 100});
    rt.step(0.02f);
    expectNear(arrow.forward(), {0, 0, -1});
}
