#pragma once
// A hidden window with the GL renderer installed in a headless-built runtime, and a few
// builders for small scenes made in code.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Runtime.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace hwtest {

struct Rgb { int r, g, b; };

inline Rgb pixel(const std::vector<unsigned char>& rgba, int w, int x, int y) {
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

/// The channel `c` (0 r, 1 g, 2 b) clearly dominates the other two.
inline bool dominant(const Rgb& p, int c) {
    int v[3] = {p.r, p.g, p.b};
    return v[c] > 60 && v[c] > 2 * v[(c + 1) % 3] && v[c] > 2 * v[(c + 2) % 3];
}

inline hw::RuntimeServices quietServices() {
    hw::RuntimeServices s;
    s.echoLog = false;
    return s;
}

class Display : public ::testing::Test {
protected:
    /// Fixtures that need settings or a data folder hand their own services.
    explicit Display(hw::RuntimeServices services = quietServices()) : rt(std::move(services)) {}

    void SetUp() override {
        hw::WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        window = std::make_unique<hw::DesktopWindow>(o);
        ASSERT_TRUE(window->ok()) << window->error();
        auto r = std::make_unique<hw::GlRenderer>(*window);
        ASSERT_TRUE(r->init()) << r->error();
        gl = r.get();
        rt.setRenderer(std::move(r));
    }
    void TearDown() override {
        rt.setRenderer(nullptr);  // GL objects go while the context lives
        window.reset();
    }

    hw::SceneObject& camera(hw::Scene& s, const char* name, hw::Vec3 at, float depth = 0) {
        hw::SceneObject& o = s.createObject(name);
        o.setLocalPosition(at);
        auto& cam = o.add<hw::Camera>();
        cam.depth = depth;
        cam.clearColor = {0.1f, 0.1f, 0.1f, 1};
        cam.sky = false;  // the plain clear colour shows where nothing is drawn
        return o;
    }
    hw::SceneObject& box(hw::Scene& s, const char* name, hw::Vec3 at, hw::Color colour,
                         hw::SceneObject* parent = nullptr) {
        hw::SceneObject& o = s.createObject(name, parent);
        o.setLocalPosition(at);
        auto& m = o.add<hw::MeshRenderer>();
        m.mesh = "box";
        m.materialColor = colour;
        return o;
    }
    /// A UI object under `parent` with a centred rectangle at (x, y) of w x h reference pixels
    /// (x, y measured from the canvas centre).
    hw::SceneObject& uiRect(hw::Scene& s, const char* name, hw::SceneObject& parent, float x, float y,
                            float w, float h) {
        hw::SceneObject& o = s.createObject(name, &parent);
        auto& r = o.add<hw::UiRect>();
        r.offset = {x, y, 0};
        r.size = {w, h, 0};
        return o;
    }

    hw::Runtime rt;
    std::unique_ptr<hw::DesktopWindow> window;
    hw::GlRenderer* gl = nullptr;
};

}  // namespace hwtest
