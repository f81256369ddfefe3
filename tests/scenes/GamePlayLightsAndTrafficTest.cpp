// The real "GamePlay" scene: each player vehicle's lamps worked from the HUD's light
// buttons and the keyboard, the moving traffic of every level on its way with its wheels
// turning, and a checkpoint barrier rising for the vehicle and falling behind it.
#include "GamePlayFixture.h"

#include "platform/anim/Animator.h"
#include "world/indicators.h"

using namespace gameplaytest;

namespace {

class GamePlayLights : public GamePlayScene {
protected:
    void SetUp() override { state::resetStatics(); }
    void TearDown() override { state::resetStatics(); }
};

}  // namespace

TEST_F(GamePlayLights, TheHudButtonsAndKeysWorkTheLampsOfEachVehicle) {
    // Level 1 drives the city bus, level 5 the coach, level 3 the army truck.
    for (int level : {1, 5, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        state::resetStatics();
        start(level);
        SceneObject* bus = rt.findWithTag("Player");
        ASSERT_NE(bus, nullptr);
        auto* lamps = bus->get<indicators>();
        ASSERT_NE(lamps, nullptr);
        ASSERT_EQ(lamps->indicate.size(), 2u);
        ASSERT_EQ(lamps->Brake.size(), 2u);
        for (SceneObject* lamp : {lamps->indicate[0], lamps->indicate[1], lamps->Brake[0], lamps->Brake[1]}) {
            ASSERT_NE(lamp, nullptr);
            EXPECT_TRUE(lamp->isDescendantOf(*bus));
        }
        SceneObject* right = lamps->indicate[0];
        SceneObject* left = lamps->indicate[1];

        run("down /Hud/Lights/RightIndicator");
        run("down /Hud/Lights/BrakeLights");
        run("advance 0.25");
        EXPECT_TRUE(right->activeSelf());
        EXPECT_FALSE(left->activeSelf());
        EXPECT_TRUE(lamps->Brake[0]->activeSelf() && lamps->Brake[1]->activeSelf());
        run("advance 0.5");  // the dark half
        EXPECT_FALSE(right->activeSelf());
        run("up /Hud/Lights/RightIndicator");
        run("up /Hud/Lights/BrakeLights");
        run("advance 1");
        EXPECT_FALSE(right->activeSelf());
        EXPECT_FALSE(lamps->Brake[0]->activeSelf());
        run("expect static indicators.isRight == false");

        run("key down Q");
        run("advance 0.25");
        EXPECT_TRUE(left->activeSelf());
        run("key up Q");
        run("advance 1");
        EXPECT_FALSE(left->activeSelf());
    }
}

// Every level has vehicles driving their loops with turning wheels, and walkers on the
// pavements, from the moment the level is set up (before the player drives off).
TEST_F(GamePlayLights, EveryLevelHasTrafficOnTheMove) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(level);
        SceneObject* root = levelRoot(level);
        ASSERT_NE(root, nullptr);
        const std::string at = "/Levels/Level" + std::to_string(level);
        struct Seen { std::string path; Vec3 from; Quat wheel; };
        std::vector<Seen> movers;
        for (const char* name : {"/MovingTraffic/Car", "/MovingTraffic/Van"}) {
            SceneObject* o = ref(at + name).object;
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->tag(), "traffic");
            movers.push_back({at + name, o->position(), o->descendant("Wheels/FrontLeft")->localRotation()});
        }
        SceneObject* walker = ref(at + "/Walkers/Walker1").object;
        ASSERT_NE(walker, nullptr);
        const Vec3 walkerFrom = walker->position();
        run("advance 3");
        for (const Seen& m : movers) {
            SceneObject* o = ref(m.path).object;
            EXPECT_GT(distance(o->position(), m.from), 20.0f) << m.path;
            EXPECT_NEAR(o->position().y, m.from.y, 0.05f) << m.path << " keeps to the road surface";
            EXPECT_NE(o->descendant("Wheels/FrontLeft")->localRotation().w, m.wheel.w) << m.path;
        }
        EXPECT_GT(distance(walker->position(), walkerFrom), 3.0f);
        EXPECT_LT(distance(walker->position(), walkerFrom), 5.0f);
    }
}

TEST_F(GamePlayLights, ACheckpointBarrierRisesForTheVehicleOnly) {
    for (int level : {3, 7, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(level);
        const std::string barrier = "/Levels/Level" + std::to_string(level) + "/Checkpoint";
        SceneObject* gate = ref(barrier).object;
        ASSERT_NE(gate, nullptr);
        SceneObject* car = ref("/Levels/Level" + std::to_string(level) + "/MovingTraffic/Car").object;
        run("contact enter " + barrier + " " + car->path());
        run("advance 1.5");
        run("expect param " + barrier + " signalon == false");
        run("contact enter " + barrier + " #Player");
        run("expect log contains PlayerSignal");
        run("advance 1.5");
        run("expect param " + barrier + " signalon == true");
        SceneObject* arm = gate->child("Arm");
        ASSERT_NE(arm, nullptr);
        EXPECT_GT(arm->localRotation().z, 0.6f);  // turned about 80 degrees up
        run("contact exit " + barrier + " #Player");
        run("advance 1.5");
        EXPECT_NEAR(arm->localRotation().w, 1.0f, 1e-4f);  // back down across the road
    }
}
