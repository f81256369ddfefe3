// The real "ParkingScene": the parking car's lamps from the HUD's light buttons, the
// entry barrier ahead of each spawn rising for the car only, and the aisle car driving
// its loop in the levels from 5 up (and nowhere below).
#include <gtest/gtest.h>

#include <string>

#include "platform/Runtime.h"
#include "platform/anim/Animator.h"
#include "platform/console/Console.h"
#include "state/ConsoleStatics.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"
#include "support/QuietServices.h"
#include "world/indicators.h"

using namespace hw;

namespace {

class ParkingLights : public ::testing::Test {
protected:
    void SetUp() override { state::resetStatics(); }
    void TearDown() override { state::resetStatics(); }

    void load(int level) {
        rt.prefs().setInt(keys::ModetwoCurrentLevels, level);
        rt.loadScene("ParkingScene");
        rt.applyPendingSceneChange();
        ASSERT_EQ(rt.sceneName(), "ParkingScene");
        run("frames 2");
    }
    std::string run(const std::string& line) {
        ConsoleResult r = con.run(line);
        EXPECT_TRUE(r.ok()) << line << ": " << r.message;
        return r.lines.empty() ? std::string() : r.lines[0];
    }
    SceneObject* at(const std::string& path) { return rt.scene().findByPath(path); }

    Runtime rt{testsupport::quietServices()};
    Console con{rt, state::consoleStatics()};
};

}  // namespace

TEST_F(ParkingLights, TheHudButtonsWorkTheParkingCarsLamps) {
    load(1);
    auto* lamps = at("Cars/PlayerCar")->get<indicators>();
    ASSERT_NE(lamps, nullptr);
    ASSERT_EQ(lamps->indicate.size(), 2u);
    run("down /Hud/Lights/LeftIndicator");
    run("down /Hud/Lights/BrakeLights");
    run("advance 0.25");
    EXPECT_TRUE(lamps->indicate[1]->activeSelf());
    EXPECT_FALSE(lamps->indicate[0]->activeSelf());
    EXPECT_TRUE(lamps->Brake[0]->activeSelf() && lamps->Brake[1]->activeSelf());
    run("up /Hud/Lights/LeftIndicator");
    run("up /Hud/Lights/BrakeLights");
    run("advance 1");
    EXPECT_FALSE(lamps->indicate[1]->activeSelf());
    EXPECT_FALSE(lamps->Brake[0]->activeSelf());
}

TEST_F(ParkingLights, EachLevelHasAnEntryBarrierAndTheAisleCarFromLevelFiveUp) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        load(level);
        const std::string root = "/Levels/Level" + std::to_string(level);
        SceneObject* gate = at(root.substr(1) + "/EntryBarrier");
        ASSERT_NE(gate, nullptr);
        ASSERT_TRUE(gate->activeInHierarchy());
        SceneObject* car = at("Cars/PlayerCar");
        // Ahead of the spawn, clear of the car as it stands there.
        EXPECT_GT(gate->position().z, car->position().z + 3);
        EXPECT_LT(distance(gate->position(), car->position()), 8.0f);

        SceneObject* aisle = at(root.substr(1) + "/AisleTraffic/Car");
        EXPECT_EQ(aisle != nullptr, level >= 5);
        Vec3 from{};
        if (aisle) {
            EXPECT_EQ(aisle->tag(), "vehicle");  // a touch counts, as with a parked car
            from = aisle->position();
        }
        // Another body passing through changes nothing; the car raises it while inside.
        const std::string other = aisle ? root + "/AisleTraffic/Car" : root + "/Route/P1";
        run("contact enter " + root + "/EntryBarrier " + other);
        run("advance 2");
        if (aisle) {
            EXPECT_GT(distance(aisle->position(), from), 8.0f);
        }
        EXPECT_FALSE(gate->get<Animator>()->getBool("signalon"));
        run("contact enter " + root + "/EntryBarrier #Player");
        EXPECT_TRUE(gate->get<Animator>()->getBool("signalon"));
        run("contact exit " + root + "/EntryBarrier #Player");
        EXPECT_FALSE(gate->get<Animator>()->getBool("signalon"));
    }
}
