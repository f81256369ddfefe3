// The GL renderer draws what the scene says, where it says: off-screen pixels of meshes,
// cameras, UI and ad placeholders.
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "platform/ads/Ads.h"
#include "platform/render/AdPlaceholders.h"
#include "platform/render/Capture.h"
#include "platform/render/LightSettings.h"

using namespace hw;
using hwtest::dominant;
using hwtest::pixel;

namespace {

constexpr Color kRed{0.9f, 0.1f, 0.1f, 1}, kGreen{0.1f, 0.85f, 0.1f, 1}, kBlue{0.1f, 0.2f, 0.95f, 1},
    kYellow{0.9f, 0.9f, 0.1f, 1};
constexpr int W = 320, H = 180;

bool isClear(const hwtest::Rgb& p) {  // the cameras' clear colour 0.1 grey
    return std::abs(p.r - 26) < 6 && std::abs(p.g - 26) < 6 && std::abs(p.b - 26) < 6;
}

class Pixels : public hwtest::Display {
protected:
    // Lights the faces that look back at a camera looking along +z.
    void sunBehindTheCamera(Scene& s) {
        auto& light = s.createObject("Light").add<LightSettings>();
        light.sunDirection = {0.3f, -0.8f, 1};
        light.ambient = 0.5f;
    }
    // A camera at eye height looking along +z at four boxes 5 m ahead: red in the middle,
    // green to the right, blue to the left, yellow above. With a 60 degree vertical view
    // at 16:9, x = +-2 lands near columns 222 and 98, and y = +1.5 near row 43 of 320x180.
    void fourBoxes() {
        Scene& s = rt.newScene("boxes");
        camera(s, "Cam", {0, 1, 0});
        box(s, "Red", {0, 1, 5}, kRed);
        box(s, "Green", {2, 1, 5}, kGreen);
        box(s, "Blue", {-2, 1, 5}, kBlue);
        box(s, "Yellow", {0, 2.5f, 5}, kYellow);
        sunBehindTheCamera(s);
        s.activateAll();
    }
    std::vector<unsigned char> shot(const Camera* cam = nullptr) {
        std::vector<unsigned char> rgba;
        EXPECT_TRUE(captureCamera(rt, cam, W, H, rgba));
        EXPECT_EQ(rgba.size(), std::size_t(W * H * 4));
        return rgba;
    }
};

}  // namespace

TEST_F(Pixels, BoxesShowTheirColoursWhereTheyStand) {
    fourBoxes();
    auto px = shot();
    EXPECT_TRUE(dominant(pixel(px, W, 160, 90), 0)) << "red box in the middle";
    EXPECT_TRUE(dominant(pixel(px, W, 222, 90), 1)) << "green box (+x) on the right";
    EXPECT_TRUE(dominant(pixel(px, W, 98, 90), 2)) << "blue box (-x) on the left";
    auto y = pixel(px, W, 160, 43);
    EXPECT_TRUE(y.r > 100 && y.g > 100 && y.b < y.r / 2) << "yellow box (+y) in the upper half";
    EXPECT_TRUE(isClear(pixel(px, W, 5, 5)));
    EXPECT_TRUE(isClear(pixel(px, W, 160, 170))) << "nothing below the boxes";
}

TEST_F(Pixels, ScaleAndParentTransformsReachTheMesh) {
    Scene& s = rt.newScene("scaled");
    camera(s, "Cam", {0, 1, 0});
    // A parent turned 90 degrees about y carries its child from local +z to world +x,
    // and its scale stretches the child's box across the middle.
    SceneObject& parent = s.createObject("Parent");
    parent.setLocalPosition({0, 1, 5});
    parent.setLocalScale({1, 1, 1});
    SceneObject& wide = box(s, "Wide", {0, 0, 0}, kGreen, &parent);
    wide.setLocalScale({3.6f, 0.4f, 0.4f});
    SceneObject& turned = s.createObject("Turned");
    turned.setLocalPosition({0, 1, 5});
    turned.setLocalRotation(Quat::euler({0, 90, 0}));
    box(s, "Moved", {0, 0, 2}, kRed, &turned);
    sunBehindTheCamera(s);
    s.activateAll();
    auto px = shot();
    EXPECT_TRUE(dominant(pixel(px, W, 130, 90), 1)) << "the stretched box reaches left of the middle";
    EXPECT_TRUE(dominant(pixel(px, W, 190, 90), 1));
    EXPECT_TRUE(isClear(pixel(px, W, 160, 70))) << "but stays thin";
    EXPECT_TRUE(dominant(pixel(px, W, 222, 90), 0)) << "the rotated parent moved its child to +x";
}

TEST_F(Pixels, InactiveObjectsAndDisabledRenderersDrawNothing) {
    fourBoxes();
    rt.find("Red")->setActive(false);
    rt.find("Green")->get<MeshRenderer>()->setEnabled(false);
    SceneObject& parent = rt.scene().createObject("Off");
    box(rt.scene(), "Child", {-2, 1, 5}, kYellow, &parent);
    parent.setActive(false);  // its child stands in front of nothing else
    rt.find("Blue")->setActive(false);
    auto px = shot();
    EXPECT_TRUE(isClear(pixel(px, W, 160, 90)));
    EXPECT_TRUE(isClear(pixel(px, W, 222, 90)));
    EXPECT_TRUE(isClear(pixel(px, W, 98, 90)));
    EXPECT_FALSE(isClear(pixel(px, W, 160, 43))) << "the yellow box still draws";
}

TEST_F(Pixels, TheEnabledCameraOfHighestDepthDraws) {
    fourBoxes();
    // A second camera behind the first, turned round, looking at a blue box at z = -5.
    SceneObject& back = camera(rt.scene(), "Back", {0, 1, 0}, 5);
    back.setLocalRotation(Quat::euler({0, 180, 0}));
    box(rt.scene(), "Behind", {0, 1, -5}, kBlue);
    rt.scene().activateAll();
    Camera* front = rt.find("Cam")->get<Camera>();

    auto p = pixel(shot(), W, 160, 90);
    EXPECT_TRUE(dominant(p, 2)) << "depth 5 beats depth 0: " << p.r << " " << p.g << " " << p.b;
    EXPECT_TRUE(dominant(pixel(shot(front), W, 160, 90), 0)) << "a camera asked for by name draws";
    back.get<Camera>()->setEnabled(false);
    EXPECT_TRUE(dominant(pixel(shot(), W, 160, 90), 0)) << "a disabled camera gives way";
    back.get<Camera>()->setEnabled(true);
    back.setActive(false);
    EXPECT_TRUE(dominant(pixel(shot(), W, 160, 90), 0)) << "so does the camera of an inactive object";

    std::vector<unsigned char> rgba;
    EXPECT_FALSE(captureCamera(rt, back.get<Camera>(), W, H, rgba)) << "inactive camera renders nothing";
    EXPECT_FALSE(captureCamera(rt, front, 0, H, rgba));
    EXPECT_FALSE(captureCamera(rt, front, W, -1, rgba));
}

TEST_F(Pixels, WithoutACameraTheFrameIsTheSkyAndTheUi) {
    Scene& s = rt.newScene("menu");
    box(s, "Lonely", {0, 0, 0}, kRed);
    SceneObject& canvas = s.createObject("Canvas");
    canvas.add<Canvas>();
    SceneObject& panel = uiRect(s, "Panel", canvas, 0, 0, 200, 200);
    panel.add<Image>().color = kGreen;
    s.activateAll();
    std::vector<unsigned char> px;
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    EXPECT_TRUE(dominant(pixel(px, W, 160, 90), 1));
    auto sky = pixel(px, W, 10, 10);
    EXPECT_FALSE(dominant(sky, 0)) << "no camera, no world: the red box is not drawn";
    EXPECT_GT(sky.b, 100) << "the default sky colour";
}

TEST_F(Pixels, PanelButtonAndLabelDrawOverTheWorld) {
    fourBoxes();
    Scene& s = rt.scene();
    SceneObject& canvas = s.createObject("Canvas");
    canvas.add<Canvas>();
    // Reference canvas 1280x720 onto 320x180: a quarter in each direction.
    SceneObject& panel = uiRect(s, "Panel", canvas, 0, 0, 800, 480);
    panel.add<Image>().color = kBlue;
    SceneObject& button = uiRect(s, "Button", panel, 0, 120, 320, 120);
    button.add<Image>().color = kGreen;
    button.add<Button>();
    SceneObject& label = uiRect(s, "Label", panel, 0, -120, 600, 160);
    Text& text = label.add<Text>();
    text.text = "HAULWAY";
    text.fontSize = 110;
    text.color = {1, 1, 1, 1};
    SceneObject& bar = uiRect(s, "Bar", canvas, 0, -310, 800, 40);
    Image& fill = bar.add<Image>();
    fill.color = kRed;
    fill.fillAmount = 0.25f;
    s.activateAll();

    std::vector<unsigned char> px;
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    EXPECT_TRUE(dominant(pixel(px, W, 160, 120), 1)) << "button";
    EXPECT_TRUE(dominant(pixel(px, W, 70, 120), 2)) << "panel around it, over the red box";
    EXPECT_TRUE(dominant(pixel(px, W, 160, 90), 2)) << "the panel covers the world's red box";
    int white = 0, inLabelBlue = 0;
    for (int y = 50; y < 80; ++y)
        for (int x = 90; x < 230; ++x) {
            auto p = pixel(px, W, x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
            if (dominant(p, 2)) ++inLabelBlue;
        }
    EXPECT_GT(white, 60) << "the label's letters";
    EXPECT_GT(inLabelBlue, 60) << "with the panel between them";
    // The quarter-filled bar (x 60..260 at 320 wide) shows its left quarter only.
    EXPECT_TRUE(dominant(pixel(px, W, 70, 12), 0));
    EXPECT_FALSE(dominant(pixel(px, W, 200, 12), 0));

    // A held button darkens; an alpha of 0 on the panel hides it and all below it.
    auto before = pixel(px, W, 160, 120);
    button.get<Button>()->down();
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    EXPECT_LT(pixel(px, W, 160, 120).g, before.g - 20);
    panel.get<UiRect>()->alpha = 0;
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    EXPECT_TRUE(dominant(pixel(px, W, 160, 90), 0)) << "the world shows through again";
    EXPECT_FALSE(dominant(pixel(px, W, 160, 120), 1));
}

// Opaque panels are drawn without blending and plain ones without the font texture: the
// pixels must still be the panel's own colour, the exact mix for a translucent one, the
// letters over a panel, and a panel drawn after a label still covers it.
TEST_F(Pixels, OpaqueAndTranslucentPanelsKeepTheirColoursAndLayers) {
    Scene& s = rt.newScene("layers");
    camera(s, "Cam", {0, 1, 0});  // nothing in view: the 0.1 grey clear colour (26)
    SceneObject& canvas = s.createObject("Canvas");
    canvas.add<Canvas>();
    // Reference 1280x720 onto 320x180: a quarter. Solid spans columns 35..85, Glass
    // 235..285, rows 40..140; the label 110..210 and the cover over it 172..198.
    SceneObject& solid = uiRect(s, "Solid", canvas, -400, 0, 200, 400);
    solid.add<Image>().color = {0.8f, 0.2f, 0.1f, 1};
    Text& tag = uiRect(s, "Tag", solid, 0, -100, 200, 160).add<Text>();
    tag.text = "HW";
    tag.fontSize = 110;
    tag.color = {1, 1, 1, 1};
    uiRect(s, "Glass", canvas, 400, 0, 200, 400).add<Image>().color = {0.1f, 0.2f, 0.9f, 0.5f};
    Text& word = uiRect(s, "Word", canvas, 0, 0, 400, 160).add<Text>();
    word.text = "WWWW";
    word.fontSize = 110;
    word.color = {1, 1, 1, 1};
    uiRect(s, "Cover", canvas, 100, 0, 100, 200).add<Image>().color = kGreen;
    s.activateAll();

    std::vector<unsigned char> px;
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    auto near = [](const hwtest::Rgb& p, int r, int g, int b, int by) {
        return std::abs(p.r - r) <= by && std::abs(p.g - g) <= by && std::abs(p.b - b) <= by;
    };
    const auto face = pixel(px, W, 60, 130);
    EXPECT_TRUE(near(face, 204, 51, 26, 1)) << "opaque panel: " << face.r << " " << face.g << " " << face.b;
    const auto glass = pixel(px, W, 260, 90);
    EXPECT_TRUE(near(glass, 26, 38, 128, 2)) << "half-translucent panel over the grey: " << glass.r << " " << glass.g
                                              << " " << glass.b;
    auto whites = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                auto p = pixel(px, W, x, y);
                if (p.r > 200 && p.g > 200 && p.b > 200) ++n;
            }
        return n;
    };
    EXPECT_GT(whites(36, 85, 45, 85), 40) << "the letters on the opaque panel";
    EXPECT_GT(whites(112, 170, 72, 108), 40) << "the label beside the cover";
    EXPECT_EQ(whites(174, 197, 72, 108), 0) << "the cover drawn after the label hides it";
    EXPECT_TRUE(dominant(pixel(px, W, 185, 90), 1));
}

// The parts of a steering wheel: a round rim and a bar turned about its centre.
TEST_F(Pixels, EllipsesAreRoundAndTurnedImagesTurnAboutTheirCentre) {
    Scene& s = rt.newScene("wheel");
    SceneObject& canvas = s.createObject("Canvas");
    canvas.add<Canvas>();
    // Reference 1280x720 onto 320x180: a quarter. The rim spans columns 110..210.
    SceneObject& rim = uiRect(s, "Rim", canvas, 0, 0, 400, 400);
    Image& round = rim.add<Image>();
    round.color = kGreen;
    round.shape = Image::Ellipse;
    SceneObject& bar = uiRect(s, "Bar", canvas, 0, 0, 360, 40);
    Image& spoke = bar.add<Image>();
    spoke.color = kRed;
    s.activateAll();

    std::vector<unsigned char> px;
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    EXPECT_TRUE(dominant(pixel(px, W, 160, 90), 0)) << "the bar across the middle";
    EXPECT_TRUE(dominant(pixel(px, W, 195, 90), 0)) << "reaching right";
    EXPECT_TRUE(dominant(pixel(px, W, 160, 60), 1)) << "the rim above it";
    EXPECT_FALSE(dominant(pixel(px, W, 116, 46), 1)) << "the rectangle's corner is outside the circle";

    spoke.rotation = 90;  // clockwise: now upright
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    EXPECT_TRUE(dominant(pixel(px, W, 160, 60), 0)) << "the turned bar reaches up";
    EXPECT_TRUE(dominant(pixel(px, W, 195, 90), 1)) << "and no longer right";

    spoke.rotation = 45;  // clockwise from three o'clock: towards half past four
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    EXPECT_TRUE(dominant(pixel(px, W, 180, 110), 0));
    EXPECT_TRUE(dominant(pixel(px, W, 140, 110), 1));
}

TEST_F(Pixels, AdPlaceholdersShowBannersAndTheInterstitialCard) {
    fourBoxes();
    rt.ads().setAutoClose(false);
    std::vector<unsigned char> px;
    auto at = [&](const ScreenRect& r) {
        return pixel(px, W, static_cast<int>(r.centerX() * W / 1280), static_cast<int>(r.centerY() * H / 720));
    };
    auto light = [](const hwtest::Rgb& p) { return p.r > 180 && p.g > 180 && p.b > 170; };
    ScreenRect rect = bannerRect(AdCorner::BottomLeft, Ads::BannerKind::RectBanner);
    ScreenRect top = bannerRect(AdCorner::TopLeft, Ads::BannerKind::Banner);

    rt.ads().showRectBanner(AdCorner::BottomLeft);
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    EXPECT_TRUE(light(at(rect)));
    EXPECT_FALSE(light(at(top)));
    rt.ads().showBanner(AdCorner::TopLeft);
    rt.ads().hideBanner(AdCorner::BottomLeft);
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    EXPECT_FALSE(light(at(rect)));
    EXPECT_TRUE(light(at(top)));

    rt.ads().showInterstitial();
    ASSERT_TRUE(rt.ads().interstitialShowing());
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    ScreenRect card = interstitialCardRect();
    EXPECT_TRUE(light(at({card.x + 20, card.y + card.h - 60, 40, 40}))) << "the card";
    EXPECT_FALSE(dominant(pixel(px, W, 160, 90), 0));
    ScreenRect close = interstitialCloseRect();
    auto x = at({close.x, close.y, 16, 16});  // beside the white cross
    EXPECT_LT(x.r + x.g + x.b, 3 * 200) << "a dark close button";
    rt.ads().closeInterstitial();
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    EXPECT_TRUE(dominant(pixel(px, W, 160, 90), 0));
}

TEST(HeadlessCapture, ReportsFalseWithoutARenderer) {
    Runtime rt(hwtest::quietServices());
    Scene& s = rt.newScene("t");
    s.createObject("Cam").add<Camera>();
    s.activateAll();
    std::vector<unsigned char> rgba;
    EXPECT_FALSE(captureCamera(rt, nullptr, 64, 64, rgba));
    EXPECT_FALSE(captureFrame(rt, 64, 64, rgba));
    EXPECT_TRUE(rt.log().contains("headless"));
}
