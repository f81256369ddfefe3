// The renderer's look, by properties of the pixels rather than a reference image: the
// sky's gradient, the dark patch of a contact shadow under a vehicle, shading that
// follows the curve of a tyre, the sun's shadow map on high, and road markings drawn on
// one surface.
#include <gtest/gtest.h>

#include <cmath>

#include "DisplayFixture.h"
#include "platform/render/Capture.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/LightSettings.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/SceneView.h"
#include "platform/settings/PlayerSettings.h"

using namespace hw;
using hwtest::pixel;

namespace {

constexpr int W = 480, H = 270;

int brightness(const hwtest::Rgb& p) { return p.r + p.g + p.b; }

class Look : public hwtest::Display {
protected:
    // Camera 1.2 m up, 8 m behind the origin, looking along +z and a little down, over
    // grass in daylight; a bus-sized box floats 0.8 m above the ground (on its wheels'
    // height) with a contact shadow on the ground under it, and a tyre to its right.
    void vehicleOnGrass() {
        Scene& s = rt.newScene("look");
        SceneObject& cam = camera(s, "Cam", {0, 1.2f, -8});
        cam.setLocalRotation(Quat::euler({6, 0, 0}));
        cam.get<Camera>()->sky = true;
        auto& light = s.createObject("Light").add<LightSettings>();
        light.sunDirection = {-0.3f, -1, 0.5f};
        SceneObject& ground = s.createObject("Ground");
        ground.setLocalScale({40, 1, 40});  // 400 m across, as the levels' ground
        auto& g = ground.add<MeshRenderer>();
        g.mesh = "plane";
        g.texture = "grass";
        g.materialColor = {0.36f, 0.58f, 0.3f, 1};
        SceneObject& bus = s.createObject("Bus");
        box(s, "Body", {0, 1.6f, 0}, {0.95f, 0.72f, 0.1f, 1}, &bus).setLocalScale({2.5f, 1.6f, 6});
        SceneObject& blob = s.createObject("ContactShadow", &bus);
        blob.setLocalPosition({0, 0.02f, 0});
        blob.setLocalScale({0.32f, 1, 0.7f});
        auto& b = blob.add<MeshRenderer>();
        b.mesh = "plane";
        b.texture = "shadow";
        b.materialColor = {0, 0, 0, 1};
        SceneObject& tyre = s.createObject("Tyre");
        tyre.setLocalPosition({2.4f, 0.55f, -3});
        tyre.setLocalRotation(Quat::euler({0, 0, 90}));
        tyre.setLocalScale({1.1f, 0.4f, 1.1f});
        auto& t = tyre.add<MeshRenderer>();
        t.mesh = "wheel";
        t.materialColor = {0.1f, 0.1f, 0.1f, 1};
        s.activateAll();
    }
    /// Where a world point lands in the W x H picture.
    std::pair<int, int> onScreen(Vec3 world) {
        const Camera& cam = *rt.find("Cam")->get<Camera>();
        Mat4 vp = multiply(projectionMatrix(cam, static_cast<float>(W) / H), viewMatrix(cam));
        Vec3 ndc = transformPoint(vp, world);
        return {static_cast<int>(std::lround((ndc.x + 1) / 2 * W)), static_cast<int>(std::lround((1 - ndc.y) / 2 * H))};
    }
    std::vector<unsigned char> shot() {
        std::vector<unsigned char> rgba;
        EXPECT_TRUE(captureCamera(rt, nullptr, W, H, rgba));
        return rgba;
    }
};

}  // namespace

TEST_F(Look, SkyDeepensFromTheHorizonUpAndMeetsTheFoggedGround) {
    vehicleOnGrass();
    auto px = shot();
    auto top = pixel(px, W, 20, 2);
    auto [ex, ey] = onScreen({0, 0, 200});  // the ground's far edge
    auto nearHorizon = pixel(px, W, 20, ey - 3);
    EXPECT_GT(top.b, top.r + 30) << "blue overhead";
    EXPECT_LT(brightness(top), brightness(nearHorizon)) << "paler towards the horizon";
    EXPECT_GT(nearHorizon.b - nearHorizon.r, -5);
    // The ground far off has faded into the horizon's colour: no edge or wall shows.
    auto [gx, gy] = onScreen({0, 0, 185});
    auto farGround = pixel(px, W, 20, gy);
    EXPECT_LT(std::abs(brightness(farGround) - brightness(nearHorizon)), 60)
        << farGround.r << " " << farGround.g << " " << farGround.b << " vs " << nearHorizon.r << " "
        << nearHorizon.g << " " << nearHorizon.b;
    (void)ex;
    (void)gx;
}

TEST_F(Look, GroundUnderTheVehicleIsDarker) {
    vehicleOnGrass();
    auto px = shot();
    auto [ux, uy] = onScreen({0, 0, 0.5f});     // under the body, seen below its floor
    auto [ox, oy] = onScreen({-5, 0, 0.5f});    // the same distance off to the side, in the open
    ASSERT_GE(ux, 0);
    ASSERT_LT(uy, H);
    int under = brightness(pixel(px, W, ux, uy)), open = brightness(pixel(px, W, ox, oy));
    EXPECT_LT(under, open * 3 / 4) << "under " << under << ", open " << open;

    // Without its contact shadow the same ground is as bright as the open grass.
    rt.find("ContactShadow")->setActive(false);
    auto plain = shot();
    EXPECT_GT(brightness(pixel(plain, W, ux, uy)), open * 3 / 4);
}

TEST_F(Look, ShadingFollowsTheCurveOfATyre) {
    vehicleOnGrass();
    auto px = shot();
    // Down the middle of the tyre's tread, top to bottom: the light changes with the
    // surface's turn from facing the sky to facing the ground, through several shades.
    auto [tx, ty0] = onScreen({2.4f, 1.0f, -3.55f});
    auto [tx2, ty1] = onScreen({2.4f, 0.12f, -3.55f});
    (void)tx2;
    std::vector<int> shades;
    for (int y = ty0 + 1; y < ty1; ++y) shades.push_back(brightness(pixel(px, W, tx, y)));
    ASSERT_GE(shades.size(), 6u);
    int lo = *std::min_element(shades.begin(), shades.end()), hi = *std::max_element(shades.begin(), shades.end());
    EXPECT_GT(hi - lo, 12) << "a flat-shaded tyre would be one colour";
    std::sort(shades.begin(), shades.end());
    EXPECT_GT(std::unique(shades.begin(), shades.end()) - shades.begin(), 3) << "graded, not two flat faces";
}

TEST_F(Look, HighQualityCastsTheSunsShadow) {
    vehicleOnGrass();
    rt.find("ContactShadow")->setActive(false);
    // The sun falls from the right at 45 degrees: the body (0.8 to 2.4 m up) throws its
    // shadow 0.8 to 2.4 m to its left. Compare a point there at medium (no shadow map)
    // and high.
    rt.find("Light")->get<LightSettings>()->sunDirection = {-1, -1, 0};
    Vec3 shaded{-3, 0, 0};
    gl->setQuality(renderQuality(1));
    auto medium = shot();
    gl->setQuality(renderQuality(2));
    auto high = shot();
    auto [x, y] = onScreen(shaded);
    int m = brightness(pixel(medium, W, x, y)), h = brightness(pixel(high, W, x, y));
    EXPECT_LT(h, m * 4 / 5) << "medium " << m << ", high " << h;
    auto [cx, cy] = onScreen({-6, 0, 2});  // open ground: the same on both
    EXPECT_NEAR(brightness(pixel(medium, W, cx, cy)), brightness(pixel(high, W, cx, cy)), 40);
}

// Low shades the sky from a small picture made for the view, medium per pixel: the two
// agree within a few levels all over the sky, also after the camera turns (a picture
// kept from the last view would show the old sky).
TEST_F(Look, AtLowTheSkyIsMediumsWithinAFewLevelsAndFollowsTheCamera) {
    vehicleOnGrass();
    // The sun ahead, 35 degrees up: its glow in view, its disc (medium's only) above it.
    rt.find("Light")->get<LightSettings>()->sunDirection = {-0.1f, -0.7f, -1};
    rt.find("Bus")->setActive(false);
    rt.find("Tyre")->setActive(false);
    SceneObject& cam = *rt.find("Cam");
    for (Vec3 turn : {Vec3{6, 0, 0}, Vec3{-20, 120, 0}}) {
        cam.setLocalRotation(Quat::euler(turn));
        gl->setQuality(renderQuality(1));
        auto medium = shot();
        gl->setQuality(renderQuality(0));
        auto low = shot();
        // Above the ground's far edge (or the top rows when looking up) only sky shows.
        const int bottom = std::min(onScreen({0, 0, 200}).second - 6, H);
        int compared = 0, worst = 0;
        for (int y = 0; y < bottom; y += 5)
            for (int x = 0; x < W; x += 7) {
                auto m = pixel(medium, W, x, y), l = pixel(low, W, x, y);
                worst = std::max({worst, std::abs(m.r - l.r), std::abs(m.g - l.g), std::abs(m.b - l.b)});
                ++compared;
            }
        EXPECT_GT(compared, 500) << "turn " << turn.x << " " << turn.y;
        EXPECT_LE(worst, 6) << "turn " << turn.x << " " << turn.y;
    }
}

// UI art: an icon is its shape, not its rectangle; rounded corners leave the corner out.
TEST_F(Look, IconsAndRoundedPanelsDrawTheirShapes) {
    Scene& s = rt.newScene("ui");
    SceneObject& canvas = s.createObject("Canvas");
    canvas.add<Canvas>();
    // 1280x720 reference onto 480x270: 0.375 a reference pixel.
    SceneObject& starObj = uiRect(s, "Star", canvas, -320, 0, 320, 320);
    auto& star = starObj.add<Image>();
    star.icon = "star";
    star.color = {1, 0.82f, 0.2f, 1};
    SceneObject& panelObj = uiRect(s, "Panel", canvas, 320, 0, 320, 320);
    auto& panel = panelObj.add<Image>();
    panel.color = {0.1f, 0.8f, 0.2f, 1};
    panel.cornerRadius = 80;
    SceneObject& odd = uiRect(s, "Odd", canvas, 0, 0, 100, 100);
    odd.add<Image>().icon = "teapot";
    s.activateAll();
    std::vector<unsigned char> px;
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    auto gold = [](const hwtest::Rgb& p) { return p.r > 200 && p.g > 150 && p.b < 110; };
    // The star's rectangle spans x 60..180, y 75..195 in the picture.
    EXPECT_TRUE(gold(pixel(px, W, 120, 140))) << "the star's middle";
    EXPECT_TRUE(gold(pixel(px, W, 120, 100))) << "its top point";
    EXPECT_FALSE(gold(pixel(px, W, 64, 79))) << "a square's corner is not a star";
    EXPECT_FALSE(gold(pixel(px, W, 175, 190)));
    // The panel spans x 300..420: its corner is cut, the middle of its edge is not.
    EXPECT_TRUE(hwtest::dominant(pixel(px, W, 360, 77), 1));
    EXPECT_FALSE(hwtest::dominant(pixel(px, W, 302, 77), 1)) << "rounded corner";
    EXPECT_TRUE(hwtest::dominant(pixel(px, W, 302, 135), 1));
    // An unknown icon draws nothing and says so.
    EXPECT_FALSE(gold(pixel(px, W, 240, 135)));
    bool logged = false;
    for (const auto& line : rt.log().lines()) logged |= line.find("unknown icon 'teapot'") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The stored choice reaches the renderer: at once for a new scene, within a second for
// a choice made while a scene is shown (a settings page).
TEST_F(Look, FollowsTheStoredGraphicsQuality) {
    rt.prefs().setInt(settingkeys::GraphicsQuality, 0);
    vehicleOnGrass();
    std::vector<unsigned char> rgba;
    ASSERT_TRUE(captureCamera(rt, nullptr, 32, 18, rgba));
    EXPECT_EQ(gl->quality().level, 0);
    rt.prefs().setInt(settingkeys::GraphicsQuality, 2);
    ASSERT_TRUE(captureCamera(rt, nullptr, 32, 18, rgba));
    EXPECT_EQ(gl->quality().level, 0) << "not read again every frame";
    for (int i = 0; i < 60; ++i) captureCamera(rt, nullptr, 32, 18, rgba);
    EXPECT_EQ(gl->quality().level, 2);
    rt.prefs().setInt(settingkeys::GraphicsQuality, 1);
    vehicleOnGrass();  // a new scene
    ASSERT_TRUE(captureCamera(rt, nullptr, 32, 18, rgba));
    EXPECT_EQ(gl->quality().level, 1);
}

TEST_F(Look, GroundIsTexturedNotOneFlatColour) {
    vehicleOnGrass();
    // A patch of open grass beside the bus, near the eye: a flat plane under one sun is
    // one colour unless its image varies it.
    auto [x0, y0] = onScreen({-7, 0, -3});
    auto [x1, y1] = onScreen({-3, 0, -1});
    auto spread = [&](const std::vector<unsigned char>& px) {
        double sum = 0, sq = 0;
        int n = 0;
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
                double b = brightness(pixel(px, W, x, y));
                sum += b;
                sq += b * b;
                ++n;
            }
        EXPECT_GT(n, 100) << "the patch is on screen";
        double mean = sum / n;
        return std::sqrt(std::max(0.0, sq / n - mean * mean));
    };
    const double textured = spread(shot());
    rt.find("Ground")->get<MeshRenderer>()->texture = "";
    const double plain = spread(shot());
    EXPECT_GT(textured, 4.0) << "grass varies";
    EXPECT_LT(plain, 2.0) << "the same ground without its image is flat";
}
