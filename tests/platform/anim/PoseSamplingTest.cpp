// Posing a skinned model from its clips: sampling a clip at a time, blending two poses
// for a cross-fade, and the joint matrices of a skin. The fixture is a small arm (a
// root, a shoulder, an elbow and a hand) listed children first, bound in a joint order
// of its own, with turns about different axes so a product taken the wrong way round,
// a joint looked up by node instead of by its place in the skin, or a rotation that is
// not slerped (or not unit length) lands visibly elsewhere.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/ClipSampling.h"
#include "platform/anim/Pose.h"
#include "platform/anim/SkinPalette.h"
#include "support/Near.h"

using namespace hw;
using testsupport::expectNear;

namespace {

float angleOf(const Quat& q) { return 2 * std::acos(std::fmin(1.0f, std::fabs(q.w))) * 180 / 3.14159265f; }
float lengthOf(const Quat& q) { return std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z); }

ClipChannel rotationChannel(int node, const std::vector<float>& times, const std::vector<Quat>& keys,
                            Interpolation how = Interpolation::Linear) {
    ClipChannel c;
    c.node = node;
    c.path = ChannelPath::Rotation;
    c.interpolation = how;
    c.times = times;
    for (const Quat& q : keys)
        c.values.insert(c.values.end(), {q.w, q.x, q.y, q.z});
    return c;
}

struct Arm {
    enum { Hand, Elbow, Shoulder, Root };
    ModelData model;
    ModelSkin skin;

    Arm() {
        model.nodes.resize(4);
        auto node = [&](int i, int parent, Vec3 t, Quat r) {
            model.nodes[static_cast<std::size_t>(i)].parent = parent;
            model.nodes[static_cast<std::size_t>(i)].translation = t;
            model.nodes[static_cast<std::size_t>(i)].rotation = r;
        };
        node(Hand, Elbow, {0, 2, 0}, {});
        node(Elbow, Shoulder, {0, 0, 1}, Quat::axisAngle({1, 0, 0}, 90));
        node(Shoulder, Root, {0, 1, 0}, Quat::axisAngle({0, 1, 0}, 90));
        node(Root, -1, {5, 0, 0}, {});
        skin.joints = {Shoulder, Hand, Elbow};  // the skin's own order
        const auto rest = modelMatrices(model, restPose(model));
        for (int j : skin.joints) skin.inverseBind.push_back(inverse(rest[static_cast<std::size_t>(j)]));
    }
};

}  // namespace

TEST(PoseSampling, LinearAndStepKeysBetweenAndBeyondTheirTimes) {
    ClipChannel move;
    move.node = 0;
    move.path = ChannelPath::Translation;
    move.times = {1, 3};
    move.values = {0, 0, 0, 4, -2, 8};
    ClipChannel hold = move;
    hold.interpolation = Interpolation::Step;
    hold.node = 1;
    ClipChannel grow = move;
    grow.path = ChannelPath::Scale;
    grow.node = 2;
    grow.times = {0, 1, 2};
    grow.values = {1, 1, 1, 3, 3, 3, 2, 2, 2};
    ModelClip clip{"Move", 3, {move, hold, grow}};

    struct Case {
        float time;
        Vec3 moved, held;
        float scale;
    } const cases[] = {
        {0, {0, 0, 0}, {0, 0, 0}, 1},      // before the first key: held at it
        {0.5f, {0, 0, 0}, {0, 0, 0}, 2},
        {2, {2, -1, 4}, {0, 0, 0}, 2},     // halfway; step still at its first key
        {1.5f, {1, -0.5f, 2}, {0, 0, 0}, 2.5f},
        {3, {4, -2, 8}, {4, -2, 8}, 2},
        {9, {4, -2, 8}, {4, -2, 8}, 2},    // after the last key: held at it
    };
    for (const auto& c : cases) {
        Pose pose(3);
        sampleClip(clip, c.time, pose);
        SCOPED_TRACE(c.time);
        expectNear(pose[0].translation, c.moved);
        expectNear(pose[1].translation, c.held);
        EXPECT_NEAR(pose[2].scale.y, c.scale, 1e-4f);
    }
}

TEST(PoseSampling, RotationsSlerpTheShortWayAndStayUnitLength) {
    const Quat zero{}, turned = Quat::axisAngle({0, 1, 0}, 170);
    Pose pose(1);
    // A quarter of the way through a 170 degree turn is 42.5 degrees; a normalised
    // component-wise mix would give about 33.
    sampleClip(ModelClip{"Turn", 1, {rotationChannel(0, {0, 1}, {zero, turned})}}, 0.25f, pose);
    EXPECT_NEAR(angleOf(pose[0].rotation), 42.5f, 0.1f);
    EXPECT_NEAR(lengthOf(pose[0].rotation), 1, 1e-5f);

    // The same 20 degree turn written with its sign flipped must not go the long way round.
    const Quat a = Quat::axisAngle({0, 0, 1}, 10), b = Quat::axisAngle({0, 0, 1}, 30);
    const Quat flipped{-b.w, -b.x, -b.y, -b.z};
    sampleClip(ModelClip{"Short", 1, {rotationChannel(0, {0, 1}, {a, flipped})}}, 0.5f, pose);
    EXPECT_NEAR(angleOf(pose[0].rotation), 20, 0.1f);

    // Keys that are not unit length still give a pure rotation, linear or stepped.
    const Quat big{2 * b.w, 2 * b.x, 2 * b.y, 2 * b.z};
    for (Interpolation how : {Interpolation::Linear, Interpolation::Step}) {
        sampleClip(ModelClip{"Big", 1, {rotationChannel(0, {0, 1}, {big, big}, how)}}, 0.5f, pose);
        EXPECT_NEAR(lengthOf(pose[0].rotation), 1, 1e-5f);
        EXPECT_NEAR(angleOf(pose[0].rotation), 30, 0.1f);
    }
}

TEST(PoseSampling, ChannelsThatDoNotFitAreSkippedAndOthersKeepTheRestPose) {
    Pose pose(2);
    pose[1].translation = {7, 7, 7};
    ClipChannel outside = rotationChannel(5, {0, 1}, {Quat{}, Quat::axisAngle({1, 0, 0}, 90)});
    ClipChannel short_ = rotationChannel(0, {0, 1}, {Quat{}});  // two times, one key
    ClipChannel none = rotationChannel(0, {}, {});
    sampleClip(ModelClip{"Bad", 1, {outside, short_, none}}, 0.5f, pose);
    EXPECT_EQ(pose[0].rotation, Quat{});
    expectNear(pose[1].translation, {7, 7, 7});
}

TEST(PoseSampling, ClipTimeFollowsTheNormalizedTimeOfPlay) {
    ModelClip run{"Run", 0.6f, {}};
    EXPECT_NEAR(clipTimeAt(run, 0.5f), 0.3f, 1e-6f);
    EXPECT_NEAR(clipTimeAt(run, 1.7f), 0.6f, 1e-6f);
    EXPECT_NEAR(clipTimeAt(run, -1), 0, 1e-6f);
}

TEST(PoseSampling, BlendingWeighsFromTheOutgoingPoseToTheIncomingOne) {
    Pose from(1), to(2);
    from[0].translation = {0, 0, 0};
    from[0].rotation = Quat::axisAngle({0, 1, 0}, 10);
    to[0].translation = {2, 4, 0};
    to[0].rotation = Quat::axisAngle({0, 1, 0}, 150);
    to[0].scale = {3, 3, 3};
    to[1].translation = {9, 9, 9};
    struct Case {
        float weight, angle, x, scale;
    } const cases[] = {{0, 10, 0, 1}, {0.25f, 45, 0.5f, 1.5f}, {1, 150, 2, 3}, {-1, 10, 0, 1}, {2, 150, 2, 3}};
    for (const auto& c : cases) {
        Pose p = blendPoses(from, to, c.weight);
        SCOPED_TRACE(c.weight);
        EXPECT_NEAR(angleOf(p[0].rotation), c.angle, 0.1f);
        EXPECT_NEAR(lengthOf(p[0].rotation), 1, 1e-5f);
        EXPECT_NEAR(p[0].translation.x, c.x, 1e-5f);
        EXPECT_NEAR(p[0].scale.z, c.scale, 1e-5f);
        ASSERT_EQ(p.size(), 2u);
        expectNear(p[1].translation, {9, 9, 9});  // only `to` has it: kept
    }
}

TEST(PoseSampling, ModelMatricesChainParentsWhateverTheirOrder) {
    Arm arm;
    const auto model = modelMatrices(arm.model, restPose(arm.model));
    // Hand's origin: (0,2,0) up the elbow's x turn to (0,0,2), + (0,0,1), the shoulder's
    // y turn to (3,0,0), + (0,1,0), + the root's (5,0,0).
    expectNear(transformPoint(model[Arm::Hand], {0, 0, 0}), {8, 1, 0});
    expectNear(transformPoint(model[Arm::Elbow], {0, 0, 0}), {6, 1, 0});
    expectNear(transformPoint(model[Arm::Root], {0, 0, 0}), {5, 0, 0});
    // The loader's own walk up the parents agrees.
    for (int n : {0, 1, 2, 3}) expectNear(transformPoint(model[static_cast<std::size_t>(n)], {1, 2, 3}),
                                          transformPoint(arm.model.modelMatrix(n), {1, 2, 3}));
}

TEST(PoseSampling, SkinPaletteMovesBoundVerticesWithTheirJoints) {
    Arm arm;
    // At rest every joint matrix is the identity: the mesh stays where it was bound.
    for (const Mat4& m : skinPalette(arm.skin, modelMatrices(arm.model, restPose(arm.model))))
        expectNear(transformPoint(m, {3, -2, 7}), {3, -2, 7});

    // The shoulder turns a further 90 degrees about z.
    Pose posed = restPose(arm.model);
    posed[Arm::Shoulder].rotation = Quat::axisAngle({0, 0, 1}, 90) * posed[Arm::Shoulder].rotation;
    const auto palette = skinPalette(arm.skin, modelMatrices(arm.model, posed));
    ASSERT_EQ(palette.size(), 3u);
    // Joint 1 of the skin is the hand: its vertex at the hand's origin swings round.
    expectNear(transformPoint(palette[1], {8, 1, 0}), {5, 4, 0});
    // Joint 0 is the shoulder: a vertex one unit beside it turns with it.
    expectNear(transformPoint(palette[0], {6, 1, 0}), {5, 2, 0});
    // The root is no joint of the skin; a joint outside the model gets the identity.
    const auto odd = skinPalette(ModelSkin{"odd", {9}, {identityMatrix()}}, modelMatrices(arm.model, posed));
    expectNear(transformPoint(odd[0], {1, 1, 1}), {1, 1, 1});
}
