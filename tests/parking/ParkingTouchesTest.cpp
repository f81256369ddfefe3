// The parking car's touches and goal (PlayerSecondmode) and the way's steps (DOPArking):
// the shared touch count on the label, the red and white flashes, the failing touch and
// its 1.9 s, the goal's freeze, and the exact "Player" tag of a step.
#include <gtest/gtest.h>

#include "parking/ParkingWorld.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"

using parkingtest::ParkingWorld;

namespace {

const hw::Color kRed{1, 0, 0, 1};
const hw::Color kWhite{1, 1, 1, 1};
const hw::Color kAuthored{1, 0.5f, 0, 1};

class Touches : public ::testing::Test {
protected:
    void SetUp() override { w.load(1); }
    hw::Color colour(const std::string& path) { return w.object(path).get<hw::MeshRenderer>()->color(); }
    /// The tint of the model an obstacle is drawn with (its child "Model").
    hw::Color tint(const std::string& path) { return w.object(path + "/Model").get<hw::ModelRenderer>()->tint; }
    bool frozen() { return w.object("Car").get<hw::RigidBody>()->isKinematic; }
    int sounds() { return w.object("Car/Crash").get<hw::AudioSource>()->playCount(); }
    ParkingWorld w;
};

}  // namespace

TEST_F(Touches, AnObstacleFlashesShowsItsMarkerAndCountsDown) {
    EXPECT_EQ(w.touchesLeft(), "3");  // the authored text until the first touch
    const double t0 = w.rt().time();
    w.touch("Obstacles/Cone1");
    EXPECT_EQ(w.touchesLeft(), "2");
    EXPECT_EQ(w.car().failPoint, 1);
    EXPECT_EQ(sounds(), 2);
    EXPECT_TRUE(w.active("Obstacles/Cone1/Marker"));
    EXPECT_FALSE(w.active("Obstacles/Cone1/Second"));
    EXPECT_EQ(colour("Obstacles/Cone1"), kRed);
    EXPECT_EQ(colour("Obstacles/Cone2"), kAuthored);  // only the touched object's material
    const struct { double at; hw::Color c; } flashes[] = {{0.25, kRed}, {0.35, kWhite}, {0.65, kRed}, {0.95, kWhite}, {3, kWhite}};
    for (const auto& f : flashes) {
        w.until(t0, f.at);
        EXPECT_EQ(colour("Obstacles/Cone1"), f.c) << "at " << f.at;
        EXPECT_EQ(tint("Obstacles/Cone1"), f.c) << "the model flashes too, at " << f.at;  // white: as modelled
    }
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(hw::Controller_Script::failfalg);
}

TEST_F(Touches, AParkedCarCountsWithoutFlashOrMarker) {
    w.touch("Obstacles/Parked1");
    EXPECT_EQ(w.touchesLeft(), "2");
    EXPECT_EQ(sounds(), 1);
    EXPECT_FALSE(w.active("Obstacles/Parked1/Marker"));
    EXPECT_EQ(w.object("Obstacles/Parked1").get<hw::MeshRenderer>()->color(), (hw::Color{0, 0, 1, 1}));
}

TEST_F(Touches, OtherObjectsChangeNothing) {
    w.touch("Obstacles/Wall");
    w.touch("Obstacles/Imposter");
    w.enter("Obstacles/Wall");
    EXPECT_EQ(w.touchesLeft(), "3");
    EXPECT_EQ(w.car().failPoint, 0);
    EXPECT_EQ(sounds(), 0);
    EXPECT_FALSE(hw::Controller_Script::comflag);
}

TEST_F(Touches, TwoObstaclesThenACarFailAtOnce) {
    w.touch("Obstacles/Cone1");
    w.touch("Obstacles/Cone2");
    EXPECT_EQ(w.touchesLeft(), "1");
    w.touch("Obstacles/Parked2");
    EXPECT_EQ(w.touchesLeft(), "0");
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(hw::Controller_Script::failfalg);
    EXPECT_EQ(w.car().failPoint, 2);
}

TEST_F(Touches, TheThirdObstacleFailsOnePointNineSecondsAfterTheContact) {
    w.touch("Obstacles/Parked1");
    w.touch("Obstacles/Cone1");
    const double t0 = w.rt().time();
    w.touch("Obstacles/Cone3");
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(w.active("Obstacles/Cone3/Marker"));
    EXPECT_EQ(colour("Obstacles/Cone3"), kRed);
    EXPECT_EQ(w.touchesLeft(), "1");
    const auto log = w.log();
    EXPECT_NE(std::find(log.begin(), log.end(), "pppp"), log.end());
    // Read before the controller's next flag check consumes the flag.
    bool raisedBy1_85 = false;
    while (w.rt().time() < t0 + 1.85) {
        w.rt().step(ParkingWorld::kFrame);
        raisedBy1_85 = raisedBy1_85 || hw::Controller_Script::failfalg;
    }
    EXPECT_FALSE(raisedBy1_85);
    EXPECT_TRUE(w.ctl().flagtrueonce);
    EXPECT_EQ(w.car().failPoint, 2);
    w.until(t0, 1.95);
    EXPECT_FALSE(w.ctl().flagtrueonce);  // failfalg was raised and acted on
    EXPECT_EQ(w.car().failPoint, 3);
    EXPECT_EQ(w.touchesLeft(), "0");
    EXPECT_EQ(colour("Obstacles/Cone3"), kRed);
    w.until(t0, 2.85);
    EXPECT_EQ(colour("Obstacles/Cone3"), kWhite);
    w.until(t0, 3.45);  // 1.5 s after the flag was acted on; then game time stands still
    EXPECT_TRUE(w.active("Canvas/Fail"));
}

TEST_F(Touches, AnObstacleWithoutRendererOrChildStillCounts) {
    w.touch("Obstacles/Bare");
    EXPECT_EQ(w.touchesLeft(), "2");
    w.advance(1);
    EXPECT_EQ(w.car().failPoint, 1);
}

TEST_F(Touches, TheGoalAfterTwoTouchesStillCompletes) {
    w.prefs().setInt(hw::keys::LevelOpensmodetwo, 1);
    w.touch("Obstacles/Cone1");
    w.touch("Obstacles/Parked1");
    w.enter("Obstacles/Goal");
    EXPECT_TRUE(hw::Controller_Script::comflag);
    EXPECT_TRUE(frozen());
    w.advance(5.2f);
    EXPECT_TRUE(w.active("Canvas/Complete"));
    EXPECT_EQ(w.prefs().getInt(hw::keys::LevelOpensmodetwo), 2);
}

TEST_F(Touches, AStepOpensTheNextMarkerOnceForTheExactPlayerTagOnly) {
    w.enter("Obstacles/Step", "Obstacles/Imposter");  // "PlayerX" is not "Player"
    w.rt().step(ParkingWorld::kFrame);
    EXPECT_FALSE(w.active("Obstacles/NextMarker"));
    ASSERT_NE(w.rt().find("Step"), nullptr);

    w.enter("Obstacles/Step");
    EXPECT_TRUE(w.active("Obstacles/NextMarker"));
    EXPECT_FALSE(w.object("Obstacles/Step").get<hw::BoxCollider>()->enabled());
    w.rt().step(ParkingWorld::kFrame);
    EXPECT_EQ(w.rt().find("Step"), nullptr);  // gone at the end of the frame
}
