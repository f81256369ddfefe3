// The generated meshes: closed, outward-facing, of the documented unit sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/PrimitiveMesh.h"

using namespace hw;

namespace {

struct Extent { MeshKind kind; float halfX, halfY, halfZ; };

class PrimitiveMeshes : public ::testing::TestWithParam<Extent> {};

}  // namespace

TEST_P(PrimitiveMeshes, HaveTheirSizeAndFaceOutwards) {
    const Extent e = GetParam();
    MeshData m = makePrimitive(e.kind);
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    float maxX = 0, maxY = 0, maxZ = 0, minY = 0;
    for (auto& v : m.vertices) {
        maxX = std::max(maxX, std::fabs(v.px));
        maxY = std::max(maxY, v.py);
        minY = std::min(minY, v.py);
        maxZ = std::max(maxZ, std::fabs(v.pz));
        EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.0f, 1e-4f);
    }
    EXPECT_NEAR(maxX, e.halfX, 1e-4f);
    EXPECT_NEAR(maxZ, e.halfZ, 1e-4f);
    EXPECT_NEAR(maxY, e.halfY, 1e-4f);
    EXPECT_NEAR(minY, e.kind == MeshKind::Plane ? 0.0f : -e.halfY, 1e-4f);

    double area = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
        float vx = c.px - a.px, vy = c.py - a.py, vz = c.pz - a.pz;
        float cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
        float len = std::sqrt(cx * cx + cy * cy + cz * cz);
        if (len < 1e-9f) continue;  // a sliver at a pole
        area += len / 2;
        // Winding agrees with the normal, and (centred, convex shapes) points away from
        // the middle: a face drawn inside out would be lit from the wrong side.
        EXPECT_GT(cx * a.nx + cy * a.ny + cz * a.nz, 0) << "triangle " << i / 3;
        if (e.kind != MeshKind::Plane) {
            float mx = (a.px + b.px + c.px) / 3, my = (a.py + b.py + c.py) / 3, mz = (a.pz + b.pz + c.pz) / 3;
            EXPECT_GT(cx * mx + cy * my + cz * mz, 0) << "triangle " << i / 3;
        }
    }
    EXPECT_GT(area, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrimitiveMeshes,
                         ::testing::Values(Extent{MeshKind::Box, 0.5f, 0.5f, 0.5f},
                                           Extent{MeshKind::Sphere, 0.5f, 0.5f, 0.5f},
                                           Extent{MeshKind::Cylinder, 0.5f, 1, 0.5f},
                                           Extent{MeshKind::Capsule, 0.5f, 1, 0.5f},
                                           Extent{MeshKind::Plane, 5, 0, 5},
                                           Extent{MeshKind::Wheel, 0.5f, 1, 0.5f}));

// Coarser levels of detail keep the mesh's size and stay inside its bounding radius,
// with fewer triangles: far objects must not grow, shrink or poke out of their sphere.
TEST(PrimitiveMeshLod, FewerTrianglesSameExtentWithinBounds) {
    for (MeshKind kind : {MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Capsule, MeshKind::Wheel}) {
        MeshData fine = makePrimitive(kind, 32), coarse = makePrimitive(kind, 8);
        EXPECT_LT(coarse.indices.size() * 3, fine.indices.size()) << static_cast<int>(kind);
        float fineTop = 0, coarseTop = 0;
        for (auto& v : fine.vertices) fineTop = std::max(fineTop, v.py);
        for (auto& v : coarse.vertices) {
            coarseTop = std::max(coarseTop, v.py);
            EXPECT_LE(std::sqrt(v.px * v.px + v.py * v.py + v.pz * v.pz), unitBoundingRadius(kind) + 1e-4f);
        }
        EXPECT_NEAR(fineTop, coarseTop, 1e-4f);
    }
    for (MeshKind kind : {MeshKind::Box, MeshKind::Plane})
        for (auto& v : makePrimitive(kind).vertices)
            EXPECT_LE(std::sqrt(v.px * v.px + v.py * v.py + v.pz * v.pz), unitBoundingRadius(kind) + 1e-4f);
}
