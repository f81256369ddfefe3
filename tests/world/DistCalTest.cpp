// The pedestrian that stops for the player vehicle: the distance rounded halves-to-even,
// the walker enabled only above 8, and the last distance kept without a player.
#include "missions/AIWayPoints.h"
#include "missions/BezierMover.h"
#include "world/DistCal.h"
#include "WorldTestSupport.h"

using namespace hw;

namespace {

class DistCalTest : public worldtest::WorldScene {
protected:
    SceneObject& man = scene.createObject("Man");
    SceneObject& spot = scene.createObject("Spot");  // a one-point path: the walker stands
    BezierMover& walker = man.add<BezierMover>();
    DistCal& cal = man.add<DistCal>();
    SceneObject& bus = scene.createObject("Bus");

    void SetUp() override {
        spot.add<AIWayPoints>().waypoints = {&spot};
        walker.waypointscontainer = &spot;
        bus.setTag("Player");
        scene.activateAll();
    }
};

}  // namespace

TEST_F(DistCalTest, WalksOnlyWhileTheRoundedDistanceIsAboveEight) {
    struct Case { Vec3 bus; float dist; bool walks; };
    const Case cases[] = {
        {{8.4f, 0, 0}, 8, false}, {{8.5f, 0, 0}, 8, false}, {{8.6f, 0, 0}, 9, true},
        {{0, 7.5f, 0}, 8, false}, {{6, 0, 7}, 9, true},      {{9.5f, 0, 0}, 10, true},
        {{0, 0, 0}, 0, false},    {{100, 0, 0}, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bus.x + c.bus.y + c.bus.z);
        bus.setPosition(c.bus);
        rt.step(0.02f);
        EXPECT_EQ(cal.dist, c.dist);
        EXPECT_EQ(walker.enabled(), c.walks);
        EXPECT_EQ(cal.other, &bus);
    }
}

TEST_F(DistCalTest, WithoutAPlayerTheLastDistanceHolds) {
    // Before the first measurement dist is 0: an authored-enabled walker is stopped.
    bus.setTag("Untagged");
    rt.step(0.02f);
    EXPECT_EQ(cal.dist, 0);
    EXPECT_FALSE(walker.enabled());
    EXPECT_EQ(cal.other, nullptr);

    bus.setTag("Player");
    bus.setPosition({20, 0, 0});
    rt.step(0.02f);
    EXPECT_TRUE(walker.enabled());
    // A won level untags the vehicle, and an inactive one is not found: 20 holds.
    for (auto lose : {+[](SceneObject& b) { b.setTag("Untagged"); }, +[](SceneObject& b) {
             b.setTag("Player");
             b.setActive(false);
         }}) {
        lose(bus);
        bus.setPosition({1, 0, 0});
        rt.step(0.02f);
        EXPECT_EQ(cal.dist, 20);
        EXPECT_TRUE(walker.enabled());
        EXPECT_EQ(cal.other, &bus);
    }
}

TEST_F(DistCalTest, MeasuresAtPhysicsStepsOnly) {
    bus.setPosition({20, 0, 0});
    rt.step(0.01f);  // no physics step yet
    EXPECT_EQ(cal.dist, 0);
    rt.step(0.01f);
    EXPECT_EQ(cal.dist, 20);
}
