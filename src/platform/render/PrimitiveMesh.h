#pragma once
// The generated meshes every renderer draws, in unit sizes (the object's world scale
// makes them any size), centred on the object's origin:
//   box      1 x 1 x 1
//   sphere   diameter 1
//   cylinder diameter 1, height 2 (y axis)
//   capsule  diameter 1, height 2 (y axis), hemispherical ends
//   plane    10 x 10 in x and z, facing +y
//   wheel    diameter 1, width 2 (y axis): a tyre with rounded shoulders on a recessed rim
// Round meshes take a number of segments around y (level of detail: fewer far away).
// Plain geometry (positions, normals, triangle indices); the GL backend uploads it.
#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"

namespace hw {


struct MeshData {
    struct Vertex { float px, py, pz, nx, ny, nz; };
    std::vector<Vertex> vertices;
    /// Three per triangle, ordered so cross(b - a, c - a) points outwards, along the normals.
    std::vector<std::uint32_t> indices;
};

inline constexpr int kFullSegments = 32;

MeshData makePrimitive(MeshKind kind, int segments = kFullSegments);

/// Whether the mesh is round (has levels of detail); box and plane are not.
bool isRound(MeshKind kind);

/// Radius of the sphere about the origin that holds the unit mesh.
float unitBoundingRadius(MeshKind kind);

}  // namespace hw
