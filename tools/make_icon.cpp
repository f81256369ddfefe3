// Draws the game's icon, a yellow bus seen from the side on a round blue sign, and
// writes it at the sizes desktops look for into dist/icons/ (or the folder given as the
// first argument): haulway-64.png, haulway-128.png, haulway-256.png. Every shape is an
// analytic one sampled 4x4 per pixel, so every run writes the same bytes.
//
//   make_icon [folder]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/ImageFile.h"

#ifndef HAULWAY_ASSETS_DIR
#define HAULWAY_ASSETS_DIR "assets"
#endif

namespace {

struct Rgba {
    float r, g, b, a;
};

// Shapes in a unit square, (0,0) top left.
bool inRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const float cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
    return std::hypot(x - cx, y - cy) <= radius;
}
bool inCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) <= r; }

// The colour at a point: the last shape that holds it wins.
Rgba sample(float x, float y) {
    Rgba c{0, 0, 0, 0};
    auto paint = [&](bool inside, Rgba colour) {
        if (inside) c = colour;
    };
    paint(inCircle(x, y, 0.5f, 0.5f, 0.48f), {0.10f, 0.22f, 0.45f, 1});          // the sign
    paint(inCircle(x, y, 0.5f, 0.5f, 0.44f), {0.16f, 0.34f, 0.64f, 1});
    paint(inRoundedRect(x, y, 0.06f, 0.66f, 0.94f, 0.70f, 0.01f), {0.30f, 0.30f, 0.33f, 1});  // the road
    paint(inRoundedRect(x, y, 0.14f, 0.30f, 0.86f, 0.66f, 0.06f), {0.98f, 0.72f, 0.12f, 1});  // the body
    paint(inRoundedRect(x, y, 0.14f, 0.55f, 0.86f, 0.58f, 0.0f), {0.85f, 0.45f, 0.10f, 1});   // the stripe
    for (int i = 0; i < 4; ++i) {                                                           // the windows
        const float x0 = 0.19f + 0.13f * static_cast<float>(i);
        paint(inRoundedRect(x, y, x0, 0.35f, x0 + 0.10f, 0.47f, 0.015f), {0.78f, 0.90f, 0.98f, 1});
    }
    paint(inRoundedRect(x, y, 0.72f, 0.35f, 0.82f, 0.53f, 0.015f), {0.78f, 0.90f, 0.98f, 1});  // the door
    for (float wx : {0.30f, 0.70f}) {                                                          // the wheels
        paint(inCircle(x, y, wx, 0.66f, 0.075f), {0.12f, 0.12f, 0.13f, 1});
        paint(inCircle(x, y, wx, 0.66f, 0.03f), {0.75f, 0.75f, 0.78f, 1});
    }
    paint(inRoundedRect(x, y, 0.83f, 0.40f, 0.86f, 0.46f, 0.0f), {1.0f, 0.95f, 0.70f, 1});    // the lamp
    return c;
}

std::vector<unsigned char> draw(int size) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    constexpr int kSub = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const Rgba c = sample((static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSub) / static_cast<float>(size),
                                          (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSub) / static_cast<float>(size));
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(size) + static_cast<std::size_t>(px)) * 4;
            auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            // Colours are stored unpremultiplied.
            rgba[i + 0] = byte(a > 0 ? r / a : 0);
            rgba[i + 1] = byte(a > 0 ? g / a : 0);
            rgba[i + 2] = byte(a > 0 ? b / a : 0);
            rgba[i + 3] = byte(a / (kSub * kSub));
        }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(HAULWAY_ASSETS_DIR).parent_path() / "dist" / "icons";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (int size : {64, 128, 256}) {
        const std::string file = (folder / ("haulway-" + std::to_string(size) + ".png")).string();
        if (!hw::writePng(file, size, size, draw(size))) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    return 0;
}
