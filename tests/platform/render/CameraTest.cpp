// Which camera draws, and each renderer's own colour.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/LightSettings.h"
#include "platform/render/MeshRenderer.h"

using namespace hw;

namespace {
// Builds small scenes in a runtime that does not echo its log and checks what rendering would pick
// from them. One test switches cameras, objects and a parent off and on in turn and asks for the
// active camera after each change. The other covers a renderer's colour and mesh kind, then the
// scene's light settings.
RuntimeServices quiet() {
    RuntimeServices sv;
    sv.echoLog = false;
    return sv;
}
}  // namespace

TEST(ActiveCamera, HighestDepthAmongEnabledCamerasOnActiveObjects) {
    Runtime rt(quiet());
    Scene& s = rt.newScene("t");
    EXPECT_EQ(activeCamera(s), nullptr);
    auto& main = s.createObject("Main").add<Camera>();
    SceneObject& rig = s.createObject("Rig");
    auto& cut1 = s.createObject("Cut1", &rig).add<Camera>();
    auto& cut2 = s.createObject("Cut2").add<Camera>();
    auto& asleep = s.createObject("Asleep", &rig).add<Camera>();
    main.depth = 0;
    cut1.depth = 2;
    cut2.depth = 2;
    // The highest depth belongs to a camera on an inactive object, so it must not win until that
    // object is switched on.
    asleep.depth = 9;
    asleep.object().setActive(false);
    s.activateAll();

    EXPECT_EQ(activeCamera(s), &cut1);  // tie at depth 2: first in scene order
    // Disabling the component and, below, deactivating the object must each take a camera out of
    // the choice.
    cut1.setEnabled(false);
    EXPECT_EQ(activeCamera(s), &cut2);
    cut2.object().setActive(false);
    EXPECT_EQ(activeCamera(s), &main);
    asleep.object().setActive(true);
    EXPECT_EQ(activeCamera(s), &asleep);
    rig.setActive(false);  // an inactive parent hides its cameras
    EXPECT_EQ(activeCamera(s), &main);
    main.setEnabled(false);
    EXPECT_EQ(activeCamera(s), nullptr);
}

TEST(MeshRendererModel, OwnColourMeshKindsAndLight) {
    Runtime rt(quiet());
    Scene& s = rt.newScene("t");
    auto& left = s.createObject("LeftLamp").add<MeshRenderer>();
    auto& right = s.createObject("RightLamp").add<MeshRenderer>();
    auto& odd = s.createObject("Odd").add<MeshRenderer>();
    left.mesh = "sphere";
    odd.mesh = "teapot";
    s.activateAll();

    left.setColor({1, 0.5f, 0, 1});
    EXPECT_EQ(left.color(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(right.color(), (Color{1, 1, 1, 1}));  // the other lamp keeps its own colour
    EXPECT_EQ(left.meshKind(), MeshKind::Sphere);
    // No mesh was set here, so this is the default kind.
    EXPECT_EQ(right.meshKind(), MeshKind::Box);
    EXPECT_EQ(odd.meshKind(), MeshKind::Box);
    EXPECT_TRUE(rt.log().contains("unknown mesh 'teapot'"));
    for (auto [name, kind] : {std::pair{"box", MeshKind::Box}, {"cylinder", MeshKind::Cylinder},
                              {"sphere", MeshKind::Sphere}, {"capsule", MeshKind::Capsule},
                              {"plane", MeshKind::Plane}})
        EXPECT_EQ(meshKindFromName(name), kind) << name;
    // Names are case-sensitive, and an unknown one gives no kind; falling back to Box is done by
    // the renderer.
    EXPECT_EQ(meshKindFromName("Box"), std::nullopt);

    const ClassInfo* info = Registry::instance().find("MeshRenderer");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->field("color"), nullptr);
    // Writing through the registered field must reach the same colour that color() returns.
    info->field("color")->assign(right, {Value{Color{0, 0, 1, 1}}});
    EXPECT_EQ(right.color(), (Color{0, 0, 1, 1}));

    EXPECT_EQ(lightSettings(s), nullptr);
    SceneObject& sky = s.createObject("Sky");
    auto& light = sky.add<LightSettings>();
    // Sky was made after activateAll, so it is activated by itself.
    s.activateBuilt(sky);
    EXPECT_EQ(lightSettings(s), &light);
    sky.setActive(false);
    EXPECT_EQ(lightSettings(s), nullptr);
}
