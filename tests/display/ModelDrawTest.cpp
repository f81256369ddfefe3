// The city bus template drawn with its glTF model: the paint shows in its colour (and in the
// ModelRenderer's tint), and the brake lamps the game switches light up when their
// objects are switched on.
#include <gtest/gtest.h>

#include <cmath>

#include "DisplayFixture.h"
#include "platform/render/Capture.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/SceneView.h"

using namespace hw;
using hwtest::pixel;

namespace {

constexpr int W = 480, H = 270;

class ModelLook : public hwtest::Display {
protected:
    // The bus seen from 12 m behind, at the height of its rear lamps.
    SceneObject& busFromBehind() {
        Scene& s = rt.newScene("models");
        camera(s, "Cam", {0, 0.6f, -17});
        s.activateAll();
        SceneObject* bus = rt.instantiate({"gameplay/vehicles/CityBus"}, {0, 0, 0}, Quat{});
        EXPECT_NE(bus, nullptr);
        return *bus;
    }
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

}  // namespace

TEST_F(ModelLook, TheBusPaintShowsAndItsTintRecoloursOnlyThePaint) {
    SceneObject& bus = busFromBehind();
    const Vec3 panel{0, 0.55f, -5}, window{0, 1.2f, -5};
    auto px = shot();
    hwtest::Rgb paint = at(px, panel), glass = at(px, window);
    EXPECT_GT(paint.r, 2 * paint.b) << "yellow paint: " << paint.r << " " << paint.g << " " << paint.b;
    EXPECT_GT(paint.g, paint.b + 40);
    EXPECT_LT(glass.r + glass.g + glass.b, paint.r + paint.g + paint.b) << "the rear window is darker than the paint";

    // The tint multiplies the paint: yellow times (1, 0.3, 0.3) is a deep orange-red.
    bus.child("Model")->get<ModelRenderer>()->tint = {1, 0.3f, 0.3f, 1};
    px = shot();
    hwtest::Rgb red = at(px, panel), glassAfter = at(px, window);
    EXPECT_GT(red.r, 2 * red.g) << "tinted: " << red.r << " " << red.g << " " << red.b;
    EXPECT_NEAR(red.r, paint.r, 40) << "red kept";
    EXPECT_NEAR(glassAfter.r + glassAfter.g + glassAfter.b, glass.r + glass.g + glass.b, 30) << "glass is not paint";
}

TEST_F(ModelLook, BrakeLampsLightWhenTheirObjectsAreSwitchedOn) {
    SceneObject& bus = busFromBehind();
    const Vec3 lamp{0.5f, 0.05f, -5.07f};
    auto off = at(shot(), lamp);
    SceneObject* brake = bus.child("Lights")->child("BrakeRight");
    ASSERT_FALSE(brake->activeSelf());
    brake->setActive(true);
    auto on = at(shot(), lamp);
    EXPECT_GT(on.r, off.r + 60) << "off " << off.r << " " << off.g << " " << off.b << ", on " << on.r << " " << on.g
                                << " " << on.b;
    EXPECT_GT(on.r, 2 * on.g);
}

TEST_F(ModelLook, AFarBusIsDrawnInItsCoarseLevelOfDetail) {
    busFromBehind();
    rt.find("Cam")->setLocalPosition({0, 3, -12});
    shot();
    const long near = gl->lastFrameStats().triangles;
    rt.find("Cam")->setLocalPosition({0, 3, -150});
    shot();
    const long far = gl->lastFrameStats().triangles;
    EXPECT_GT(near, 1500);
    EXPECT_GT(far, 0) << "still drawn";
    EXPECT_LT(far * 2, near) << "near " << near << ", far " << far;
}
