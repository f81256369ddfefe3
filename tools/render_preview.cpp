// Opens the desktop window on a small test scene built here (ground, road, obstacle, a
// bus-shaped vehicle followed by the chase camera, a panel with a button and a label,
// a banner placeholder), drives the vehicle forward, writes a PNG of the window and
// prints the median frame time. For checking the renderer by eye:
//
//   render_preview [out.png] [frames] [width] [height] [quality 0|1|2]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Runtime.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/LightSettings.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

using namespace hw;

namespace {

// Position and scale are local, so with a parent they are relative to it; without one the object
// sits at the scene's root.
SceneObject& mesh(Scene& s, const char* name, const char* kind, Vec3 at, Vec3 size, Color c,
                  SceneObject* parent = nullptr) {
    SceneObject& o = s.createObject(name, parent);
    o.setLocalPosition(at);
    o.setLocalScale(size);
    auto& m = o.add<MeshRenderer>();
    m.mesh = kind;
    m.materialColor = c;
    return o;
}

// Anchor and pivot share one value, which pins a point of the element to the same point of its
// parent. Offsets therefore have to point inwards: negative where the anchor is 1, positive where
// it is 0.
SceneObject& ui(Scene& s, const char* name, SceneObject& parent, Vec3 anchor, Vec3 offset, Vec3 size) {
    SceneObject& o = s.createObject(name, &parent);
    auto& r = o.add<UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.offset = offset;
    r.size = size;
    return o;
}

void label(SceneObject& o, const char* text, float size, Color c) {
    auto& t = o.add<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = c;
}

// Fills a new scene in dependency order, parents before children and the bus before the camera
// that follows it, and activates it at the end.
void build(Runtime& rt) {
    Scene& s = rt.newScene("preview");
    s.createObject("Light").add<LightSettings>().sunDirection = {0.4f, -1, 0.6f};
    mesh(s, "Ground", "plane", {0, 0, 0}, {12, 1, 12}, {0.36f, 0.55f, 0.30f, 1});
    // With a box one unit on a side, the road spans heights 0 to 0.02 and the stripes 0.02 to
    // 0.04, so the stripes lie on its surface instead of sharing a plane with it.
    mesh(s, "Road", "box", {0, 0.01f, 20}, {7, 0.02f, 120}, {0.22f, 0.22f, 0.24f, 1});
    // Twelve stripes run from z = -30 to z = 69; each is 3 long and they are 9 apart, leaving gaps
    // of 6.
    for (int i = 0; i < 12; ++i)
        mesh(s, "Stripe", "box", {0, 0.03f, -30.0f + i * 9}, {0.25f, 0.02f, 3}, {0.95f, 0.95f, 0.9f, 1});
    mesh(s, "Obstacle", "box", {1.8f, 0.6f, 18}, {1.6f, 1.2f, 1.6f}, {0.95f, 0.45f, 0.1f, 1});
    mesh(s, "Barrel", "cylinder", {-2.6f, 0.5f, 24}, {0.8f, 0.5f, 0.8f}, {0.2f, 0.45f, 0.9f, 1});
    mesh(s, "Ball", "sphere", {4.5f, 0.6f, 12}, {1.2f, 1.2f, 1.2f}, {0.85f, 0.15f, 0.2f, 1});
    mesh(s, "Passenger", "capsule", {-4.2f, 0.9f, 14}, {0.5f, 0.9f, 0.5f}, {0.9f, 0.75f, 0.55f, 1});

    // The bus itself is an unscaled empty object and its parts are children. Moving it carries
    // them all, and no part inherits another's stretched scale.
    SceneObject& bus = s.createObject("Bus");
    // main() finds the bus by this tag on each step, so the two strings must match.
    bus.setTag("Player");
    bus.setLocalPosition({-1.5f, 0, 4});
    mesh(s, "Body", "box", {0, 1.7f, 0}, {2.5f, 2.6f, 9}, {0.95f, 0.78f, 0.1f, 1}, &bus);
    // Slightly wider than the body, 2.55 against 2.5, so the glass stands 0.025 proud on each side
    // instead of being buried in it.
    mesh(s, "Windows", "box", {0, 2.4f, 0.2f}, {2.55f, 0.8f, 7.8f}, {0.25f, 0.35f, 0.45f, 1}, &bus);
    for (float x : {-1.25f, 1.25f})
        for (float z : {-3.0f, 3.0f}) {
            SceneObject& w = mesh(s, "Wheel", "cylinder", {x, 0.5f, z}, {1, 0.15f, 1}, {0.08f, 0.08f, 0.08f, 1}, &bus);
            // Turns the cylinder's upright axis sideways to lie along the axle; the scale's middle
            // value, 0.15, then sets the wheel's width.
            w.setLocalRotation(Quat::euler({0, 0, 90}));
        }

    SceneObject& cam = s.createObject("MainCamera");
    auto& c = cam.add<Camera>();
    c.clearColor = {0.55f, 0.72f, 0.92f, 1};
    c.depth = 1;
    auto& follow = cam.add<FollowCamera>();
    // No position is set on the camera object, as the follow component places it from this target.
    follow.target = &bus;
    follow.distance = 14;
    follow.height = 5;

    SceneObject& canvas = s.createObject("Canvas");
    canvas.add<Canvas>();
    // Pinned to a corner of the canvas and inset by 24 on both axes; the title and the button
    // below are placed relative to this panel.
    SceneObject& panel = ui(s, "Panel", canvas, {1, 0, 0}, {-24, 24, 0}, {360, 220, 0});
    panel.add<Image>().color = {0.1f, 0.12f, 0.2f, 0.8f};
    SceneObject& title = ui(s, "Title", panel, {0.5f, 0, 0}, {0, 20, 0}, {320, 60, 0});
    label(title, "Level 3", 44, {1, 1, 1, 1});
    SceneObject& button = ui(s, "Pause", panel, {0.5f, 1, 0}, {0, -24, 0}, {240, 80, 0});
    button.add<Image>().color = {0.15f, 0.7f, 0.3f, 1};
    button.add<Button>();
    // A child of the button with the same size, so the centred text covers the button's whole
    // area.
    SceneObject& text = ui(s, "Label", button, {0.5f, 0.5f, 0}, {0, 0, 0}, {240, 80, 0});
    label(text, "PAUSE", 36, {1, 1, 1, 1});
    SceneObject& bar = ui(s, "Fuel", canvas, {0.5f, 1, 0}, {0, -30, 0}, {500, 28, 0});
    bar.add<Image>().color = {0, 0, 0, 0.5f};
    SceneObject& fill = ui(s, "FuelFill", bar, {0.5f, 0.5f, 0}, {0, 0, 0}, {500, 28, 0});
    auto& f = fill.add<Image>();
    f.color = {0.95f, 0.3f, 0.2f, 1};
    // The fill has the bar's full 500 by 28 size; this fraction, not a smaller rectangle, makes it
    // show 60 percent.
    f.fillAmount = 0.6f;
    // Comes after every object, parent link and component field above is set, so nothing is
    // activated half configured.
    s.activateAll();
    rt.ads().showBanner(AdCorner::BottomLeft);
}

}  // namespace

int main(int argc, char** argv) {
    // Options have to be set before the move below, which hands the services over to the runtime.
    RuntimeServices services;
    services.echoLog = true;
    Runtime rt(std::move(services));
    build(rt);
    DesktopOptions o;
    o.screenshotPath = argc > 1 ? argv[1] : "preview.png";
    // atoi gives 0 for text that is not a number, so "abc" ends up as 1 frame rather than 0.
    o.screenshotAfterFrames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 120;
    o.window.width = argc > 3 ? std::atoi(argv[3]) : 1280;
    o.window.height = argc > 4 ? std::atoi(argv[4]) : 720;
    // With vsync on, the reported times would mostly show the wait for the display rather than the
    // cost of a frame.
    o.window.vsync = false;
    o.reportFrameTimes = true;
    // Set before runDesktop starts; without the argument the preference is left as it was.
    if (argc > 5) rt.prefs().setInt("graphicsQuality", std::atoi(argv[5]));
    // The bus rolls forward at 8 m/s so the chase camera has something to follow.
    o.beforeStep = [](Runtime& r, const DesktopInputState&) {
        // Looked up afresh on each step, and skipped if no object has the tag. Scaling by the
        // frame's duration keeps the speed independent of frame rate: a 0.02 s frame moves the bus
        // 0.16 m.
        if (SceneObject* bus = r.findWithTag("Player"))
            bus->setLocalPosition(bus->localPosition() + Vec3{0, 0, 8 * r.unscaledDeltaTime()});
    };
    return runDesktop(rt, o);
}
