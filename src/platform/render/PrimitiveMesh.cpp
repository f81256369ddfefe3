#include "platform/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace hw {

namespace {

constexpr float kPi = 3.14159265358979f;

using V = MeshData::Vertex;

void quad(MeshData& m, V a, V b, V c, V d) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void box(MeshData& m) {
    // Each face: normal n and two edges u, v with cross(u, v) = n.
    struct Face { float n[3], u[3], v[3]; };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        auto corner = [&](float su, float sv) {
            return V{0.5f * (f.n[0] + su * f.u[0] + sv * f.v[0]),
                     0.5f * (f.n[1] + su * f.u[1] + sv * f.v[1]),
                     0.5f * (f.n[2] + su * f.u[2] + sv * f.v[2]), f.n[0], f.n[1], f.n[2]};
        };
        quad(m, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
}

/// A surface of revolution about y from a profile of rings (y, radius, normal y,
/// normal radial), joined ring to ring.
struct Ring { float y, r, ny, nr; };

void lathe(MeshData& m, const std::vector<Ring>& rings, int segments) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Ring& ring : rings)
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / segments;
            float c = std::cos(a), sn = std::sin(a);
            m.vertices.push_back({ring.r * c, ring.y, ring.r * sn, ring.nr * c, ring.ny, ring.nr * sn});
        }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            std::uint32_t a = base + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
        }
}

void disc(MeshData& m, float y, float ny, int segments) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({0, y, 0, 0, ny, 0});
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / segments;
        m.vertices.push_back({0.5f * std::cos(a), y, 0.5f * std::sin(a), 0, ny, 0});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

/// Rings of a half sphere of radius 0.5 from the pole (sign +1 top, -1 bottom) to the
/// equator, shifted by `yOffset`.
std::vector<Ring> hemisphere(float sign, float yOffset, int ringCount) {
    std::vector<Ring> rings;
    for (int i = 0; i <= ringCount / 2; ++i) {
        float phi = kPi / 2 * static_cast<float>(i) / (ringCount / 2);  // 0 at the pole
        float ny = std::cos(phi) * sign, nr = std::sin(phi);
        rings.push_back({yOffset + 0.5f * ny, 0.5f * nr, ny, nr});
    }
    return rings;
}

/// A tyre profile from the hub on the +y side round the tread to the hub on the -y side.
std::vector<Ring> wheelProfile() {
    struct P { float y, r, ny, nr; };
    const P top[] = {
        {0.86f, 0.0f, 1, 0},       // hub centre, set back from the tyre's face
        {0.86f, 0.16f, 1, 0},
        {0.92f, 0.3f, 0.6f, -0.8f},  // the rim's lip rising to the tyre wall
        {1.0f, 0.34f, 1, 0},
        {1.0f, 0.43f, 0.92f, 0.38f},
        {0.9f, 0.49f, 0.45f, 0.89f},  // rounded shoulder
        {0.72f, 0.5f, 0.05f, 1},
    };
    std::vector<Ring> rings;
    for (const P& p : top) {
        float n = std::sqrt(p.ny * p.ny + p.nr * p.nr);
        rings.push_back({p.y, p.r, p.ny / n, p.nr / n});
    }
    for (int i = static_cast<int>(std::size(top)) - 1; i >= 0; --i) {
        const P& p = top[i];
        float n = std::sqrt(p.ny * p.ny + p.nr * p.nr);
        rings.push_back({-p.y, p.r, -p.ny / n, p.nr / n});
    }
    return rings;
}

/// Makes every triangle face the way its vertices' normals point.
void orientTriangles(MeshData& m) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const V& a = m.vertices[m.indices[i]];
        const V& b = m.vertices[m.indices[i + 1]];
        const V& c = m.vertices[m.indices[i + 2]];
        float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
        float vx = c.px - a.px, vy = c.py - a.py, vz = c.pz - a.pz;
        float cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
        float nx = a.nx + b.nx + c.nx, ny = a.ny + b.ny + c.ny, nz = a.nz + b.nz + c.nz;
        if (cx * nx + cy * ny + cz * nz < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

}  // namespace

bool isRound(MeshKind kind) { return kind != MeshKind::Box && kind != MeshKind::Plane; }

float unitBoundingRadius(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box: return 0.8661f;
        case MeshKind::Sphere: return 0.5f;
        case MeshKind::Plane: return 7.0711f;
        default: return 1.1181f;  // half-width 0.5, half-height 1
    }
}

MeshData makePrimitive(MeshKind kind, int segments) {
    MeshData m;
    const int segs = std::max(segments, 6);
    const int ringCount = std::max(segs / 2, 4);
    switch (kind) {
        case MeshKind::Box: box(m); break;
        case MeshKind::Plane:
            quad(m, {-5, 0, -5, 0, 1, 0}, {-5, 0, 5, 0, 1, 0}, {5, 0, 5, 0, 1, 0}, {5, 0, -5, 0, 1, 0});
            break;
        case MeshKind::Sphere:
        case MeshKind::Capsule: {
            float half = kind == MeshKind::Capsule ? 0.5f : 0.0f;
            std::vector<Ring> rings = hemisphere(1, half, ringCount);
            std::vector<Ring> lower = hemisphere(-1, -half, ringCount);
            // The lower half runs from the equator down to the pole.
            rings.insert(rings.end(), lower.rbegin(), lower.rend());
            lathe(m, rings, segs);
            break;
        }
        case MeshKind::Cylinder:
            lathe(m, {{1, 0.5f, 0, 1}, {-1, 0.5f, 0, 1}}, segs);
            disc(m, 1, 1, segs);
            disc(m, -1, -1, segs);
            break;
        case MeshKind::Wheel:
            lathe(m, wheelProfile(), segs);
            break;
    }
    orientTriangles(m);
    return m;
}

}  // namespace hw
