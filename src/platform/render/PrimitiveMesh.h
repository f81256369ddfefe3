#pragma once
// The generated meshes every renderer draws, in unit sizes (the object's world scale
// makes them any size), centred on the object's origin:
//   box      1 x 1 x 1
//   sphere   diameter 1
//   cylinder diameter 1, height 2 (y axis)
//   capsule  diameter 1, height 2 (y axis), hemispherical ends
//   plane    10 x 10 in x and z, facing +y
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

MeshData makePrimitive(MeshKind kind);

}  // namespace hw
