// The city bus template drawn with its glTF model: the paint shows in its colour (and in the
// ModelRenderer's tint), and the brake lamps the game switches light up when their
// objects are switched on; placements of one model share instanced draws yet each shows
// its own move, hiding and tint at once.
#include <gtest/gtest.h>

#include <cmath>

#include "DisplayFixture.h"
#include "platform/render/Capture.h"
#include "platform/render/ModelLibrary.h"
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
    /// Triangles drawn with the camera moved to `at`.
    long trianglesSeenFrom(Vec3 at) {
        rt.find("Cam")->setLocalPosition(at);
        shot();
        return gl->lastFrameStats().triangles;
    }
};

}  // namespace

TEST_F(ModelLook, TheBusPaintShowsAndItsTintRecoloursOnlyThePaint) {
    SceneObject& bus = busFromBehind();
    const Vec3 panel{0, 0.55f, -5}, bumper{0, -0.46f, -5.12f};
    auto px = shot();
    hwtest::Rgb paint = at(px, panel), trim = at(px, bumper);
    EXPECT_GT(paint.r, 2 * paint.b) << "yellow paint: " << paint.r << " " << paint.g << " " << paint.b;
    EXPECT_GT(paint.g, paint.b + 40);
    EXPECT_LT(trim.r + trim.g + trim.b, paint.r + paint.g + paint.b) << "the bumper is darker than the paint";

    // The tint multiplies the paint: yellow times (1, 0.3, 0.3) is a deep orange-red.
    bus.child("Model")->get<ModelRenderer>()->tint = {1, 0.3f, 0.3f, 1};
    px = shot();
    hwtest::Rgb red = at(px, panel), trimAfter = at(px, bumper);
    EXPECT_GT(red.r, 2 * red.g) << "tinted: " << red.r << " " << red.g << " " << red.b;
    EXPECT_NEAR(red.r, paint.r, 40) << "red kept";
    EXPECT_NEAR(trimAfter.r + trimAfter.g + trimAfter.b, trim.r + trim.g + trim.b, 30) << "the bumper is not paint";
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
    const long near = trianglesSeenFrom({0, 3, -12});
    const long far = trianglesSeenFrom({0, 3, -150});
    EXPECT_GT(near, 1500);
    EXPECT_GT(far, 0) << "still drawn";
    EXPECT_LT(far * 2, near) << "near " << near << ", far " << far;
}

// On low quality a close vehicle body is drawn in its own lighter level ("Body_low"),
// still the open cabin in its paint, not the far shell; far away it is the far level.
// Medium draws the full body, and never both.
TEST_F(ModelLook, OnLowACloseBusIsDrawnInItsLowLevelAndAFarOneInItsCoarseLevel) {
    busFromBehind();
    const Vec3 panel{0, 0.55f, -5};
    auto seenAt = [&](int quality) {
        gl->setQuality(renderQuality(quality));
        struct { long near, far; hwtest::Rgb paint; } r{trianglesSeenFrom({0, 3, -12}), trianglesSeenFrom({0, 3, -150}), {}};
        rt.find("Cam")->setLocalPosition({0, 0.6f, -17});
        r.paint = at(shot(), panel);
        return r;
    };
    const auto medium = seenAt(1), low = seenAt(0);
    EXPECT_LT(low.near * 4, medium.near * 3) << "low " << low.near << ", medium " << medium.near;
    EXPECT_GT(low.near, medium.far * 2) << "close up, low is not the far shell";
    EXPECT_LE(low.far, medium.far);
    EXPECT_GT(low.paint.r, 2 * low.paint.b) << "yellow paint: " << low.paint.r << " " << low.paint.g << " " << low.paint.b;
    EXPECT_NEAR(low.paint.r, medium.paint.r, 30);
    EXPECT_NEAR(low.paint.g, medium.paint.g, 30);
}

// A prop drawn whole (no node: a mine, a shelter, a tree) whose every root has a far
// level is drawn in those far levels together once it is small on screen.
TEST_F(ModelLook, APropDrawnWholeIsDrawnInItsFarLevelsFarAway) {
    gl->setQuality(renderQuality(1));
    for (const char* name : {"mine", "bus_shelter", "tree_pine"}) {
        SCOPED_TRACE(name);
        Scene& s = rt.newScene(name);
        camera(s, "Cam", {0, 2, -4});
        s.createObject("Prop").add<ModelRenderer>().model = name;
        s.activateAll();
        const long near = trianglesSeenFrom({0, 2, -4});
        const long far = trianglesSeenFrom({0, 2, -120});  // a few to a few dozen pixels across
        EXPECT_GT(far, 0) << "still drawn";
        EXPECT_LT(far * 3, near * 2) << "near " << near << ", far " << far;
    }
}

// On low, a far level's parts of a few pixels (a distant car's wheel, about 2 px in
// radius at 60 m here) are left out; medium still draws them. A skinned figure as small
// keeps its parts on low: a distant person never vanishes.
TEST_F(ModelLook, OnLowTheSmallPartsOfAFarLevelAreLeftOutButNotAFiguresParts) {
    Scene& s = rt.newScene("wheel and person");
    camera(s, "Cam", {0, 1, -60});
    SceneObject& wheel = s.createObject("Wheel");
    wheel.add<ModelRenderer>().model = "car";
    wheel.get<ModelRenderer>()->node = "WheelFL";
    SceneObject& person = s.createObject("Person");
    person.setLocalPosition({3, 0, 0});
    person.add<ModelRenderer>().model = "person";
    person.get<ModelRenderer>()->node = "Casual1";
    s.activateAll();
    auto drawn = [&](int quality) {
        gl->setQuality(renderQuality(quality));
        struct { long wheel, person; } r{};
        person.setActive(false);
        r.wheel = trianglesSeenFrom({0, 1, -60});
        person.setActive(true);
        wheel.setActive(false);
        r.person = trianglesSeenFrom({0, 1, -60});
        wheel.setActive(true);
        return r;
    };
    const auto medium = drawn(1), low = drawn(0);
    EXPECT_GT(medium.wheel, 0);
    EXPECT_EQ(low.wheel, 0);
    EXPECT_GT(low.person * 2, medium.person) << "low " << low.person << ", medium " << medium.person;
}

// A long, thin prop is far by its real size: the car park's hedge, its object scaled to
// 90 x 0.8 x 0.6 m, is drawn coarse once those 90 m are under 100 pixels across, not only
// once its unit bounds' sphere times its longest axis (156 m) would be.
TEST_F(ModelLook, AFarHedgeIsDrawnCoarseByItsRealLength) {
    Scene& s = rt.newScene("hedge");
    camera(s, "Cam", {0, 3, -150});
    SceneObject& hedge = s.createObject("EdgeNorth");
    hedge.setLocalScale({90, 0.8f, 0.6f});
    auto& model = s.createObject("Model", &hedge).add<ModelRenderer>();
    model.model = "parking_hedges";
    model.node = "HedgeX";
    s.activateAll();
    const long near = trianglesSeenFrom({0, 3, -150});
    // 90 m seen from 280 m at 60 degrees on 270 rows: about 75 pixels across.
    const long far = trianglesSeenFrom({0, 3, -280});
    EXPECT_GT(near, 900);
    EXPECT_GT(far, 0) << "still drawn";
    EXPECT_LT(far * 4, near) << "near " << near << ", far " << far;
}

// The finish line painted on the road shows over the road pieces under it, seen low as
// the finish camera sees it, also when many pieces come before in the frame (each later
// piece is offset further towards the eye).
TEST_F(ModelLook, TheFinishLineShowsOnTopOfTheRoadSeenLow) {
    Scene& s = rt.newScene("finish");
    camera(s, "Cam", {0, 3.5f, -15}).setLocalRotation(Quat::euler({13, 0, 0}));
    s.activateAll();
    for (int i = 0; i < 24; ++i) ASSERT_NE(rt.instantiate({"gameplay/RoadPiece"}, {0, 0, 0}, Quat{}), nullptr);
    ASSERT_NE(rt.instantiate({"gameplay/FinishGate"}, {0, 0, 0}, Quat{}), nullptr);
    auto px = shot();
    for (float x : {-3.85f, 0.35f, 4.55f}) {  // middles of white squares of the line's near row
        hwtest::Rgb white = at(px, {x, 0.07f, -0.35f});
        EXPECT_GT(white.r + white.g + white.b, 450) << "at x " << x << ": " << white.r << " " << white.g << " "
                                                     << white.b << " (the road covers the line)";
    }
}

// The coach's side windows are see-through glass: something inside the cabin shows through
// them (tinted, not hidden), while the wall under the windows still hides what is behind it.
TEST_F(ModelLook, WhatIsInsideTheCoachShowsThroughItsWindowsNotThroughItsWalls) {
    Scene& s = rt.newScene("models");
    SceneObject& cam = camera(s, "Cam", {9, 1.0f, 0.4f});
    cam.setLocalRotation(Quat::euler({0, -90, 0}));  // looking at the coach's right side
    s.activateAll();
    ASSERT_NE(rt.instantiate({"gameplay/vehicles/Coach"}, {0, 0, 0}, Quat{}), nullptr);
    // Green blocks in the cabin: one at window height, one behind the wall below it.
    SceneObject& seen = box(s, "Seen", {0.5f, 1.15f, 0.4f}, {0.1f, 0.9f, 0.1f});
    SceneObject& hidden = box(s, "Hidden", {0.5f, 0.35f, 0.4f}, {0.1f, 0.9f, 0.1f});
    seen.setLocalScale({0.5f, 0.5f, 0.5f});
    hidden.setLocalScale({0.5f, 0.4f, 0.5f});
    const Vec3 window{0.5f, 1.15f, 0.4f}, wall{0.5f, 0.35f, 0.4f};
    auto px = shot();
    const hwtest::Rgb throughGlass = at(px, window), throughWall = at(px, wall);
    seen.setActive(false);
    hidden.setActive(false);
    px = shot();
    const hwtest::Rgb emptyCabin = at(px, window), wallAlone = at(px, wall);

    EXPECT_GT(throughGlass.g, emptyCabin.g + 25) << "the block behind the glass shows: " << throughGlass.r << " "
                                                 << throughGlass.g << " " << throughGlass.b << " against "
                                                 << emptyCabin.r << " " << emptyCabin.g << " " << emptyCabin.b;
    EXPECT_GT(throughGlass.g, throughGlass.r + 25) << "seen green, through a tint";
    EXPECT_LT(throughGlass.g, 230) << "the glass tints what is behind it";
    EXPECT_NEAR(throughWall.g, wallAlone.g, 6) << "the wall hides the block behind it";
    EXPECT_NEAR(throughWall.r, wallAlone.r, 6);
}

TEST_F(ModelLook, TheDestinationDisplayReadsLeftToRightFromInFront) {
    // The display's texture has the route number on a white box at its left end, the
    // destination in amber on black after it. Seen from in front, the box must be at
    // the viewer's left: a u mirrored anywhere between the script, the loader's frame
    // change and the shader puts it at the right.
    Scene& s = rt.newScene("models");
    SceneObject& cam = camera(s, "Cam", {0, 1.62f, 8});
    cam.setLocalRotation(Quat::euler({0, 180, 0}));
    s.activateAll();
    ASSERT_NE(rt.instantiate({"gameplay/vehicles/CityBus"}, {0, 0, 0}, Quat{}), nullptr);
    auto px = shot();
    const Camera& c = *cam.get<Camera>();
    Mat4 vp = multiply(projectionMatrix(c, static_cast<float>(W) / H), viewMatrix(c));
    const Vec3 busRight{0.6f, 1.62f, 5.02f}, busLeft{-0.6f, 1.62f, 5.02f};
    const float xBusRight = transformPoint(vp, busRight).x, xBusLeft = transformPoint(vp, busLeft).x;
    const Vec3 viewersLeft = xBusRight < xBusLeft ? busRight : busLeft;
    const Vec3 viewersRight = xBusRight < xBusLeft ? busLeft : busRight;
    hwtest::Rgb box = at(px, viewersLeft), text = at(px, viewersRight);
    // Lit from the side, the white is a mid grey here; the black field is far darker.
    EXPECT_GT(box.r + box.g + box.b, 2 * (text.r + text.g + text.b) + 90)
        << "the route number's box " << box.r << " " << box.g << " " << box.b << " against the destination's field "
        << text.r << " " << text.g << " " << text.b;
    EXPECT_NEAR(box.r, box.b, 25) << "the box is white, not amber";
}

// Low quality works out a small part's fog per vertex, medium per pixel: a bus well into
// the fog takes on the horizon's colour by about as much at either.
TEST_F(ModelLook, ABusInTheFogFadesAlikeAtLowAndMediumQuality) {
    SceneObject& bus = busFromBehind();
    const Vec3 panel{0, 0.55f, -5}, farther{0, 0, 125};  // its rear 142 m away: fog about half-way
    hwtest::Rgb change[2];
    for (int quality : {0, 1}) {
        gl->setQuality(renderQuality(quality));
        bus.setLocalPosition({0, 0, 0});
        const hwtest::Rgb near = at(shot(), panel);
        bus.setLocalPosition(farther);
        const hwtest::Rgb far = at(shot(), panel + farther);
        change[quality] = {far.r - near.r, far.g - near.g, far.b - near.b};
    }
    EXPECT_GT(change[1].b, 50) << "the far yellow bus has turned towards the pale horizon";
    EXPECT_NEAR(change[0].r, change[1].r, 12);
    EXPECT_NEAR(change[0].g, change[1].g, 12);
    EXPECT_NEAR(change[0].b, change[1].b, 12);
}

// Plain meshes share the untextured model program: a lamp's own light, set for the
// model part drawn before them, must not carry over to a plain box drawn after it.
TEST_F(ModelLook, APlainBoxBesideALitLampKeepsItsOwnColour) {
    for (int quality : {0, 1}) {
        SCOPED_TRACE(quality == 0 ? "low" : "medium");
        gl->setQuality(renderQuality(quality));
        Scene& s = rt.newScene("lamp and box");
        camera(s, "Cam", {0, 0, -6});
        SceneObject& lamp = s.createObject("Lamp");
        lamp.setLocalPosition({-0.6f, 0, 0});
        lamp.add<ModelRenderer>().model = "city_bus";
        lamp.get<ModelRenderer>()->node = "Indicator";
        box(s, "Box", {1, 0, 0}, {0.4f, 0.4f, 0.4f, 1});
        s.activateAll();
        const Vec3 boxFace{1, 0, -0.5f};
        lamp.setActive(false);
        const hwtest::Rgb alone = at(shot(), boxFace);
        lamp.setActive(true);
        auto px = shot();
        const hwtest::Rgb beside = at(px, boxFace), glow = at(px, {-0.6f, 0, 0});
        EXPECT_GT(glow.r, glow.b + 60) << "the lamp is lit: " << glow.r << " " << glow.g << " " << glow.b;
        EXPECT_NEAR(beside.r, alone.r, 3);
        EXPECT_NEAR(beside.g, alone.g, 3);
        EXPECT_NEAR(beside.b, alone.b, 3);
    }
}

// Placements of one model share instanced draws; each placement still shows where its
// object is, whether it is active and in its own tint, in the very frame it changes.
namespace {
bool same(const hwtest::Rgb& a, const hwtest::Rgb& b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}
}  // namespace

TEST_F(ModelLook, APlacementThatMovesHidesOrIsRecolouredShowsItInTheSameFrame) {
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

// Once drawn, the bus's vertex, index and pixel arrays live on the GPU only; the rest of
// the model (nodes, materials) stays for the game. A renderer installed later (a new
// window) reads the file again instead of drawing nothing.
TEST_F(ModelLook, AnUploadedModelKeepsNoVertexOrPixelArraysAndStillDrawsForANewRenderer) {
    busFromBehind();
    const auto first = shot();
    const auto model = rt.models().find("city_bus", rt.log());
    ASSERT_TRUE(model);
    std::size_t primitives = 0;
    for (const auto& mesh : model->meshes)
        for (const auto& p : mesh.primitives) {
            ++primitives;
            EXPECT_TRUE(p.positions.empty() && p.normals.empty() && p.uv0.empty() && p.indices.empty()) << mesh.name;
        }
    EXPECT_GT(primitives, 0u);
    ASSERT_FALSE(model->images.empty());
    for (const auto& image : model->images) {
        EXPECT_TRUE(image.rgba.empty()) << image.name;
        EXPECT_GT(image.width, 0) << image.name;
    }
    EXPECT_GE(model->findNode("Brake"), 0);
    EXPECT_FALSE(model->materials.empty());
    EXPECT_EQ(shot(), first) << "drawn the same from what the GPU holds";

    auto again = std::make_unique<GlRenderer>(*window);
    ASSERT_TRUE(again->init()) << again->error();
    gl = again.get();
    rt.setRenderer(std::move(again));
    EXPECT_EQ(shot(), first) << "a new renderer draws the bus as the first did";
}
