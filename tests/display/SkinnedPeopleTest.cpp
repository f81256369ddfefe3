// People are drawn posed by their clip animation: the person model's seated clip brings
// the top of the figure down by about its thigh's length, a cross-fade halfway to it
// brings it about halfway, and the same model without the skinned draw would show one
// pose whatever the clip.
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/render/Capture.h"
#include "platform/render/ModelRenderer.h"

using namespace hw;
using hwtest::pixel;

namespace {

constexpr int W = 320, H = 320;

class SkinnedPeople : public hwtest::Display {
protected:
    // A person 5 m in front of the camera, side on, on a dark background.
    void person() {
        Scene& s = rt.newScene("people");
        SceneObject& cam = camera(s, "Cam", {0, 1, -5});
        cam.get<Camera>()->fieldOfView = 40;
        SceneObject& p = s.createObject("Person");
        p.setLocalRotation(Quat::euler({0, 90, 0}));
        anim = &p.add<ClipAnimation>();
        anim->clips = {"IDLE", "sit"};
        anim->lengths = {2, 1};
        anim->defaultClip = "IDLE";
        SceneObject& look = s.createObject("Model", &p);
        auto& model = look.add<ModelRenderer>();
        model.model = "person";
        model.node = "Casual1";
        s.activateAll();
    }
    /// The highest row of the picture the figure covers (the background is 0.1 grey).
    int topRow() {
        std::vector<unsigned char> rgba;
        EXPECT_TRUE(captureCamera(rt, nullptr, W, H, rgba));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                auto c = pixel(rgba, W, x, y);
                if (std::abs(c.r - 26) + std::abs(c.g - 26) + std::abs(c.b - 26) > 30) return y;
            }
        return H;
    }
    ClipAnimation* anim = nullptr;
};

}  // namespace

TEST_F(SkinnedPeople, TheSeatedClipLowersTheFigureAndACrossFadeGoesHalfway) {
    person();
    rt.step(1.0f / 60);
    const int standing = topRow();
    ASSERT_LT(standing, H / 3) << "the standing figure's head is in the upper part of the picture";
    // 1.75 m seen from 5 m at 40 degrees: about 0.43 m, the drop of seating, is 40 pixels.
    anim->crossFade("sit", 0.5f);
    rt.step(0.25f);
    const int halfway = topRow();
    rt.step(0.5f);
    const int seated = topRow();
    EXPECT_GT(seated - standing, 30) << "standing top " << standing << ", seated " << seated;
    EXPECT_GT(halfway - standing, 8);
    EXPECT_GT(seated - halfway, 8);
}

// Far away a person is drawn in the outfit's coarse level of detail (the node
// "<outfit>_far", a few hundred triangles) and is still posed by its clip.
TEST_F(SkinnedPeople, AFarPersonIsDrawnCoarseAndStillPosed) {
    person();
    rt.step(1.0f / 60);
    topRow();
    const long near = gl->lastFrameStats().triangles;
    rt.find("Cam")->setLocalPosition({0, 1, -20});
    const int standing = topRow();
    const long far = gl->lastFrameStats().triangles;
    EXPECT_GT(near, 1000);
    EXPECT_GT(far, 100) << "still drawn";
    EXPECT_LT(far * 3, near) << "near " << near << ", far " << far;
    // 0.43 m of seating seen from 20 m at 40 degrees: about 9 pixels.
    anim->crossFade("sit", 0.1f);
    rt.step(0.5f);
    const int seated = topRow();
    EXPECT_GT(seated - standing, 5) << "standing top " << standing << ", seated " << seated;
}

// On low quality a close person is drawn in the outfit's lighter level ("<outfit>_low"),
// bound to the same bones: fewer triangles than medium's, more than the far level's, and
// still posed by its clip.
TEST_F(SkinnedPeople, OnLowACloseFigureIsDrawnLighterAndStillPosed) {
    person();
    rt.find("Cam")->setLocalPosition({0, 1, -3.5f});  // near enough for low's close-up level
    rt.step(1.0f / 60);
    gl->setQuality(renderQuality(1));
    topRow();
    const long medium = gl->lastFrameStats().triangles;
    gl->setQuality(renderQuality(0));
    const int standing = topRow();
    const long low = gl->lastFrameStats().triangles;
    EXPECT_LT(low * 5, medium * 4) << "low " << low << ", medium " << medium;
    EXPECT_GT(low * 2, medium) << "close up, not the far figure";
    anim->crossFade("sit", 0.1f);
    rt.step(0.5f);
    const int seated = topRow();
    EXPECT_GT(seated - standing, 30) << "standing top " << standing << ", seated " << seated;
}
