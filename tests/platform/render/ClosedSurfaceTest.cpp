// Back faces are culled only on meshes that are closed and turn one way: anything open or
// oddly wound must stay two-sided, or a hole would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/ClosedSurface.h"

using namespace hw;

namespace {

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
};

/// A unit cube, its faces wound anticlockwise seen from outside (right-hand normals out),
/// each face with corners of its own as a flat-shaded export has them.
Mesh cube() {
    const Vec3 c[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 4, 7, 3}, {1, 2, 6, 5}};
    Mesh m;
    for (const auto& f : faces) {
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (int k : f) m.positions.push_back(c[k]);
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
    }
    return m;
}

Mesh reversed(Mesh m) {
    for (std::size_t t = 0; t < m.indices.size(); t += 3) std::swap(m.indices[t + 1], m.indices[t + 2]);
    return m;
}

Mesh withoutTriangle(Mesh m, std::size_t t) {
    m.indices.erase(m.indices.begin() + static_cast<std::ptrdiff_t>(3 * t), m.indices.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
    return m;
}

Mesh oneTriangleFlipped(Mesh m) {
    std::swap(m.indices[1], m.indices[2]);
    return m;
}

/// A square sheet with a triangle pair for each side: closed edge by edge, but flat.
Mesh twoSidedSheet() {
    return {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}};
}

}  // namespace

TEST(ClosedSurface, OnlyClosedConsistentlyWoundMeshesHaveASide) {
    struct Case {
        const char* what;
        Mesh mesh;
        int side;
    };
    const Case cases[] = {
        {"a closed cube, normals out", cube(), 1},
        {"the same cube wound inside out", reversed(cube()), -1},
        {"a face missing a triangle: open", withoutTriangle(cube(), 4), 0},
        {"one triangle wound against its neighbours", oneTriangleFlipped(cube()), 0},
        {"a sheet drawn from both sides encloses nothing", twoSidedSheet(), 0},
        {"a cube face given twice: an edge shared by four triangles", [] {
             Mesh m = cube();
             m.indices.insert(m.indices.end(), m.indices.begin(), m.indices.begin() + 6);
             return m;
         }(), 0},
        {"an index past the vertices", [] {
             Mesh m = cube();
             m.indices[0] = 999;
             return m;
         }(), 0},
        {"no triangles", Mesh{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(closedSurfaceSide(c.mesh.positions, c.mesh.indices), c.side);
    }
}

TEST(ClosedSurface, CullingFollowsTheMirrorAndStopsWhereTheEyeMayBeInside) {
    struct Case {
        const char* what;
        int side;
        float determinant, eyeDistance, radius;
        int winding;
    };
    const Case cases[] = {
        {"closed, seen from afar", 1, 2.0f, 20, 1, 1},
        {"closed, mirrored: the other winding", 1, -1.0f, 20, 1, -1},
        {"inside-out mesh, mirrored: back to clockwise", -1, -1.0f, 20, 1, 1},
        {"open meshes are always two-sided", 0, 1.0f, 20, 1, 0},
        {"the eye inside the bounding sphere", 1, 1.0f, 0.5f, 1, 0},
        {"the near plane close enough to cut it", 1, 1.0f, 1.15f, 1, 0},
        {"a flattened placement (no volume)", 1, 0.0f, 20, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cullWinding(c.side, c.determinant, c.eyeDistance, c.radius, 0.1f), c.winding);
    }
}
