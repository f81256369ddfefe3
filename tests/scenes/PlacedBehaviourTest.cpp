// The small behaviours of the transport levels where a player meets them, driven by the
// autopilot on the real "GamePlay" scene: strollers that stop as the bus passes, an
// orbiting blimp, the camp gate that opens for the truck, the drop-off soldier whose state
// machine goes idle, the bus door held open while a level-9 passenger walks to it, the
// intro passengers of levels 2 and 8 boarding within their cut-scene, the finish door,
// the photo button of the win dialog, the per-level failure reasons and the sentry.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "autopilot/Autopilot.h"
#include "missions/BezierMover.h"
#include "platform/Registry.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "scenarios/ScenarioGame.h"

using hw::autopilot::Phase;

namespace {

// Plays single transport levels without a window and watches placed objects while the autopilot
// drives. A Level stores the progress value and loads its level on construction; tests then send
// console lines, and runUntil() steps the game frame by frame, calling a sampler each frame before
// it tests the stop condition. Samplers gather extremes and flags during the drive, and the
// assertions after it judge them, often once the autopilot has reported a win. Starting positions
// have to be read before "autopilot drive", since later checks measure against them.
struct Level : scenario::ScenarioGame {
    explicit Level(int n) {
        line("set prefs LevelOpens " + std::to_string(n));
        loadLevel(n);
    }
    // Throws rather than returning null, so a renamed object fails the test with its path in the
    // message.
    hw::SceneObject& at(const std::string& path) {
        hw::SceneObject* o = rt.scene().findByPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Looked up anew at each call and possibly null, which is why the samplers test it before use.
    hw::SceneObject* player() { return rt.findWithTag("Player"); }
    /// Runs frames until `done` holds or `seconds` of game time pass; false on timeout.
    bool runUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
        // Counted in game time, so a slow machine does not shorten the wait.
        const double until = rt.time() + seconds;
        while (rt.time() < until) {
            // A frame runs before the first test of `done`, so a condition that already holds
            // still costs one frame. `each` comes before `done`, so the last frame is sampled too.
            line("frames 1");
            if (each) each();
            if (done()) return true;
        }
        return false;
    }
    bool over() { return hw::autopilot::isOver(autopilot.phase()); }
};

// Distance on the ground plane; height is left out, so a blimp overhead or a raised gate measures
// as if it were on the ground.
float flatDistance(const hw::Vec3& a, const hw::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST(PlacedBehaviour, LevelOneStrollersStopWhileTheBusPassesAndTheBlimpOrbits) {
    Level g(1);
    hw::SceneObject& stroller = g.at("/Levels/Level1/Promenade/Stroller1");
    hw::SceneObject& blimp = g.at("/Levels/Level1/Blimp");
    const hw::Vec3 pivot = g.at("/Levels/Level1/BlimpPivot").position();
    const hw::Vec3 start = stroller.position();
    const hw::Vec3 blimpStart = blimp.position();
    const double blimpStartTime = g.rt.time();
    g.line("frames 30");
    EXPECT_GT(flatDistance(stroller.position(), start), 0.3f) << "walks while the bus is far";
    const float radius = flatDistance(blimpStart, pivot);

    g.line("autopilot drive");
    bool stoppedNear = false, walkedFar = false;
    // The result is not needed: a timeout shows up below as an autopilot that has not won.
    g.runUntil([&] { return g.over(); }, 60, [&] {
        hw::SceneObject* bus = g.player();
        if (!bus) return;
        // Rounded to whole metres, so 7.4 counts as near and 9.5 as far. At 8 or 9 nothing is
        // checked, which leaves room for the stroller to change over.
        const float d = std::round(hw::distance(bus->position(), stroller.position()));
        const bool walking = stroller.get<hw::BezierMover>()->enabled();
        // These flags stay set once set. Without them a bus that never came near would pass, since
        // the check below would never run.
        if (d <= 7) stoppedNear = stoppedNear || !walking;
        if (d >= 10) walkedFar = walkedFar || walking;
        if (d <= 7) {
            EXPECT_FALSE(walking) << "at " << d << " m";
        }
    });
    EXPECT_TRUE(stoppedNear);
    EXPECT_TRUE(walkedFar);
    ASSERT_EQ(g.line("get autopilot"), "won");
    g.line("expect log contains trigggere");  // the finish's debug trigger saw the bus

    // The blimp went round its pivot at 5 degrees a second, keeping its distance and
    // facing the pivot.
    const double seconds = g.rt.time() - blimpStartTime;
    EXPECT_NEAR(flatDistance(blimp.position(), pivot), radius, 0.05f);
    const hw::Vec3 a = blimpStart - pivot, b = blimp.position() - pivot;
    // The signed angle from the starting arm to the present one, from their cross and dot
    // products, moved into 0 to 360 degrees: -30 becomes 330.
    const double turned = std::fmod(std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z) * 180 / M_PI + 360, 360);
    // The blimp turns in the negative sense of that angle, so it is taken from 360. After 6 s, 330
    // gives 30, which matches 5 * 6. The outer fmod turns 360 into 0, and whole turns drop out: 80
    // s is 400 degrees, compared as 40.
    EXPECT_NEAR(std::fmod(360 - turned, 360), std::fmod(5 * seconds, 360), 1.0) << "after " << seconds << " s";
    const hw::Vec3 toPivot = hw::normalize(pivot - blimp.position());
    // For unit vectors, a dot product above 0.99 means facing within about 8 degrees.
    EXPECT_GT(hw::dot(blimp.forward(), toPivot), 0.99f);
}

TEST(PlacedBehaviour, LevelSixGateOpensForTheTruckAndTheIdleSoldierGoesIdle) {
    Level g(6);
    hw::SceneObject& door = g.at("/Levels/Level6/CampGate/Door");
    // Read before the drive, as the gate's closed height.
    const float rest = door.localPosition().y;
    hw::SceneObject& soldier = g.at("/Levels/Level6/DropOff/Soldier3");
    float highest = rest;
    // Starts huge, so a gate that never opens leaves it huge and fails the check for passing
    // beneath.
    float nearestWhileOpen = 1e9f;
    g.line("autopilot drive");
    g.runUntil([&] { return g.over(); }, 90, [&] {
        highest = std::max(highest, door.localPosition().y);
        // Counts as open from 4 above rest, a little under the 4.5 the gate has to exceed at its
        // peak, so frames just before and after the top are included.
        if (hw::SceneObject* bus = g.player(); bus && door.localPosition().y > rest + 4)
            nearestWhileOpen = std::min(nearestWhileOpen, flatDistance(bus->position(), door.position()));
    });
    ASSERT_EQ(g.line("get autopilot"), "won");
    EXPECT_GT(highest, rest + 4.5f) << "the gate rose";
    EXPECT_LT(nearestWhileOpen, 3.0f) << "the truck passed under the open gate";
    // The third soldier reached the idle spot: its state machine shows it idling.
    const auto* animator = soldier.get<hw::Animator>();
    EXPECT_TRUE(animator->getBool("isIdle"));
    EXPECT_EQ(animator->currentState(), "IDLE");
}

TEST(PlacedBehaviour, LevelSixDropOffStopAnswersOnlyItsOwnTag) {
    Level g(6);
    g.line("frames 2");
    hw::SceneObject& stop = g.at("/Levels/Level6/Stops/Stop1");
    hw::SceneObject& other = g.at("/Levels/Level6/DropOff/IdleSpot");
    g.line("mark");
    // The player's contact goes first: after the tagged one the log line would be there, and its
    // absence could no longer be shown.
    g.rt.deliverContact(hw::ContactKind::Stay, stop, *g.rt.findWithTag("Player"));
    g.line("frames 2");
    g.line("expect log lacks win********");
    // This object only serves as a second body; the new tag is what the stop has to answer to.
    other.setTag("dooclose");
    g.rt.deliverContact(hw::ContactKind::Stay, stop, other);
    g.line("advance 1.2");
    g.line("expect log contains win********");
}

TEST(PlacedBehaviour, LevelNineDoorStaysInMotionWhileTheSecondPassengerWalksToIt) {
    Level g(9);
    hw::SceneObject& passenger = g.at("/Levels/Level9/Boarding/Stop2/Passenger");
    auto* door = g.at("/Vehicles/BUS1/Doors/Leaf").get<hw::ClipAnimation>();
    g.line("autopilot drive");
    // The mover being enabled marks the start of the walk; if that never happens there is nothing
    // to watch, so the test ends here.
    ASSERT_TRUE(g.runUntil([&] { return passenger.get<hw::BezierMover>()->enabled(); }, 90));
    int walkingFrames = 0;
    g.runUntil([&] { return !passenger.activeInHierarchy() || !passenger.get<hw::BezierMover>()->enabled(); }, 20, [&] {
        // The sampler runs before the stop condition, so it also sees the frame in which the
        // passenger disappears; that frame is not part of the walk.
        if (!passenger.activeInHierarchy()) return;
        ++walkingFrames;
        EXPECT_TRUE(door->isPlaying()) << "frame " << walkingFrames << " of the walk";
    });
    // Guards against a walk too short for the door check to mean anything.
    EXPECT_GT(walkingFrames, 30);
    g.line("expect log lacks DOAnim");
}

// The parameter is the level number. The fixture holds nothing itself; each test builds its own
// Level from it.
class IntroBoarding : public ::testing::TestWithParam<int> {};

TEST_P(IntroBoarding, PassengersBoardBeforeTheBusIsReleased) {
    const int n = GetParam();
    Level g(n);
    const std::string root = "/Levels/Level" + std::to_string(n) + "/Boarding/";
    g.line("autopilot drive");
    ASSERT_TRUE(g.runUntil([&] { return g.autopilot.phase() == Phase::Held; }, 10));
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(g.at(root + "Passenger" + std::to_string(i)).activeInHierarchy());
    // Returns on the first frame in the driving phase, so the passengers are checked at the moment
    // of release, not some time later.
    ASSERT_TRUE(g.runUntil([&] { return g.autopilot.phase() == Phase::Driving; }, 20));
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(g.at(root + "Passenger" + std::to_string(i)).activeInHierarchy()) << "passenger " << i;
}

TEST_P(IntroBoarding, TheFinishDoorOpensAsAtAStop) {
    Level g(GetParam());
    g.line("frames 2");
    ASSERT_NE(g.player(), nullptr);
    // The path is built from the player's own, so the test need not know which bus the level uses.
    hw::SceneObject& leaf = g.at(g.player()->path() + "/Doors/Leaf");
    const hw::Vec3 rest = leaf.localPosition();
    g.line("autopilot drive");
    ASSERT_TRUE(g.runUntil([&] { return g.autopilot.report().finishTime.has_value(); }, 120));
    g.line("advance 1");
    // Measured in local coordinates, so movement of the bus itself does not pass for an opening
    // door.
    EXPECT_GT(hw::length(leaf.localPosition() - rest), 1.0f) << "one second into the finish view";
}

INSTANTIATE_TEST_SUITE_P(Levels, IntroBoarding, ::testing::Values(2, 8),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(PlacedBehaviour, ThePhotoButtonOfTheWinDialogPicturesTheFinishView) {
    Level g(1);
    g.line("autopilot drive");
    g.runUntil([&] { return g.over(); }, 60);
    ASSERT_EQ(g.line("get autopilot"), "won");
    g.line("frames 2");
    g.line("expect active /PhotoCamera == true");  // only while the win dialog is up
    // The photo camera sits where the camera on screen is.
    const hw::SceneObject* shown = &hw::activeCamera(g.rt.scene())->object();
    EXPECT_LT(hw::distance(g.at("/PhotoCamera").position(), shown->position()), 1e-3f);
    g.line("mark");
    g.line("press /Dialogs/WinDialog/Photo");
    g.line("frames 1");
    // Headless there is no picture to write; the request reached the camera.
    g.line("expect log contains screenshot: no picture of 2560x1440 could be taken");
}

TEST(PlacedBehaviour, EachLevelsFailureReasonNamesOnlyWhatThatLevelHas) {
    for (int n = 1; n <= 10; ++n) {
        // A new game for each level, so no dialog state carries over from the one before.
        Level g(n);
        g.line("frames 2");
        const std::string level = "/Levels/Level" + std::to_string(n);
        auto count = [&](const char* tag) {
            int k = 0;
            // Paths are matched with or without a leading slash, hence index 0 or 1; a failed find
            // gives npos, which is far larger. The closing slash keeps "Levels/Level1/" from
            // matching objects of Level10.
            for (hw::SceneObject* o : g.rt.scene().findAllWithTag(tag))
                if (o->path().find(level.substr(1) + "/") <= 1) ++k;
            return k;
        };
        std::string shown;
        // Looks at all ten reasons, so one left showing for another level is caught as well as a
        // missing one.
        for (int k = 1; k <= 10; ++k) {
            hw::SceneObject& reason = g.at("/Dialogs/FailDialog/Reason/Level" + std::to_string(k));
            if (reason.activeSelf()) {
                EXPECT_EQ(k, n) << "level " << n << " shows the reason of level " << k;
                shown = reason.get<hw::Text>()->text;
            }
        }
        ASSERT_FALSE(shown.empty()) << "level " << n;
        // Holds both ways: a level with mines must mention them, and one without must not.
        EXPECT_EQ(shown.find("mine") != std::string::npos, count("mine") > 0) << "level " << n << ": " << shown;
        // Plain substring search: any word containing "car", such as "cargo", counts as naming
        // traffic, so a level without traffic cannot use one in its reason.
        EXPECT_EQ(shown.find("traffic") != std::string::npos || shown.find("car") != std::string::npos,
                  count("traffic") > 0)
            << "level " << n << ": " << shown;
    }
}

TEST(PlacedBehaviour, TheSentryStandsWhereLevelSevenWouldShowItAndIsHiddenThere) {
    Level g(7);
    g.line("frames 2");
    hw::SceneObject& sentry = g.at("/World/Sentry");
    EXPECT_FALSE(sentry.activeInHierarchy());
    EXPECT_LT(flatDistance(sentry.position(), g.at("/StartPoses/Start7").position()), 30.0f);
    // Level 3 is the comparison: the sentry shows there, so its absence above belongs to level 7.
    Level other(3);
    other.line("frames 2");
    EXPECT_TRUE(other.at("/World/Sentry").activeInHierarchy());
}
