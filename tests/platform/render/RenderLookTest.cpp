// The renderer's plain pieces: surface names and generated images, the quality
// choice, view culling and level of detail, and the matrices of the sky and the sun.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/SceneView.h"
#include "platform/render/SkyLook.h"
#include "platform/render/SunShadow.h"
#include "platform/render/Surfaces.h"
#include "platform/render/ViewCulling.h"
#include "platform/settings/PlayerSettings.h"

using namespace hw;

namespace {

// A camera at the origin looking along +z, 60 degrees vertical, 16:9.
Mat4 lookingAlongZ() {
    Camera camera;  // only its lens is read
    return projectionMatrix(camera, 16.0f / 9);
}

}  // namespace

TEST(Surfaces, NamesAndImages) {
    struct Case { const char* name; SurfaceLook surface; bool hasImage; };
    for (Case c : {Case{"", SurfaceLook::Plain, false}, {"grass", SurfaceLook::Grass, true}, {"asphalt", SurfaceLook::Asphalt, true},
                   {"road", SurfaceLook::Road, true}, {"dirt", SurfaceLook::Dirt, true}, {"facade", SurfaceLook::Facade, true},
                   {"vehicle", SurfaceLook::Vehicle, false}, {"shadow", SurfaceLook::Shadow, false}}) {
        ASSERT_EQ(surfaceLookFromName(c.name), c.surface) << c.name;
        EXPECT_EQ(imageOf(c.surface).has_value(), c.hasImage) << c.name;
    }
    EXPECT_FALSE(surfaceLookFromName("Grass")) << "names are exact";
    EXPECT_FALSE(surfaceLookFromName("gravel"));
}

// The images repeat across the ground: the seam between the last and the first column
// (and row) must look like any other pair of neighbours, and the same call gives the
// same pixels.
TEST(Surfaces, ImagesAreTileableStableAndMidGrey) {
    constexpr int N = 64;
    for (int i = 0; i < kSurfaceImageCount; ++i) {
        auto image = static_cast<SurfaceImage>(i);
        auto px = makeSurfaceImage(image, N);
        ASSERT_EQ(px.size(), std::size_t(N * N * 4));
        EXPECT_EQ(px, makeSurfaceImage(image, N)) << i;
        auto at = [&](int x, int y, int c) { return static_cast<int>(px[(static_cast<std::size_t>(y) * N + x) * 4 + c]); };
        double inner = 0, seam = 0, mean = 0;
        for (int y = 0; y < N; ++y) {
            for (int x = 0; x + 1 < N; ++x) inner += std::abs(at(x, y, 1) - at(x + 1, y, 1));
            seam += std::abs(at(N - 1, y, 1) - at(0, y, 1)) + std::abs(at(y, N - 1, 1) - at(y, 0, 1));
            for (int x = 0; x < N; ++x) mean += at(x, y, 1);
        }
        inner /= N * (N - 1);
        seam /= 2 * N;
        mean /= N * N;
        EXPECT_LT(seam, inner * 2 + 2) << "image " << i << " shows a seam when tiled";
        EXPECT_GT(mean, 90) << i;  // about mid grey: the shader doubles it times the colour
        EXPECT_LT(mean, 165) << i;
    }
}

TEST(RenderQualityChoice, LevelsStoredAndClamped) {
    RenderQuality low = renderQuality(0), medium = renderQuality(1), high = renderQuality(2);
    EXPECT_FALSE(low.shadowMap);
    EXPECT_EQ(low.msaaSamples, 0);
    EXPECT_FALSE(medium.shadowMap);
    EXPECT_TRUE(high.shadowMap);
    EXPECT_GT(high.msaaSamples, 1);
    EXPECT_LT(low.lodScale, medium.lodScale);
    EXPECT_LT(medium.lodScale, high.lodScale);

    auto prefs = Preferences::inMemory();
    EXPECT_EQ(storedRenderQuality(*prefs).level, 1) << "a new player gets medium";
    for (auto [stored, level] : {std::pair{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-3, 0}}) {
        prefs->setInt(settingkeys::GraphicsQuality, stored);
        EXPECT_EQ(storedRenderQuality(*prefs).level, level) << stored;
    }
}

TEST(ViewCulling, FrustumKeepsWhatTheCameraCanSee) {
    Frustum f(lookingAlongZ());
    struct Case { Vec3 centre; float radius; bool seen; const char* what; };
    for (Case c : {Case{{0, 0, 10}, 0.5f, true, "ahead"},
                   {{0, 0, -10}, 0.5f, false, "behind"},
                   {{0, 0, -0.5f}, 1.0f, true, "around the eye"},
                   {{60, 0, 10}, 1.0f, false, "far to the right"},
                   {{-60, 0, 10}, 1.0f, false, "far to the left"},
                   {{0, 40, 10}, 1.0f, false, "overhead"},
                   {{13, 0, 10}, 5.0f, true, "reaching in from the side"},
                   {{0, 0, 1200}, 10.0f, false, "beyond the far plane"}})
        EXPECT_EQ(f.intersects(c.centre, c.radius), c.seen) << c.what;

    // Limited to what the fog leaves visible: a sphere wholly past the range is out,
    // one reaching back into it stays.
    f.limitRange({0, 0, 0}, 200);
    EXPECT_TRUE(f.intersects({0, 0, 150}, 1)) << "inside the range";
    EXPECT_FALSE(f.intersects({0, 0, 260}, 10)) << "wholly beyond it";
    EXPECT_TRUE(f.intersects({0, 0, 230}, 40)) << "reaching back into it";
}

TEST(ViewCulling, RoundMeshesCoarsenWithDistance) {
    EXPECT_EQ(lodLevel(1, 0.5f, 60, 720, 1), 0) << "the eye inside the sphere";
    int previous = 0;
    for (float d : {2.0f, 5.0f, 10.0f, 20.0f, 40.0f, 80.0f, 160.0f}) {
        int lod = lodLevel(1, d, 60, 720, 1);
        EXPECT_GE(lod, previous) << d;
        previous = lod;
    }
    EXPECT_EQ(lodLevel(1, 3, 60, 720, 1), 0);
    EXPECT_EQ(previous, 2) << "far away: the coarsest";
    EXPECT_LE(lodLevel(1, 12, 60, 720, 1.5f), lodLevel(1, 12, 60, 720, 0.6f)) << "a higher scale keeps detail";
    EXPECT_LE(lodLevel(1, 12, 60, 2160, 1), lodLevel(1, 12, 60, 720, 1)) << "more pixels, more detail";
}

TEST(Matrices, InverseUndoesAProjectionAndRefusesASingularMatrix) {
    Mat4 m = multiply(lookingAlongZ(), Mat4{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, -2, 5, 1});
    Mat4 id = multiply(m, inverse(m));
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(id[i], i % 5 == 0 ? 1 : 0, 1e-4f) << i;
    Mat4 zero{};
    EXPECT_EQ(inverse(zero), identityMatrix());
}

TEST(Matrices, SunBoxCentresOnTheFocusAndLooksAlongTheRays) {
    Vec3 toSun = normalize(Vec3{0.3f, 1, 0.4f});
    Vec3 focus{40, 0, -25};
    Mat4 m = sunViewProjection(toSun, focus);
    Vec3 c = transformPoint(m, focus);
    EXPECT_NEAR(c.x, 0, 1e-4f);
    EXPECT_NEAR(c.y, 0, 1e-4f);
    EXPECT_NEAR(c.z, 0, 1e-4f);
    // A point further up the ray is nearer the sun: same place on the map, smaller depth.
    Vec3 up = transformPoint(m, focus + toSun * 10.0f);
    EXPECT_NEAR(up.x, 0, 1e-4f);
    EXPECT_NEAR(up.y, 0, 1e-4f);
    EXPECT_LT(up.z, c.z);
    // The box's edge across the rays lands on the map's edge.
    Vec3 side = normalize(cross(Vec3{0, 1, 0}, -toSun));
    EXPECT_NEAR(std::fabs(transformPoint(m, focus + side * SunShadowBox{}.halfWidth).x), 1, 1e-3f);
    // Straight down still works (no degenerate up vector).
    Vec3 below = transformPoint(sunViewProjection({0, 1, 0}, focus), focus + Vec3{0, 5, 0});
    EXPECT_TRUE(std::isfinite(below.z));
    EXPECT_LT(below.z, 0);
}

// The sky's colour by direction: the horizon's, the zenith's and the haze's colours
// (sRGB-encoded, as drawn) straight ahead, straight up and well below; the sun's glow
// brightens the side towards it.
TEST(SkyLook, ColourByDirection) {
    SkyLook sky = skyLook(nullptr);
    sky.toSun = normalize(Vec3{0, 0.2f, 1});
    auto encoded = [](const Vec3& v) { return Vec3{linearToSrgb(v.x), linearToSrgb(v.y), linearToSrgb(v.z)}; };
    struct Case { Vec3 dir; Vec3 expected; };
    for (Case c : {Case{{-1, 0, 0}, encoded(sky.horizon)}, {{0, 1, 0}, encoded(sky.zenith)},
                   {normalize(Vec3{-1, -0.5f, 0}), encoded(sky.haze)}}) {
        const Vec3 got = skyColour(sky, c.dir);
        // Only the sun's faint glow away from it is added.
        EXPECT_NEAR(got.x, c.expected.x, 0.01f) << c.dir.x << " " << c.dir.y << " " << c.dir.z;
        EXPECT_NEAR(got.y, c.expected.y, 0.01f);
        EXPECT_NEAR(got.z, c.expected.z, 0.01f);
    }
    EXPECT_GT(skyColour(sky, sky.toSun).x, skyColour(sky, normalize(Vec3{0, 0.2f, -1})).x + 0.1f);
}

// The sky's picture of a view: bottom row first, and each texel the colour along the ray
// through its screen point, the corner texels on the screen's corners.
TEST(SkyLook, ThePictureHoldsTheColourAlongTheRayThroughEachTexelsScreenPoint) {
    SkyLook sky = skyLook(nullptr);
    sky.toSun = normalize(Vec3{0.3f, 0.3f, 1});
    const int columns = 5, rows = 4;
    const std::vector<std::uint8_t> image = skyImage(sky, inverse(lookingAlongZ()), columns, rows);
    ASSERT_EQ(image.size(), static_cast<std::size_t>(columns * rows * 4));
    // A camera at the origin along +z, 60 degrees vertical, 16:9: the ray through the
    // screen point (x, y), both -1..1 from the bottom left.
    const float t = std::tan(3.14159265f / 6);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const float x = -1 + 2.0f * i / (columns - 1), y = -1 + 2.0f * j / (rows - 1);
            const Vec3 c = skyColour(sky, normalize(Vec3{x * t * 16 / 9, y * t, 1}));
            const std::size_t at = (static_cast<std::size_t>(j) * columns + static_cast<std::size_t>(i)) * 4;
            EXPECT_NEAR(image[at], c.x * 255, 1.0f) << i << "," << j;
            EXPECT_NEAR(image[at + 1], c.y * 255, 1.0f) << i << "," << j;
            EXPECT_NEAR(image[at + 2], c.z * 255, 1.0f) << i << "," << j;
            EXPECT_EQ(image[at + 3], 255);
        }
}
