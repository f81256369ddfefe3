// From scene to draw data: which meshes, where, and how a camera projects them.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/SceneView.h"

using namespace hw;

namespace {

RuntimeServices quiet() {
    RuntimeServices s;
    s.echoLog = false;
    return s;
}

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(SceneView, CollectsEnabledRenderersOfActiveObjectsWithWorldMatrices) {
    Runtime rt(quiet());
    Scene& s = rt.newScene("t");
    SceneObject& parent = s.createObject("Parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotation(Quat::euler({0, 90, 0}));
    parent.setLocalScale({2, 2, 2});
    SceneObject& child = s.createObject("Child", &parent);
    child.setLocalPosition({0, 0, 1});
    auto& shown = child.add<MeshRenderer>();
    shown.mesh = "sphere";
    shown.materialColor = {0, 1, 0, 1};
    s.createObject("Off", &parent).add<MeshRenderer>();
    s.findByPath("Parent/Off")->setActive(false);
    SceneObject& hiddenParent = s.createObject("HiddenParent");
    s.createObject("UnderHidden", &hiddenParent).add<MeshRenderer>();
    hiddenParent.setActive(false);
    s.createObject("Disabled").add<MeshRenderer>().setEnabled(false);
    s.activateAll();

    auto draws = collectMeshDraws(s);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, MeshKind::Sphere);
    EXPECT_EQ(draws[0].color, (Color{0, 1, 0, 1}));
    // The child's origin: parent turned to +x, scaled 2: local z 1 -> world (12, 0, 0).
    expectNear(transformPoint(draws[0].model, {0, 0, 0}), {12, 0, 0});
    // Its unit sphere's surface point +z is 2 further along +x.
    expectNear(transformPoint(draws[0].model, {0, 0, 0.5f}), {13, 0, 0});
    expectNear(transformPoint(worldMatrix(child), {0, 0, 0}), child.position());
    // Its bounding sphere (culling) sits on it and holds the scaled mesh.
    expectNear(draws[0].centre, {12, 0, 0});
    EXPECT_NEAR(draws[0].radius, 1.0f, 1e-4f);
    EXPECT_EQ(draws[0].surface, SurfaceLook::Plain);
}

// The renderer collects into the same lists every frame: each collect holds that frame's
// draws alone, meshes and models each in scene order, and an object with nothing to draw
// still places its children.
TEST(SceneView, CollectingAgainIntoKeptListsHoldsOnlyThisFramesDrawsInSceneOrder) {
    Runtime rt(quiet());
    Scene& s = rt.newScene("t");
    SceneObject& holder = s.createObject("Holder");  // no components of its own
    holder.setLocalPosition({0, 5, 0});
    SceneObject& a = s.createObject("A", &holder);
    a.add<ModelRenderer>().model = "first";
    a.add<MeshRenderer>().mesh = "sphere";
    a.add<ModelRenderer>().model = "second";
    a.add<MeshRenderer>().mesh = "box";
    SceneObject& b = s.createObject("B");
    b.add<MeshRenderer>().mesh = "cylinder";
    b.add<ModelRenderer>().model = "third";
    s.activateAll();

    SceneDraws kept;
    collectDraws(s, kept);
    ASSERT_EQ(kept.meshes.size(), 3u);
    EXPECT_EQ(kept.meshes[0].kind, MeshKind::Sphere);
    EXPECT_EQ(kept.meshes[1].kind, MeshKind::Box);
    EXPECT_EQ(kept.meshes[2].kind, MeshKind::Cylinder);
    ASSERT_EQ(kept.models.size(), 3u);
    EXPECT_EQ(kept.models[0].model, "first");
    EXPECT_EQ(kept.models[1].model, "second");
    EXPECT_EQ(kept.models[2].model, "third");
    expectNear(transformPoint(kept.meshes[0].model, {0, 0, 0}), {0, 5, 0});
    expectNear(transformPoint(kept.models[1].world, {0, 0, 0}), {0, 5, 0});

    a.setActive(false);
    collectDraws(s, kept);
    ASSERT_EQ(kept.meshes.size(), 1u);
    EXPECT_EQ(kept.meshes[0].kind, MeshKind::Cylinder);
    ASSERT_EQ(kept.models.size(), 1u);
    EXPECT_EQ(kept.models[0].model, "third");
    // The same answer as a collect of its own.
    EXPECT_EQ(collectDraws(s).meshes.size(), 1u);
}

TEST(SceneView, CameraProjectsForwardRightAndUpTheWayTheScreenShows) {
    Runtime rt(quiet());
    Scene& s = rt.newScene("t");
    SceneObject& o = s.createObject("Cam");
    o.setLocalPosition({5, 1, 0});
    o.setLocalRotation(Quat::euler({0, -90, 0}));  // looking along -x; its right is +z
    Camera& cam = o.add<Camera>();
    cam.fieldOfView = 90;
    cam.nearClip = 1;
    cam.farClip = 100;
    s.activateAll();
    Mat4 vp = multiply(projectionMatrix(cam, 2.0f), viewMatrix(cam));

    struct Case { Vec3 world; Vec3 ndc; const char* what; };
    const Case cases[] = {
        {{0, 1, 0}, {0, 0, 0}, "straight ahead at 5 m"},
        {{0, 1, 5}, {0.5f, 0, 0}, "camera's right: screen right (halved by the aspect 2)"},
        {{0, 6, 0}, {0, 1, 0}, "up: top edge at 45 degrees"},
        {{4, 1, 0}, {0, 0, -1}, "on the near plane"},
        {{-95, 1, 0}, {0, 0, 1}, "on the far plane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 p = transformPoint(vp, c.world);
        EXPECT_NEAR(p.x, c.ndc.x, 1e-4f);
        EXPECT_NEAR(p.y, c.ndc.y, 1e-4f);
        if (c.ndc.z != 0) EXPECT_NEAR(p.z, c.ndc.z, 1e-4f);
        else EXPECT_GT(p.z, -1.0f);
    }
}
