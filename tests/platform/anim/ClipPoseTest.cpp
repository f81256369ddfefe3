// A door leaf moved by its clip: out over the first part of the clip, held, back over the
// last part, and at rest whenever the clip is not playing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Runtime.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/anim/ClipPose.h"
#include "support/QuietServices.h"

using namespace hw;

namespace {

// The door's one clip, 2 s long, played only when asked.
ClipAnimation& doorClip(SceneObject& leaf) {
    auto& anim = leaf.add<ClipAnimation>();
    anim.clips = {"DoorMove"};
    anim.lengths = {2};
    anim.defaultClip = "DoorMove";
    anim.playAutomatically = false;
    anim.loop = false;
    return anim;
}

}  // namespace

TEST(ClipPose, AmountRampsOutHoldsAndRampsBack) {
    ClipPose pose;
    pose.ramp = 0.25f;
    struct Case {
        float t, amount;
    } const cases[] = {{0, 0}, {0.125f, 0.5f}, {0.25f, 1}, {0.5f, 1}, {0.75f, 1}, {0.875f, 0.5f}, {1, 0},
                       {-1, 0}, {2, 0}};
    for (const auto& c : cases) EXPECT_NEAR(pose.amountAt(c.t), c.amount, 1e-5f) << "t " << c.t;
    pose.ramp = 0;  // a jump: out for the whole clip
    EXPECT_EQ(pose.amountAt(0.01f), 1.0f);
    EXPECT_EQ(pose.amountAt(0), 0.0f);
    pose.ramp = 3;  // more than half: a triangle
    EXPECT_NEAR(pose.amountAt(0.25f), 0.5f, 1e-5f);
}

TEST(ClipPose, TheLeafFollowsThePlayingClipAndRestsWhenItEnds) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& leaf = s.createObject("Leaf");
    leaf.setLocalPosition({1, 0, 3});
    auto& anim = doorClip(leaf);
    auto& pose = leaf.add<ClipPose>();
    pose.offset = {0, 0, -1};
    pose.ramp = 0.25f;
    s.activateAll();

    rt.step(0.1f);
    EXPECT_EQ(leaf.localPosition(), (Vec3{1, 0, 3}));
    anim.play();
    for (int i = 0; i < 5; ++i) rt.step(0.05f);  // 0.25 s: half way out
    EXPECT_NEAR(leaf.localPosition().z, 2.5f, 0.02f);
    for (int i = 0; i < 15; ++i) rt.step(0.05f);  // 1 s: held open
    EXPECT_NEAR(leaf.localPosition().z, 2.0f, 1e-4f);
    for (int i = 0; i < 25; ++i) rt.step(0.05f);  // past the end: at rest again
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(leaf.localPosition(), (Vec3{1, 0, 3}));
}

// A hinged leaf (a turn, no slide) swings about its own origin: its far edge goes out
// while the hinge stays, and it closes to exactly where it rested.
TEST(ClipPose, AHingedLeafSwingsOutAboutItsOriginAndClosesAgain) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& leaf = s.createObject("Leaf");
    leaf.setLocalPosition({1.3f, 0, 4.9f});
    SceneObject& edge = s.createObject("Edge", &leaf);  // the rear edge, 1.2 m behind the hinge
    edge.setLocalPosition({0, 0, -1.2f});
    auto& anim = doorClip(leaf);
    auto& pose = leaf.add<ClipPose>();
    pose.turn = {0, -80, 0};
    pose.ramp = 0.25f;
    s.activateAll();

    rt.step(0.1f);
    const Quat rest = leaf.localRotation();
    anim.play();
    for (int i = 0; i < 20; ++i) rt.step(0.05f);  // 1 s: held open
    EXPECT_EQ(leaf.localPosition(), (Vec3{1.3f, 0, 4.9f})) << "the hinge moved";
    const float out = 1.2f * std::sin(80 * 3.14159265f / 180);
    EXPECT_NEAR(edge.position().x, 1.3f + out, 0.01f) << "the leaf does not swing outwards";
    EXPECT_NEAR(edge.position().z, 4.9f - 1.2f * std::cos(80 * 3.14159265f / 180), 0.01f);
    for (int i = 0; i < 25; ++i) rt.step(0.05f);  // past the end: closed
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(leaf.localRotation(), rest);
    EXPECT_NEAR(edge.position().x, 1.3f, 1e-4f);
}
