// An Image that names a picture file draws the file's pixels in its rectangle, the right
// way up; a missing file is logged once and drawn as the plain colour.
#include <gtest/gtest.h>

#include <filesystem>

#include "DisplayFixture.h"
#include "platform/render/Capture.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderQuality.h"
#include "platform/scene/SceneLibrary.h"
#include "support/TempFolder.h"

using namespace hw;
using hwtest::dominant;
using hwtest::pixel;

namespace {

constexpr int W = 640, H = 360;  // half the reference canvas: 0.5 a reference pixel

// The assets folder (with its images/) exists before the display's runtime is given it.
struct PictureFolder {
    testsupport::TempFolder assets{"haulway-display-pictures"};
    PictureFolder() {
        std::filesystem::create_directories(assets / "images");
        // 2x2: red, green over blue, white (top row first).
        std::vector<unsigned char> quad{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        writePng((assets / "images" / "quad.png").string(), 2, 2, quad);
    }
    RuntimeServices services() const {
        RuntimeServices s = hwtest::quietServices();
        s.scenes = std::make_unique<SceneLibrary>(assets.path());
        return s;
    }
};

class Picture : private PictureFolder, public hwtest::Display {
protected:
    Picture() : Display(services()) {}

    /// A 400x400 Image left of the centre naming `file`, in grey.
    Image& pictureNamed(const std::string& file) {
        Scene& s = rt.newScene("pictures");
        SceneObject& canvas = s.createObject("Canvas");
        canvas.add<Canvas>();
        auto& img = uiRect(s, "Picture", canvas, -200, 0, 400, 400).add<Image>();
        img.texture = file;
        img.color = {0.5f, 0.5f, 0.5f, 1};
        s.activateAll();
        return img;
    }
    int logged(const std::string& text) {
        int n = 0;
        for (const auto& line : rt.log().lines()) n += line.find(text) != std::string::npos;
        return n;
    }
};

}  // namespace

TEST_F(Picture, DrawsTheFilesPixelsTheRightWayUpTintedByItsColour) {
    pictureNamed("quad.png").color = {1, 1, 1, 1};
    std::vector<unsigned char> px;
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    // The image spans x 120..320, y 80..280 in the picture; sample each quarter's middle
    // (linear filtering blends only near the seams).
    EXPECT_TRUE(dominant(pixel(px, W, 150, 110), 0)) << "red at the top left";
    EXPECT_TRUE(dominant(pixel(px, W, 290, 110), 1)) << "green at the top right";
    EXPECT_TRUE(dominant(pixel(px, W, 150, 250), 2)) << "blue at the bottom left";
    auto white = pixel(px, W, 290, 250);
    EXPECT_GT(white.r + white.g + white.b, 700);

    rt.scene().findByPath("Canvas/Picture")->get<Image>()->color = {0.5f, 0.5f, 0.5f, 1};
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    white = pixel(px, W, 290, 250);
    EXPECT_NEAR(white.r, 128, 12) << "the colour tints the picture";
    EXPECT_EQ(logged("UI image"), 0);
}

// Low quality samples the world's textures through a sampler of its own; the UI's
// pictures, which have no mipmaps, are drawn after the world by their own settings.
TEST_F(Picture, OverTheWorldAtLowQualityThePictureStillShowsItsPixels) {
    gl->setQuality(renderQuality(0));
    Image& img = pictureNamed("quad.png");
    img.color = {1, 1, 1, 1};
    camera(rt.scene(), "Cam", {0, 0, -5});
    rt.scene().activateAll();
    std::vector<unsigned char> px;
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    EXPECT_TRUE(dominant(pixel(px, W, 150, 110), 0)) << "red at the top left";
    EXPECT_TRUE(dominant(pixel(px, W, 290, 110), 1)) << "green at the top right";
    EXPECT_TRUE(dominant(pixel(px, W, 150, 250), 2)) << "blue at the bottom left";
}

TEST_F(Picture, AMissingFileIsLoggedOnceAndDrawnAsThePlainColour) {
    pictureNamed("nowhere.png");
    std::vector<unsigned char> px;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(captureFrame(rt, W, H, px));
    for (auto [x, y] : {std::pair{150, 110}, {290, 250}}) {
        auto p = pixel(px, W, x, y);
        EXPECT_NEAR(p.r, 128, 6);
        EXPECT_NEAR(p.g, 128, 6);
        EXPECT_NEAR(p.b, 128, 6);
    }
    EXPECT_EQ(logged("nowhere.png is missing"), 1) << "said once, not every frame";

    // A name that would reach outside the images folder is refused, not opened.
    pictureNamed("../quad.png");
    ASSERT_TRUE(captureFrame(rt, W, H, px));
    EXPECT_EQ(logged("not a plain file name"), 1);
}
