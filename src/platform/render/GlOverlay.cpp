/*
 * Turns the UI layout, the advertising boxes and the notice into filled shapes and text appended
 * to an ImGui draw list. Layout comes in canvas units, and a Scaler turns it into target pixels
 * for drawing. Later calls paint over earlier ones, so the order of the calls is the stacking
 * order. paintUi sends each visible item down one route: icon, picture, rounded rectangle, radial
 * sector, plain shape or label. Nothing is kept here between calls.
 */
#include "platform/render/GlOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ads/Ads.h"
#include "platform/render/AdPlaceholders.h"
#include "platform/render/UiIcons.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace hw {

namespace {

constexpr float kPi = 3.14159265f;

ImU32 colour(const Color& c, float alphaScale = 1) {
    // Clamping comes first, so a channel outside 0 to 1 cannot spill into its neighbour in the
    // packed value; 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alphaScale));
}

struct Scaler {
    float sx, sy;
    ImVec2 min(const ScreenRect& r) const { return {r.x * sx, r.y * sy}; }
    ImVec2 max(const ScreenRect& r) const { return {(r.x + r.w) * sx, (r.y + r.h) * sy}; }
    float text(float size) const { return size * std::min(sx, sy); }
};

/// A clockwise sector from twelve o'clock covering `fill` of a turn, cut to the rectangle.
void radialFill(ImDrawList& list, const Scaler& s, const ScreenRect& r, float fill, ImU32 col) {
    ImVec2 a = s.min(r), b = s.max(r);
    ImVec2 c{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // The full diagonal is twice the distance from centre to corner, which leaves room for the
    // triangles' straight outer edges, as these lie inside the circle.
    float radius = std::hypot(b.x - a.x, b.y - a.y);  // reaches every corner
    // At most 1/64 of a turn per triangle: a fill of 0.25 takes 16, and the smallest fill still
    // gets one.
    int steps = std::max(1, static_cast<int>(std::ceil(fill * 64)));
    // Cuts the oversized sector to the rectangle, within the clip already set; the pop at the end
    // must match.
    list.PushClipRect(a, b, true);
    for (int i = 0; i < steps; ++i) {
        float t0 = fill * static_cast<float>(i) / steps, t1 = fill * static_cast<float>(i + 1) / steps;
        // Screen y grows downwards, so clockwise is increasing angle from "up" (-y).
        ImVec2 p0{c.x + radius * std::sin(2 * kPi * t0), c.y - radius * std::cos(2 * kPi * t0)};
        ImVec2 p1{c.x + radius * std::sin(2 * kPi * t1), c.y - radius * std::cos(2 * kPi * t1)};
        list.AddTriangleFilled(c, p0, p1, col);
    }
    list.PopClipRect();
}

/// A rectangle (`part` of `whole`) or the ellipse inscribed in `whole`, turned by
/// `degrees` clockwise about the centre of `whole`, filled with `col`.
void shapeFill(ImDrawList& list, const Scaler& s, const ScreenRect& whole, const ScreenRect& part, int shape,
               float degrees, ImU32 col) {
    const float cx = whole.centerX(), cy = whole.centerY();
    const float a = degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    // Screen y grows downwards, so this turns clockwise as seen.
    auto turned = [&](float x, float y) {
        float dx = x - cx, dy = y - cy;
        // Turned in canvas units and only then scaled. At 90 degrees a point 10 to the right of
        // the centre lands 10 below it.
        return ImVec2{(cx + dx * cs - dy * sn) * s.sx, (cy + dx * sn + dy * cs) * s.sy};
    };
    if (shape == Image::Ellipse) {
        constexpr int kSegments = 48;
        ImVec2 points[kSegments];
        for (int i = 0; i < kSegments; ++i) {
            float t = 2 * kPi * static_cast<float>(i) / kSegments;
            // Sized by the whole rectangle, so a partial fill crops the ellipse instead of
            // squeezing it.
            points[i] = turned(cx + whole.w / 2 * std::cos(t), cy + whole.h / 2 * std::sin(t));
        }
        // A horizontal fill cuts the ellipse on screen (exact when unturned).
        const bool cut = part.w < whole.w;
        if (cut) list.PushClipRect(s.min(part), s.max(part), true);
        list.AddConvexPolyFilled(points, kSegments, col);
        if (cut) list.PopClipRect();
        return;
    }
    if (degrees == 0) {
        list.AddRectFilled(s.min(part), s.max(part), col);
        return;
    }
    // The corners of `part` turn about the centre of `whole`, so a partly filled bar stays in line
    // with its full outline.
    list.AddQuadFilled(turned(part.x, part.y), turned(part.x + part.w, part.y),
                       turned(part.x + part.w, part.y + part.h), turned(part.x, part.y + part.h), col);
}

/// Turns the vertices the list gained since `first` by `degrees` clockwise about `c`:
/// an icon drawn upright, then turned as its image says (the left indicator is the
/// right one turned half a turn).
void turnVertices(ImDrawList& list, int first, ImVec2 c, float degrees) {
    if (degrees == 0) return;
    const float a = degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    // Only positions change; the indices still refer to the same vertices, so the triangles keep
    // their make-up. The centre must be in target pixels, as the vertices are.
    for (int i = first; i < list.VtxBuffer.Size; ++i) {
        ImVec2& p = list.VtxBuffer[i].pos;
        const float dx = p.x - c.x, dy = p.y - c.y;
        p = {c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
    }
}

void label(ImDrawList& list, ImFont* font, const Scaler& s, const ScreenRect& r,
           const std::string& text, float size, int alignment, ImU32 col) {
    if (text.empty() || size <= 0) return;
    float px = s.text(size);
    ImVec2 a = s.min(r), b = s.max(r);
    // ImGui takes a wrap width of 0 as no wrapping, so a box without width still gets 1 pixel.
    float wrap = std::max(1.0f, b.x - a.x);
    ImVec2 extent = font->CalcTextSizeA(px, FLT_MAX, wrap, text.c_str());
    // Alignments 0 to 8 run row by row from the top left: 5 gives h 2 and v 1, right and middle.
    // Any other value is centred both ways.
    int h = alignment >= 0 && alignment <= 8 ? alignment % 3 : 1;
    int v = alignment >= 0 && alignment <= 8 ? alignment / 3 : 1;
    float x = h == 0 ? a.x : (h == 1 ? (a.x + b.x - extent.x) / 2 : b.x - extent.x);
    float y = v == 0 ? a.y : (v == 1 ? (a.y + b.y - extent.y) / 2 : b.y - extent.y);
    // Whole pixels keep the glyphs sharp. Size and wrap must equal those measured above, or the
    // alignment would be off.
    list.AddText(font, px, {std::floor(x), std::floor(y)}, col, text.c_str(), nullptr, wrap);
}

}  // namespace

void paintUi(ImDrawList& list, ImFont* font, const Scene& scene, const CanvasSize& canvas, float scale,
             const UiPictureLookup& picture) {
    Scaler s{scale, scale};
    for (const UiDrawItem& item : uiDrawList(scene, canvas)) {
        if (item.rect.empty() || item.color.a <= 0) continue;
        if (item.kind == UiDrawItem::ImageItem) {
            Color c = item.color;
            // A held button darkens, as a pressed control should.
            if (const Button* b = item.object->get<Button>(); b && b->held())
                c = {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a};
            ImU32 col = colour(c);
            if (item.image && !item.image->icon.empty()) {
                ImVec2 a = s.min(item.rect), b = s.max(item.rect);
                // Taken before the icon is drawn, so that the turn touches the icon's own vertices
                // and not what the list already holds.
                const int first = list.VtxBuffer.Size;
                paintIcon(list, item.image->icon, a.x, a.y, b.x, b.y, col);
                turnVertices(list, first, {(a.x + b.x) / 2, (a.y + b.y) / 2}, item.rotation);
                continue;
            }
            const float rounding = item.image ? item.image->cornerRadius * scale : 0;
            // A picture fills the (horizontally filled) rectangle, tinted by the colour.
            if (void* tex = item.texture.empty() || !picture ? nullptr : picture(item.texture)) {
                // With nothing filled, the item ends here and must not fall through to the plain
                // shapes.
                if (item.filledRect.empty()) continue;
                // Shows only the filled share of the picture instead of squeezing it: 60 of 200
                // units wide gives u = 0.3.
                const float u = item.rect.w > 0 ? item.filledRect.w / item.rect.w : 1;
                list.AddImageRounded(tex, s.min(item.filledRect), s.max(item.filledRect),
                                     {0, 0}, {u, 1}, col, rounding);
                continue;
            }
            // Rounding is for unturned, horizontally filled rectangles. Turned, elliptical or
            // radial items go on to the routes below, which draw without it.
            if (rounding > 0 && item.shape == Image::Rectangle && item.rotation == 0 &&
                item.fillMethod == Image::FillHorizontal && !item.filledRect.empty()) {
                list.AddRectFilled(s.min(item.filledRect), s.max(item.filledRect), col, rounding);
                continue;
            }
            // A full radial fill goes on to the ordinary shape below; a fill of 0 or less draws
            // nothing.
            if (item.fillMethod == Image::FillRadial && item.fill < 1) {
                if (item.fill > 0) radialFill(list, s, item.rect, item.fill, col);
            } else if (!item.filledRect.empty()) {
                shapeFill(list, s, item.rect, item.filledRect, item.shape, item.rotation, col);
            }
        } else {
            label(list, font, s, item.rect, item.label, item.fontSize, item.alignment, colour(item.color));
        }
    }
}

void paintAds(ImDrawList& list, ImFont* font, const Ads& ads, const CanvasSize& canvas, float scale) {
    Scaler s{scale, scale};
    const float sy = scale;
    const ImU32 panel = IM_COL32(235, 235, 228, 255), edge = IM_COL32(90, 90, 90, 255),
                ink = IM_COL32(60, 60, 60, 255);
    for (AdCorner corner : {AdCorner::TopLeft, AdCorner::BottomLeft}) {
        Ads::BannerKind kind = ads.banner(corner);
        ScreenRect r = bannerRect(corner, kind, canvas);
        if (r.empty()) continue;
        list.AddRectFilled(s.min(r), s.max(r), panel);
        // At least one pixel, so the outline survives a small scale: at 0.3 it would be only 0.6
        // wide.
        list.AddRect(s.min(r), s.max(r), edge, 0, 0, std::max(1.0f, 2 * sy));
        label(list, font, s, r, kind == Ads::BannerKind::RectBanner ? "Ad\n300 x 250" : "Ad  320 x 50",
              kind == Ads::BannerKind::RectBanner ? 28 : 22, Text::MiddleCenter, ink);
    }
    // The interstitial follows the banners so that its dimming covers them too; then come the card
    // and, on top, its close box.
    if (!ads.interstitialShowing()) return;
    ScreenRect screen = canvas.rect();
    list.AddRectFilled(s.min(screen), s.max(screen), IM_COL32(0, 0, 0, 170));
    ScreenRect card = interstitialCardRect(canvas);
    list.AddRectFilled(s.min(card), s.max(card), panel, 12 * sy);
    label(list, font, s, card, "Advertisement", 56, Text::MiddleCenter, ink);
    ScreenRect close = interstitialCloseRect(canvas);
    list.AddRectFilled(s.min(close), s.max(close), IM_COL32(70, 70, 70, 255), 8 * sy);
    label(list, font, s, close, "X", 36, Text::MiddleCenter, IM_COL32(255, 255, 255, 255));
}

void paintNotice(ImDrawList& list, ImFont* font, const char* text, const CanvasSize& canvas, float scale) {
    Scaler s{scale, scale};
    // Clear of the top-left banner corner and of the driving controls at the bottom.
    const ScreenRect strip{canvas.width / 2 - 330, 12, 660, 44};
    list.AddRectFilled(s.min(strip), s.max(strip), IM_COL32(40, 30, 20, 215), 8 * scale);
    // The text becomes a std::string here, so it must not be null; an empty one leaves a bare
    // strip.
    label(list, font, s, strip, text, 22, Text::MiddleCenter, IM_COL32(255, 220, 150, 255));
}

}  // namespace hw
