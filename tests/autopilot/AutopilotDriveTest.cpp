// The autopilot on a small level of its own: the route followed in order through a
// corner, held by the intro until its button, stopped at the stop until the door button
// frees it, the finish reached and the dialog seen; driving at traffic loses the level;
// a route that does not end in the finish is given up, not reported as won; two runs
// are the same to the frame.
#include <gtest/gtest.h>

#include <string>

#include "autopilot/Autopilot.h"
#include "autopilot/FixtureLevel.h"
#include "platform/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneLibrary.h"
#include "support/QuietServices.h"

using namespace hw;
using hw::autopilot::Autopilot;
using hw::autopilot::Phase;

namespace {

struct Level : ::testing::Test {
    Runtime rt{testsupport::quietServices()};
    Autopilot ap{rt, fixture::fixtureNames()};

    void load(const std::string& text) {
        std::string error;
        auto desc = rt.scenes().parseSceneText(text, "Fixture.json", error);
        ASSERT_TRUE(desc) << error;
        rt.setScene(*desc);
    }
    // Runs frames until the autopilot is done or `seconds` of game time have passed.
    void run(double seconds) {
        const double until = rt.time() + seconds;
        while (rt.time() < until && !hw::autopilot::isOver(ap.phase()))
            rt.step(1.0f / 60);
    }
    bool logged(const std::string& text) { return rt.log().contains(text); }
};

}  // namespace

TEST_F(Level, DrivesTheRouteThroughTheStopToTheFinish) {
    load(fixture::levelText());
    ap.drive();
    // Nothing is pressed before the screen has run a frame (its start entries).
    EXPECT_TRUE(rt.scene().findByPath("Canvas/Intro")->activeSelf());
    rt.step(1.0f / 60);
    // Then the intro button is pressed as a player would; the vehicle is held for 2 s.
    EXPECT_FALSE(rt.scene().findByPath("Canvas/Intro")->activeSelf());
    EXPECT_EQ(ap.phase(), Phase::Held);

    run(120);
    ASSERT_EQ(ap.phase(), Phase::Won) << ap.status();
    const auto& rep = ap.report();
    EXPECT_EQ(rep.level, 2);  // the second entry of the level list is the active one
    EXPECT_EQ(rep.stops, 2);
    // The same door button at both stops, pressed once at each.
    EXPECT_EQ(rep.buttons, (std::vector<std::string>{"openDoor", "openDoor"}));
    // Route points in driving order (by number, not by child order), the stop among them.
    std::vector<std::string> firstWords;
    for (const auto& r : rep.route) firstWords.push_back(r.substr(0, r.find(' ')));
    EXPECT_EQ(firstWords, (std::vector<std::string>{"P1", "stop", "P2", "P3", "P4", "stop", "finish"}));
    // Held 2 s, about 100 + 85 m of road and 5 s at each stop: well under a minute.
    ASSERT_TRUE(rep.secondsToFinish());
    EXPECT_GT(*rep.secondsToFinish(), 15.0);
    EXPECT_LT(*rep.secondsToFinish(), 60.0);
    // The bus's nose is 5 m ahead of its centre: it ends with the nose in the finish.
    EXPECT_TRUE(logged("autopilot: stop reached: Level2/Stop (stop 1)"));
    EXPECT_TRUE(logged("autopilot: stop reached: Level2/Stop2 (stop 2)"));
    EXPECT_TRUE(logged("autopilot: button pressed: openDoor"));
    EXPECT_TRUE(logged("autopilot: finish reached: level 2 in "));
    EXPECT_TRUE(logged("autopilot: level 2 won: win dialog after "));
    EXPECT_NEAR(rep.endPosition.x, 63, 4);
    EXPECT_NEAR(rep.endPosition.z, 110, 3);
}

TEST_F(Level, LeavesTheVehicleAloneUntilItIsFree) {
    load(fixture::levelText());
    ap.drive();
    run(1.5);  // still held by the intro
    EXPECT_EQ(ap.phase(), Phase::Held);
    SceneObject* bus = rt.scene().findByPath("BUS");
    EXPECT_NEAR(bus->position().z, 0, 0.3);
    // At the stop: frozen, the door button pressed once, nothing moves for 5 s.
    while (ap.phase() != Phase::Stopped && rt.time() < 60) rt.step(1.0f / 60);
    ASSERT_EQ(ap.phase(), Phase::Stopped);
    const Vec3 held = bus->position();
    for (int i = 0; i < 240; ++i) rt.step(1.0f / 60);
    EXPECT_EQ(ap.phase(), Phase::Stopped);
    EXPECT_LT(distance(bus->position(), held), 0.05f);
    EXPECT_EQ(ap.report().buttons.size(), 1u);
    run(60);
    EXPECT_EQ(ap.phase(), Phase::Won);
}

TEST_F(Level, SeekingTrafficLosesTheLevel) {
    load(fixture::levelText(R"(    {"name": "Car", "tag": "traffic", "position": [-25, 1, 40],
     "components": [{"type": "BoxCollider", "size": [2, 2, 4]}]},
)"));
    ap.seek("traffic");
    run(120);
    ASSERT_EQ(ap.phase(), Phase::Failed) << ap.status();
    EXPECT_TRUE(logged("autopilot: seeking Level2/Car (\"traffic\")"));
    EXPECT_TRUE(logged("autopilot: level 2 lost: failure dialog after "));
    EXPECT_FALSE(ap.report().finishTime);
    EXPECT_LT(distance(ap.report().endPosition, Vec3{-25, 1, 40}), 8.0f);
}

TEST_F(Level, ARouteThatMissesTheFinishIsGivenUp) {
    load(fixture::levelText("", false));
    ap.drive();
    run(120);
    EXPECT_EQ(ap.phase(), Phase::GaveUp) << ap.status();
    EXPECT_FALSE(ap.report().finishTime);
    EXPECT_TRUE(logged("autopilot: finish not reached: past the last route point P5"));
}

TEST_F(Level, ALevelWithoutARouteSaysWhy) {
    std::string text = fixture::levelText();
    text.replace(text.find("\"Route\""), 7, "\"Path\"");
    load(text);
    ap.drive();
    rt.step(1.0f / 60);
    EXPECT_EQ(ap.phase(), Phase::GaveUp);
    EXPECT_TRUE(logged("autopilot: level 2: no route to follow: Level2 has no child \"Route\""));
}

TEST_F(Level, AWonLevelLeavesTheNextSceneAloneUntilToldToDriveAgain) {
    load(fixture::levelText());
    ap.drive();
    run(120);
    ASSERT_EQ(ap.phase(), Phase::Won);
    load(fixture::levelText());  // as a restart does
    for (int i = 0; i < 300; ++i) rt.step(1.0f / 60);
    EXPECT_EQ(ap.phase(), Phase::Won);
    EXPECT_TRUE(rt.scene().findByPath("Canvas/Intro")->activeSelf());
    EXPECT_NEAR(rt.scene().findByPath("BUS")->position().z, 0, 0.3);
    ap.drive();
    run(120);
    EXPECT_EQ(ap.phase(), Phase::Won);
    EXPECT_EQ(ap.report().stops, 2);
}

TEST_F(Level, StoppingGivesTheControlsBack) {
    load(fixture::levelText());
    ap.drive();
    run(10);
    auto* vc = rt.scene().findByPath("BUS")->get<VehicleController>();
    EXPECT_TRUE(vc->externalDriver);
    ap.stop();
    EXPECT_FALSE(vc->externalDriver);
    EXPECT_EQ(ap.phase(), Phase::Off);
}

TEST(AutopilotDeterminism, TheSameLevelTwiceTakesTheSameFramesAndEndsInTheSamePlace) {
    auto once = [](std::uint64_t& frames, Vec3& end) {
        Runtime rt{testsupport::quietServices()};
        Autopilot ap{rt, fixture::fixtureNames()};
        std::string error;
        auto desc = rt.scenes().parseSceneText(fixture::levelText(), "Fixture.json", error);
        ASSERT_TRUE(desc) << error;
        rt.setScene(*desc);
        ap.drive();
        while (ap.phase() != Phase::Won && rt.time() < 120) rt.step(1.0f / 60);
        ASSERT_EQ(ap.phase(), Phase::Won);
        frames = ap.report().finishFrame - ap.report().startFrame;
        end = ap.report().endPosition;
    };
    std::uint64_t f1 = 0, f2 = 0;
    Vec3 e1, e2;
    once(f1, e1);
    once(f2, e2);
    EXPECT_EQ(f1, f2);
    EXPECT_EQ(e1.x, e2.x);
    EXPECT_EQ(e1.y, e2.y);
    EXPECT_EQ(e1.z, e2.z);
}

// A car crossing the road between the stop and the corner, back and forth at a steady
// pace, started from several places along its way so that some of them meet the bus. A
// driver that does not look hits it there; the autopilot never does: it sees it coming,
// stops short, waits until it has crossed and drives on to win, whatever the timing.
TEST(AutopilotTraffic, StopsForACrossingCarAndWaitsUntilTheWayIsClear) {
    const std::string crossing = R"(    {"name": "West", "position": [-40, 0, 80]},
    {"name": "East", "position": [40, 0, 80]},
    {"name": "Crosser", "tag": "traffic", "position": [CROSSER_X, 0, 80], "rotation": [0, 90, 0], "components": [
      {"type": "RigidBody", "mass": 1200, "useGravity": false},
      {"type": "BoxCollider", "center": [0, 0.85, 0], "size": [2, 1.5, 4.4]},
      {"type": "CharacterWaypoint", "Speed": 8, "curwayPoint": 1, "waypooints": ["Level2/West", "Level2/East"]}]},
)";
    struct Run { Phase phase; bool waited; std::string status; };
    auto drive = [&](bool looks, int x) {
        Runtime rt{testsupport::quietServices()};
        auto names = fixture::fixtureNames();
        if (!looks) names.trafficTag = "nothing-to-see";
        Autopilot ap{rt, names};
        std::string text = fixture::levelText(crossing);
        text.replace(text.find("CROSSER_X"), 9, std::to_string(x));
        std::string error;
        auto desc = rt.scenes().parseSceneText(text, "Fixture.json", error);
        EXPECT_TRUE(desc) << error;
        rt.setScene(*desc);
        ap.drive();
        while (rt.time() < 120 && ap.phase() != Phase::Won && ap.phase() != Phase::Failed) rt.step(1.0f / 60);
        return Run{ap.phase(), rt.log().contains("autopilot: traffic ahead: "), ap.status()};
    };
    int blindHits = 0;
    for (int x = -36; x <= 36; x += 8) {
        SCOPED_TRACE("the car starts at x = " + std::to_string(x));
        const Run blind = drive(false, x);
        const Run careful = drive(true, x);
        EXPECT_EQ(careful.phase, Phase::Won) << careful.status;
        if (blind.phase == Phase::Failed) {
            ++blindHits;
            EXPECT_TRUE(careful.waited) << "where a blind driver is hit, the autopilot waits";
        }
    }
    EXPECT_GT(blindHits, 0) << "some start meets the bus";
}
