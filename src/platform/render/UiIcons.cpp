/*
 * Draws small named pictures from filled shapes and stroked paths. paintIcon fits a Box to the
 * middle of the rectangle, then a chain of name tests picks the shapes, some of them through
 * helpers such as star or gear. Coordinates are in the Box's own units, and sizes are multiples of
 * its r, so a picture scales as one. Later shapes cover earlier ones, so the order of the calls
 * matters: details in a darker shade come after the body they sit on.
 */
#include "platform/render/UiIcons.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace hw {

namespace {

constexpr float kPi = 3.14159265f;

/// The colour darkened, same alpha: outlines and details.
ImU32 darker(ImU32 c, float k) {
    // Goes through floats so that k scales red, green and blue while the alpha passes through
    // unchanged.
    ImVec4 v = ImGui::ColorConvertU32ToFloat4(c);
    return ImGui::ColorConvertFloat4ToU32({v.x * k, v.y * k, v.z * k, v.w});
}

struct Box {
    float cx, cy, r;  // centre and half the side of the square
    // Screen y grows downwards, so negative y is the upper half: with centre (50, 50) and r = 20,
    // at(0, -1) is (50, 30).
    ImVec2 at(float x, float y) const { return {cx + x * r, cy + y * r}; }  // x, y in -1..1
};

void star(ImDrawList& l, const Box& b, ImU32 col) {
    ImVec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and turns 36 degrees a step. Even points are tips and odd ones
        // notches. The 0.06 shift down balances the shape, whose top tip would reach -0.95 but its
        // lowest ones only about 0.77.
        float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        float rad = i % 2 == 0 ? 0.95f : 0.4f;
        pts[i] = b.at(rad * std::cos(a), rad * std::sin(a) + 0.06f);
    }
    // A star is not convex: a fan of triangles from the centre.
    ImVec2 c = b.at(0, 0.06f);
    // The modulo joins the last point back to the first, closing the fan.
    for (int i = 0; i < 10; ++i) l.AddTriangleFilled(c, pts[i], pts[(i + 1) % 10], col);
    l.AddPolyline(pts, 10, darker(col, 0.6f), ImDrawFlags_Closed, std::max(1.0f, b.r * 0.08f));
}

void lock(ImDrawList& l, const Box& b, ImU32 col) {
    float w = std::max(1.5f, b.r * 0.18f);
    // With y downwards, the angles from pi to 2 pi run over the top, left to right, so the line
    // that follows continues down the right leg. PathStroke empties the path, which is why the
    // left leg starts a new one.
    l.PathArcTo(b.at(0, -0.2f), b.r * 0.42f, kPi, 2 * kPi, 16);
    l.PathLineTo(b.at(0.42f, 0.1f));
    l.PathStroke(col, 0, w);
    l.PathLineTo(b.at(-0.42f, 0.1f));
    l.PathLineTo(b.at(-0.42f, -0.2f));
    l.PathStroke(col, 0, w);
    // Drawn after the shackle, so the body covers the ends of its legs, which reach 0.05 below the
    // body's top edge.
    l.AddRectFilled(b.at(-0.7f, 0.05f), b.at(0.7f, 0.92f), col, b.r * 0.14f);
    ImU32 hole = darker(col, 0.35f);
    l.AddCircleFilled(b.at(0, 0.38f), b.r * 0.13f, hole, 12);
    l.AddRectFilled(b.at(-0.05f, 0.4f), b.at(0.05f, 0.68f), hole);
}

void gear(ImDrawList& l, const Box& b, ImU32 col) {
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * kPi / 4, c = std::cos(a), s = std::sin(a);
        // Turns a point of the tooth lying along +x by the angle a. The tooth's root at 0.55 lies
        // under the disc of radius 0.66 drawn next, so no gap shows between them.
        auto p = [&](float u, float v) { return b.at(u * c - v * s, u * s + v * c); };
        l.AddQuadFilled(p(0.55f, -0.16f), p(0.95f, -0.12f), p(0.95f, 0.12f), p(0.55f, 0.16f), col);
    }
    l.AddCircleFilled(b.at(0, 0), b.r * 0.66f, col, 24);
    l.AddCircleFilled(b.at(0, 0), b.r * 0.26f, darker(col, 0.35f), 16);
}

void speaker(ImDrawList& l, const Box& b, ImU32 col) {
    l.AddRectFilled(b.at(-0.9f, -0.3f), b.at(-0.45f, 0.3f), col);
    // Overlaps the box by 0.05 to hide the join, and ends at x = 0.05, leaving the right side for
    // the waves or the cross.
    l.AddQuadFilled(b.at(-0.5f, -0.3f), b.at(0.05f, -0.8f), b.at(0.05f, 0.8f), b.at(-0.5f, 0.3f), col);
}

}  // namespace

bool paintIcon(ImDrawList& l, std::string_view name, float x0, float y0, float x1, float y1, unsigned rgba) {
    const ImU32 col = rgba;
    Box b{(x0 + x1) / 2, (y0 + y1) / 2, std::min(x1 - x0, y1 - y0) / 2};
    // A 100 by 60 rectangle gives r of about 44 here, where the square fit gives 30.
    if (name == "bus") b.r = std::min((x1 - x0) / 2, (y1 - y0) / 1.35f);  // wide, not square
    if (b.r <= 0) return true;
    // Lines scale with the icon but keep at least 1.5 pixels; the floor applies while r is below
    // about 9.4.
    const float stroke = std::max(1.5f, b.r * 0.16f);
    if (name == "star") {
        star(l, b, col);
    } else if (name == "lock") {
        lock(l, b, col);
    } else if (name == "play") {
        l.AddTriangleFilled(b.at(-0.55f, -0.75f), b.at(0.8f, 0), b.at(-0.55f, 0.75f), col);
    } else if (name == "pause") {
        l.AddRectFilled(b.at(-0.6f, -0.75f), b.at(-0.15f, 0.75f), col, b.r * 0.08f);
        l.AddRectFilled(b.at(0.15f, -0.75f), b.at(0.6f, 0.75f), col, b.r * 0.08f);
    } else if (name == "settings") {
        gear(l, b, col);
    } else if (name == "sound") {
        speaker(l, b, col);
        for (float rad : {0.45f, 0.8f}) {
            l.PathArcTo(b.at(0.05f, 0), b.r * rad, -kPi / 4, kPi / 4, 12);
            l.PathStroke(col, 0, stroke * 0.7f);
        }
    } else if (name == "mute") {
        speaker(l, b, col);
        l.AddLine(b.at(0.3f, -0.35f), b.at(0.9f, 0.35f), col, stroke * 0.8f);
        l.AddLine(b.at(0.3f, 0.35f), b.at(0.9f, -0.35f), col, stroke * 0.8f);
    } else if (name == "arrow") {  // pointing right; the image's rotation turns it
        l.AddRectFilled(b.at(-0.85f, -0.22f), b.at(0.15f, 0.22f), col);
        // The head starts at 0.1 while the shaft runs on to 0.15, so no seam opens between them at
        // any size.
        l.AddTriangleFilled(b.at(0.1f, -0.7f), b.at(0.9f, 0), b.at(0.1f, 0.7f), col);
    } else if (name == "door") {
        l.AddRect(b.at(-0.55f, -0.9f), b.at(0.55f, 0.9f), col, b.r * 0.06f, 0, stroke);
        l.AddRectFilled(b.at(-0.35f, -0.7f), b.at(0.35f, -0.05f), darker(col, 0.7f));
        l.AddCircleFilled(b.at(0.32f, 0.2f), b.r * 0.1f, col, 10);
    } else if (name == "indicator") {  // a blinker arrow pointing left; rotate 180 for right
        l.AddTriangleFilled(b.at(-0.9f, 0), b.at(-0.15f, -0.75f), b.at(-0.15f, 0.75f), col);
        l.AddRectFilled(b.at(-0.2f, -0.3f), b.at(0.85f, 0.3f), col);
    } else if (name == "bus") {  // side view, facing right: the title's logo
        l.AddRectFilled(b.at(-1, -0.55f), b.at(1, 0.45f), col, b.r * 0.14f);
        ImU32 glass = darker(col, 0.3f);
        for (int i = 0; i < 4; ++i) {
            // Windows start at -0.88, -0.48, -0.08 and 0.32, each 0.32 wide with 0.08 between
            // them. The last ends at 0.64, clear of the front pane at 0.74.
            float x = -0.88f + static_cast<float>(i) * 0.4f;
            l.AddRectFilled(b.at(x, -0.42f), b.at(x + 0.32f, -0.08f), glass, b.r * 0.04f);
        }
        l.AddRectFilled(b.at(0.74f, -0.42f), b.at(0.92f, 0.1f), glass, b.r * 0.04f);
        l.AddRectFilled(b.at(-1, 0.12f), b.at(1, 0.2f), darker(col, 0.7f));
        // The wheels come last because they straddle the body's lower edge at 0.45.
        for (float x : {-0.58f, 0.58f}) {
            l.AddCircleFilled(b.at(x, 0.5f), b.r * 0.22f, glass, 16);
            l.AddCircleFilled(b.at(x, 0.5f), b.r * 0.09f, darker(col, 0.8f), 12);
        }
    } else if (name == "brake") {  // the brake lamp's sign: (!) in a ring
        l.AddCircle(b.at(0, 0), b.r * 0.55f, col, 24, stroke);
        for (float side : {-1.0f, 1.0f}) {
            // The left arc is centred on the angle pi and the right one on 0, each spanning a
            // quarter turn outside the ring.
            float mid = side < 0 ? kPi : 0;
            l.PathArcTo(b.at(0, 0), b.r * 0.86f, mid - kPi / 4, mid + kPi / 4, 10);
            l.PathStroke(col, 0, stroke * 0.8f);
        }
        l.AddRectFilled(b.at(-0.08f, -0.34f), b.at(0.08f, 0.12f), col, b.r * 0.04f);
        l.AddCircleFilled(b.at(0, 0.3f), b.r * 0.09f, col, 10);
    } else if (name == "pedal") {  // the accelerator, seen from the seat: a ribbed plate
        l.AddQuadFilled(b.at(-0.45f, -0.9f), b.at(0.45f, -0.9f), b.at(0.6f, 0.9f), b.at(-0.6f, 0.9f), col);
        ImU32 rib = darker(col, 0.45f);
        for (int i = 0; i < 4; ++i) {
            // The ribs widen from 0.32 to 0.47 as y goes down, following the plate's slanted sides
            // and staying inside them.
            float y = -0.6f + static_cast<float>(i) * 0.42f, half = 0.32f + 0.05f * static_cast<float>(i);
            l.AddLine(b.at(-half, y), b.at(half, y), rib, std::max(1.0f, stroke * 0.6f));
        }
    } else if (name == "steering") {  // a wheel with three spokes
        l.AddCircle(b.at(0, 0), b.r * 0.78f, col, 32, stroke * 1.1f);
        l.AddCircleFilled(b.at(0, 0.05f), b.r * 0.22f, col, 16);
        // One line across the rim makes two of the spokes; the next line, from the hub down, is
        // the third.
        l.AddLine(b.at(-0.78f, -0.05f), b.at(0.78f, -0.05f), col, stroke);
        l.AddLine(b.at(0, 0.05f), b.at(0, 0.78f), col, stroke);
    } else if (name == "camera") {
        l.AddRectFilled(b.at(-0.9f, -0.5f), b.at(0.9f, 0.7f), col, b.r * 0.15f);
        l.AddRectFilled(b.at(-0.35f, -0.75f), b.at(0.35f, -0.45f), col, b.r * 0.05f);
        l.AddCircleFilled(b.at(0, 0.1f), b.r * 0.42f, darker(col, 0.35f), 20);
        l.AddCircleFilled(b.at(0, 0.1f), b.r * 0.24f, darker(col, 0.7f), 16);
    } else {
        return false;
    }
    return true;
}

}  // namespace hw
