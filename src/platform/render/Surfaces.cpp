/*
 * Builds small repeating pictures of ground and wall materials out of hashed noise.
 * makeSurfaceImage walks the pixels and asks texel for a colour, which mixes two sources: fbm,
 * summed from valueNoise and so from lattice, for broad patches, and, save for plaster, lattice
 * read directly at the pixel for speckle. The seeds are constants and nothing is kept between
 * calls, so equal arguments give equal bytes. Two lookups sit beside this: a name to a look, and a
 * look to the picture it samples.
 */
#include "platform/render/Surfaces.h"

#include <algorithm>
#include <cmath>

namespace hw {

namespace {

// The sums are unsigned, so overflow wraps by definition, and negative coordinates convert without
// trouble.
std::uint32_t hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float lattice(int x, int y, int period, std::uint32_t seed) {
    // The second modulo is needed because % keeps the sign of a negative x: with period 4, -1
    // gives -1, then 3. The period must be above zero.
    x = ((x % period) + period) % period;  // wraps, so the tile repeats without a seam
    y = ((y % period) + period) % period;
    return static_cast<float>(hash(x, y, seed) & 0xffffu) / 65535.0f;
}

/// Smooth value noise in 0..1 on a lattice of `period` cells across the tile.
float valueNoise(float u, float v, int period, std::uint32_t seed) {
    float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Smoothstep flattens the slope at both ends of a cell, so neighbouring cells meet without a
    // crease: 0.25 becomes about 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
    float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float fbm(float u, float v, int period, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    // Doubling the period keeps whole cells across the tile, so the finer octaves wrap too: period
    // 4 with three octaves uses 4, 8 and 16. Their weights 0.5, 0.25 and 0.125 sum to 0.875, and
    // dividing by norm restores 0..1. At least one octave is needed, or this divides zero by zero.
    for (int o = 0; o < octaves; ++o) {
        sum += valueNoise(u, v, period << o, seed + static_cast<std::uint32_t>(o)) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

struct Rgb { float r, g, b; };

Rgb texel(SurfaceImage image, float u, float v, int x, int y) {
    switch (image) {
        case SurfaceImage::Grass: {
            float patches = fbm(u, v, 4, 3, 11);
            float blades = lattice(x, y, 1 << 20, 12);  // per-texel speckle
            float shade = 0.78f + 0.3f * patches + 0.18f * (blades - 0.5f);
            // Noise up to 0.6 stays green. Noise of 0.8 gives dry = 0.2, which moves the red
            // factor to 0.464 and the blue to 0.428.
            float dry = std::clamp((fbm(u, v, 8, 2, 13) - 0.6f) * 2, 0.0f, 1.0f) * 0.5f;
            return {shade * (0.44f + 0.12f * dry), shade * 0.5f, shade * (0.44f - 0.06f * dry)};
        }
        case SurfaceImage::Asphalt: {
            float grain = lattice(x, y, 1 << 20, 21);
            float stains = fbm(u, v, 4, 3, 22);
            float shade = 0.86f + 0.18f * (stains - 0.5f) + 0.22f * (grain - 0.5f);
            if (grain > 0.985f) shade += 0.25f;  // light chips of stone
            return {shade * 0.5f, shade * 0.5f, shade * 0.5f};
        }
        case SurfaceImage::Dirt: {
            float clods = fbm(u, v, 8, 4, 31);
            float pebbles = lattice(x, y, 1 << 20, 32);
            float shade = 0.75f + 0.45f * (clods - 0.5f) + 0.15f * (pebbles - 0.5f);
            return {shade * 0.54f, shade * 0.48f, shade * 0.42f};
        }
        case SurfaceImage::Plaster: {
            float n = fbm(u, v, 8, 3, 41);
            float shade = 0.92f + 0.14f * (n - 0.5f);
            return {shade * 0.5f, shade * 0.5f, shade * 0.5f};
        }
    }
    return {0.5f, 0.5f, 0.5f};
}

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

std::optional<SurfaceLook> surfaceLookFromName(std::string_view name) {
    if (name.empty()) return SurfaceLook::Plain;
    if (name == "grass") return SurfaceLook::Grass;
    if (name == "asphalt") return SurfaceLook::Asphalt;
    if (name == "road") return SurfaceLook::Road;
    if (name == "dirt") return SurfaceLook::Dirt;
    if (name == "facade") return SurfaceLook::Facade;
    if (name == "vehicle") return SurfaceLook::Vehicle;
    if (name == "shadow") return SurfaceLook::Shadow;
    return std::nullopt;
}

std::optional<SurfaceImage> imageOf(SurfaceLook s) {
    switch (s) {
        case SurfaceLook::Grass: return SurfaceImage::Grass;
        case SurfaceLook::Asphalt:
        case SurfaceLook::Road: return SurfaceImage::Asphalt;
        case SurfaceLook::Dirt: return SurfaceImage::Dirt;
        case SurfaceLook::Facade: return SurfaceImage::Plaster;
        // Plain, Vehicle and Shadow end here, as would a look added without a case of its own.
        default: return std::nullopt;
    }
}

std::vector<std::uint8_t> makeSurfaceImage(SurfaceImage image, int size) {
    size = std::max(size, 1);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Dividing by size, not size - 1, keeps u and v below 1, so the last column does not
            // repeat the first where two tiles meet.
            float u = static_cast<float>(x) / static_cast<float>(size), v = static_cast<float>(y) / static_cast<float>(size);
            Rgb c = texel(image, u, v, x, y);
            std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
            rgba[i] = byte(c.r);
            rgba[i + 1] = byte(c.g);
            rgba[i + 2] = byte(c.b);
            rgba[i + 3] = 255;
        }
    return rgba;
}

}  // namespace hw
