// Placements of one model share instanced draws; each placement still shows where its
// object is, whether it is active and in its own tint, in the very frame it changes.
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "platform/render/Capture.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/SceneView.h"

using namespace hw;
using hwtest::pixel;

namespace {

constexpr int W = 480, H = 270;

class InstancedParts : public hwtest::Display {
protected:
    hwtest::Rgb at(const std::vector<unsigned char>& px, Vec3 world) {
        const Camera& cam = *rt.find("Cam")->get<Camera>();
        Mat4 vp = multiply(projectionMatrix(cam, static_cast<float>(W) / H), viewMatrix(cam));
        Vec3 ndc = transformPoint(vp, world);
        int x = static_cast<int>(std::lround((ndc.x + 1) / 2 * W)), y = static_cast<int>(std::lround((1 - ndc.y) / 2 * H));
        return pixel(px, W, x, y);
    }
    std::vector<unsigned char> shot() {
        std::vector<unsigned char> rgba;
        EXPECT_TRUE(captureCamera(rt, rt.find("Cam")->get<Camera>(), W, H, rgba));
        return rgba;
    }
};

bool same(const hwtest::Rgb& a, const hwtest::Rgb& b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

}  // namespace

TEST_F(InstancedParts, APlacementThatMovesHidesOrIsRecolouredShowsItInTheSameFrame) {
    for (int quality : {0, 1}) {
        SCOPED_TRACE(quality == 0 ? "low" : "medium");
        gl->setQuality(renderQuality(quality));
        Scene& s = rt.newScene("pillars");
        camera(s, "Cam", {0, 0.5f, -9});
        // Five pillars in a row (concrete above, hazard stripes at the foot: three
        // primitives each), all of one look.
        const float xs[] = {-4, -2, 0, 2, 4};
        std::vector<SceneObject*> pillars;
        for (float x : xs) {
            SceneObject& p = s.createObject("Pillar");
            p.setLocalPosition({x, 0, 0});
            p.add<ModelRenderer>().model = "pillar";
            pillars.push_back(&p);
        }
        s.activateAll();
        auto face = [&](float x) { return Vec3{x, 0.3f, -0.63f}; };
        auto px = shot();
        const auto& stats = gl->lastFrameStats();
        EXPECT_EQ(stats.parts, 15);
        EXPECT_EQ(stats.draws, 3) << "each of the three primitives once, at five places";
        const Vec3 above{xs[1], 3.3f, -0.63f};
        const hwtest::Rgb concrete = at(px, face(xs[0])), empty = at(px, above);
        EXPECT_FALSE(same(concrete, empty)) << concrete.r << " " << concrete.g << " " << concrete.b;
        for (float x : xs) EXPECT_TRUE(same(at(px, face(x)), concrete)) << "pillar at " << x;

        // One frame later: the second pillar lifted 3 m, the third hidden, the fourth
        // tinted red; the first and the last untouched.
        pillars[1]->setLocalPosition({xs[1], 3, 0});
        pillars[2]->setActive(false);
        pillars[3]->get<ModelRenderer>()->tint = {1, 0.2f, 0.2f, 1};
        px = shot();
        EXPECT_TRUE(same(at(px, face(xs[1])), empty)) << "the moved pillar left its place";
        EXPECT_TRUE(same(at(px, above), concrete)) << "and stands where it was moved to";
        EXPECT_TRUE(same(at(px, face(xs[2])), empty)) << "the hidden pillar is gone";
        const hwtest::Rgb red = at(px, face(xs[3]));
        EXPECT_GT(red.r, red.g + 40) << "the tinted pillar is red: " << red.r << " " << red.g << " " << red.b;
        for (float x : {xs[0], xs[4]}) EXPECT_TRUE(same(at(px, face(x)), concrete)) << "untouched pillar at " << x;
        EXPECT_EQ(gl->lastFrameStats().parts, 12);
    }
}
