/*
 * Paints up to three layers into one ImGui draw list: the focus ring, the help panel and the
 * notice. The order of the calls is the stacking order, so the help's dimming covers the ring
 * while the notice stays on top. Positions are worked out in canvas units and scaled to pixels as
 * they are handed to ImGui.
 */
#include "platform/render/GlMenuOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/ui/HelpText.h"
#include "platform/ui/UiLayout.h"

namespace hw {

namespace {

// At a scale of 1.5, the canvas point (100, 40) becomes (150, 60).
ImVec2 at(float x, float y, float scale) { return {x * scale, y * scale}; }

void focusRing(ImDrawList& list, const Runtime& rt, const CanvasSize& canvas, float scale) {
    const SceneObject* focused = rt.menuFocus().shown(rt.scene());
    if (!focused) return;
    // The layout is computed afresh so the ring fits this canvas. A focused object without an
    // element in it gets no ring.
    for (const UiElement& e : layoutUi(rt.scene(), canvas)) {
        if (e.object != focused) continue;
        // Two rings, dark inside light, so the focus shows on any button colour; it
        // pulses gently to catch the eye.
        const float pulse = 0.75f + 0.25f * std::sin(static_cast<float>(rt.realTime()) * 6.0f);
        const float pad = 6;
        const ImVec2 a = at(e.rect.x - pad, e.rect.y - pad, scale), b = at(e.rect.x + e.rect.w + pad, e.rect.y + e.rect.h + pad, scale);
        // pulse runs between 0.5 and 1, so alpha swings between 127 and 255 about once a second.
        // The minimum width keeps the ring visible when a small scale would thin it below 2
        // pixels.
        list.AddRect(a, b, IM_COL32(255, 255, 255, static_cast<int>(255 * pulse)), 10 * scale, 0, std::max(2.0f, 5 * scale));
        list.AddRect({a.x + 4 * scale, a.y + 4 * scale}, {b.x - 4 * scale, b.y - 4 * scale}, IM_COL32(20, 30, 60, 220),
                     8 * scale, 0, std::max(1.0f, 2 * scale));
        return;
    }
}

void help(ImDrawList& list, ImFont* font, const Runtime& rt, const CanvasSize& canvas, float scale) {
    if (!rt.helpShown()) return;
    const std::vector<HelpLine> lines = helpLines(rt);
    const float rowH = 34, w = 980, h = 110 + rowH * static_cast<float>(lines.size());
    // Ten lines make a panel 450 high. One taller than the canvas starts at 10 and runs off the
    // bottom, which keeps the title in view.
    const float x = (canvas.width - w) / 2, y = std::max(10.0f, (canvas.height - h) / 2);
    list.AddRectFilled(at(0, 0, scale), at(canvas.width, canvas.height, scale), IM_COL32(0, 0, 0, 150));
    list.AddRectFilled(at(x, y, scale), at(x + w, y + h, scale), IM_COL32(22, 30, 46, 245), 14 * scale);
    list.AddRect(at(x, y, scale), at(x + w, y + h, scale), IM_COL32(255, 215, 100, 255), 14 * scale, 0, 2 * scale);
    list.AddText(font, 40 * scale, at(x + 30, y + 22, scale), IM_COL32(255, 215, 100, 255), helpTitle(rt).c_str());
    float row = y + 90;
    for (const HelpLine& l : lines) {
        list.AddText(font, 26 * scale, at(x + 30, row, scale), IM_COL32(255, 255, 255, 255), l.keys.c_str());
        list.AddText(font, 26 * scale, at(x + 470, row, scale), IM_COL32(200, 210, 230, 255), l.what.c_str());
        row += rowH;
    }
}

void notice(ImDrawList& list, ImFont* font, const Runtime& rt, const CanvasSize& canvas, float scale) {
    const std::string& text = rt.notice();
    if (text.empty()) return;
    const float size = 28;
    // Measured at the drawn size, then divided by scale: 400 pixels at scale 2 give w = 200 + 40 =
    // 240. The huge maximum width and zero wrap width keep the text whole on one line.
    const ImVec2 extent = font->CalcTextSizeA(size * scale, 1e9f, 0, text.c_str());
    const float w = extent.x / scale + 40, h = 52, x = (canvas.width - w) / 2, y = 16;
    list.AddRectFilled(at(x, y, scale), at(x + w, y + h, scale), IM_COL32(0, 0, 0, 200), 10 * scale);
    list.AddText(font, size * scale, at(x + 20, y + (h - extent.y / scale) / 2, scale), IM_COL32(255, 255, 255, 255),
                 text.c_str());
}

}  // namespace

void paintMenuOverlay(ImDrawList& list, ImFont* font, const Runtime& runtime, const CanvasSize& canvas, float scale) {
    focusRing(list, runtime, canvas, scale);
    help(list, font, runtime, canvas, scale);
    notice(list, font, runtime, canvas, scale);
}

}  // namespace hw
