// The game's own screens as a player sees them, by properties of the pixels: the level
// intro panel shows the level's picture behind its number, a locked level's button shows
// a drawn lock rather than a word, and the bus in a level stands on its contact shadow.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DisplayFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SceneView.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/ui/UiLayout.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"

using namespace hw;
using hwtest::pixel;

namespace {

constexpr int W = 640, H = 360;  // half the reference canvas
constexpr float kScale = 0.5f;   // picture pixels per reference pixel

int brightness(const hwtest::Rgb& p) { return p.r + p.g + p.b; }

class Screens : public hwtest::Display {
protected:
    void TearDown() override {
        Display::TearDown();
        state::resetStatics();
    }
    void openLevel(int level) {
        state::resetStatics();
        rt.prefs().setInt(keys::LevelOpens, 10);
        rt.prefs().setInt(keys::CurrentLevels, level);
        rt.prefs().setInt(keys::mode, 1);
        state::LevelSelection::LevelNo = level;
        rt.loadScene("GamePlay");
        rt.applyPendingSceneChange();
        for (int i = 0; i < 90; ++i) rt.step(1.0f / 60);  // the intro is up, the fade done
    }
    ScreenRect rectOf(const std::string& path) {
        SceneObject* o = rt.scene().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        auto e = o ? uiElementOf(rt.scene(), *o) : std::nullopt;
        EXPECT_TRUE(e.has_value()) << path << " is not on screen";
        return e ? e->rect : ScreenRect{};
    }
    std::vector<unsigned char> frame() {
        std::vector<unsigned char> px;
        EXPECT_TRUE(captureFrame(rt, W, H, px));
        return px;
    }
};

/// Pearson correlation of two equally long series.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
    ma /= static_cast<double>(a.size());
    mb /= static_cast<double>(b.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

}  // namespace

// The picture's pixels, where neither the shade behind the text nor the play button
// covers them, follow the level's own picture file: the same light and dark places, the
// right way up (the screen is dimmed behind the panel, so the match is by correlation).
TEST_F(Screens, LevelIntroShowsTheLevelsPictureBehindItsNumber) {
    openLevel(1);
    const std::string intro = "Messages/LevelIntro/Level1";
    const ScreenRect picture = rectOf(intro + "/Picture"), shade = rectOf(intro + "/Shade"),
                     play = rectOf("Messages/LevelIntro/Play");
    int fw = 0, fh = 0;
    std::vector<unsigned char> file;
    std::string error;
    ASSERT_TRUE(readImage((rt.scenes().assetsDir() / "images" / "level_1.png").string(), fw, fh, file, error)) << error;

    auto compare = [&](const std::vector<unsigned char>& px) {
        std::vector<double> shown, drawn;
        for (int j = 1; j < 16; ++j)
            for (int i = 1; i < 24; ++i) {
                float u = static_cast<float>(i) / 24, v = static_cast<float>(j) / 16;
                float cx = picture.x + u * picture.w, cy = picture.y + v * picture.h;
                if (shade.contains(cx, cy) || play.contains(cx, cy)) continue;
                shown.push_back(brightness(pixel(px, W, static_cast<int>(cx * kScale), static_cast<int>(cy * kScale))));
                drawn.push_back(brightness(pixel(file, fw, static_cast<int>(u * static_cast<float>(fw)),
                                                 static_cast<int>(v * static_cast<float>(fh)))));
            }
        EXPECT_GT(shown.size(), 100u);
        return correlation(shown, drawn);
    };
    EXPECT_GT(compare(frame()), 0.8);

    // Without its picture the same rectangle is one plain colour: nothing to match.
    rt.scene().findByPath(intro + "/Picture")->get<Image>()->texture = "";
    EXPECT_LT(std::fabs(compare(frame())), 0.3);
}

TEST_F(Screens, LockedLevelsShowADrawnLockNotAWord) {
    state::resetStatics();
    rt.prefs().setInt(keys::mode, 1);
    rt.loadScene("LevelSelection");
    rt.applyPendingSceneChange();
    for (int i = 0; i < 30; ++i) rt.step(1.0f / 60);
    const std::string lock = "Canvas/ModeOne/Page1/Level2/Lock";
    ASSERT_TRUE(rt.scene().findByPath(lock)->activeInHierarchy()) << "level 2 is locked for a new player";
    EXPECT_EQ(rt.scene().findByPath(lock + "/Label")->get<Text>()->text, "") << "no word over the lock";
    EXPECT_FALSE(rt.scene().findByPath("Canvas/ModeOne/Page1/Level1/Lock")->activeInHierarchy());

    const ScreenRect icon = rectOf(lock + "/Icon");
    auto px = frame();
    // The icon's square, in -1..1 of its half side (the lock's shape in UiIcons).
    auto at = [&](float x, float y) {
        float r = std::min(icon.w, icon.h) / 2;
        return brightness(pixel(px, W, static_cast<int>((icon.centerX() + x * r) * kScale),
                                static_cast<int>((icon.centerY() + y * r) * kScale)));
    };
    const int body = at(0.45f, 0.7f), shackle = at(0, -0.62f);
    const int keyhole = at(0, 0.38f), corner = at(-0.85f, -0.85f), inside = at(0, -0.3f);
    EXPECT_GT(body, 500) << "a pale lock body";
    EXPECT_GT(shackle, 400) << "and its shackle";
    EXPECT_LT(keyhole, body - 150) << "with a dark keyhole";
    EXPECT_LT(corner, body - 250) << "on the dark lock panel, not a filled square";
    EXPECT_LT(inside, body - 250) << "the shackle is a hoop, open inside";
}

// Seen from straight above, the ground along the bus's sides is darker with its contact
// shadow than without it (the same pixels, so the ground's own pattern cannot pass for
// a shadow).
TEST_F(Screens, TheBusInALevelStandsOnItsContactShadow) {
    openLevel(1);
    SceneObject* bus = rt.findWithTag("Player");
    ASSERT_NE(bus, nullptr);
    SceneObject* blob = bus->child("ContactShadow");
    ASSERT_NE(blob, nullptr) << "the bus template's contact shadow";
    const Vec3 centre = bus->position(), right = bus->rotation().rotate({1, 0, 0}),
               forward = bus->rotation().rotate({0, 0, 1});
    SceneObject& eye = rt.scene().createObject("TopCamera");
    auto& cam = eye.add<Camera>();
    cam.depth = 1000;
    cam.fieldOfView = 40;
    eye.setLocalPosition(centre + Vec3{0, 30, 0});
    eye.setLocalRotation(Quat::lookRotation({0, -1, 0}, forward));
    auto shot = [&] {
        std::vector<unsigned char> px;
        EXPECT_TRUE(captureCamera(rt, &cam, W, H, px));
        return px;
    };
    // Points on the ground just outside the body's sides, about its middle (where the
    // soft shadow is darkest).
    auto ground = [&](const std::vector<unsigned char>& px) {
        Mat4 vp = multiply(projectionMatrix(cam, static_cast<float>(W) / H), viewMatrix(cam));
        int sum = 0;
        for (float side : {-1.45f, 1.45f})
            for (float along : {-1.5f, 0.0f, 1.5f}) {
                Vec3 p = centre + right * side + forward * along;
                p.y = 0.05f;
                Vec3 ndc = transformPoint(vp, p);
                sum += brightness(pixel(px, W, static_cast<int>((ndc.x + 1) / 2 * W), static_cast<int>((1 - ndc.y) / 2 * H)));
            }
        return sum;
    };
    const int shaded = ground(shot());
    blob->setActive(false);
    const int open = ground(shot());
    EXPECT_LT(shaded, open * 85 / 100) << "with " << shaded << ", without " << open;
}
