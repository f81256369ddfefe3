// The pose a skinned model shows follows its object's clip animation: the current
// clip at its time, and during a cross-fade a blend from the clip fading out.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/render/SkinnedPose.h"
#include "support/Near.h"
#include "support/QuietServices.h"

using namespace hw;
using testsupport::expectNear;

namespace {

// One node the clips move along z: "IDLE" holds it at 1, "Run" takes it from 0 to 4
// over the clip (0.5 s in the model).
ModelData twoClipModel() {
    ModelData m;
    m.nodes.resize(1);
    m.nodes[0].scale = {7, 7, 7};
    auto clip = [](const char* name, float duration, std::vector<float> values) {
        ClipChannel c;
        c.node = 0;
        c.path = ChannelPath::Translation;
        c.times = {0, duration};
        c.values = std::move(values);
        return ModelClip{name, duration, {c}};
    };
    m.clips = {clip("IDLE", 2, {0, 0, 1, 0, 0, 1}), clip("Run", 0.5f, {0, 0, 0, 0, 0, 4})};
    return m;
}

}  // namespace

TEST(SkinnedPose, FollowsTheCurrentClipAndBlendsOverACrossFade) {
    Runtime rt(testsupport::quietServices());
    Scene& s = rt.newScene("t");
    SceneObject& person = s.createObject("Person");
    auto& anim = person.add<ClipAnimation>();
    anim.clips = {"IDLE", "Run", "Wave"};
    anim.lengths = {2, 0.5f, 1};
    anim.defaultClip = "IDLE";
    SceneObject& look = s.createObject("Model", &person);
    SceneObject& other = s.createObject("Other");
    s.activateAll();
    const ModelData model = twoClipModel();
    // The model drawn on a child is posed by the person's Animation; nothing poses a
    // model on an object without one above it.
    EXPECT_EQ(posingAnimation(look), &anim);
    EXPECT_EQ(posingAnimation(other), nullptr);
    auto z = [&] { return animationPose(model, &anim)[0].translation.z; };

    EXPECT_NEAR(z(), 1, 1e-4f);
    anim.crossFade("Run", 0.4f);
    EXPECT_NEAR(z(), 1, 1e-4f) << "a fade starts from the outgoing pose";
    rt.step(0.2f);
    // Run is 0.4 of the way (1.6), the fade halfway: between IDLE's 1 and that.
    EXPECT_NEAR(z(), (1 + 1.6f) / 2, 1e-3f);
    rt.step(0.2f);
    EXPECT_NEAR(z(), 3.2f, 1e-3f) << "the fade is over: Run alone";
    EXPECT_NEAR(animationPose(model, &anim)[0].scale.y, 7, 1e-4f) << "what no clip moves stays at rest";

    anim.crossFade("Wave", 0);  // a clip the model has not got: the rest pose
    EXPECT_NEAR(z(), 0, 1e-4f);
    EXPECT_NEAR(animationPose(model, nullptr)[0].scale.y, 7, 1e-4f);
}

TEST(SkinnedPose, APaletteForASkinTheModelLacksIsEmpty) {
    const ModelData model = twoClipModel();
    EXPECT_TRUE(jointPalette(model, 0, restPose(model)).empty());
    EXPECT_TRUE(jointPalette(model, -1, restPose(model)).empty());
}
