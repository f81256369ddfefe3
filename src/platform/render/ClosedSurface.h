#pragma once
// Whether a triangle mesh is a closed surface, and which way its faces turn (plain data,
// no GL). The back faces of a closed surface seen from outside always lie behind its
// front faces, so they can be culled without changing what is seen (at most a pixel on a
// silhouette, where both meet at one depth); a software renderer then sets up and fills
// about half as many of its triangles.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace hw {

/// +1: closed (every edge shared by exactly two triangles that run it in opposite
/// directions, vertices joined by equal positions) with the triangles' right-hand
/// normals pointing out (a positive volume); -1: closed with them pointing in; 0: open,
/// not consistently wound, or flat (no volume). Only 0 is safe for a mesh to be seen
/// from both sides.
int closedSurfaceSide(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices);

/// How a part of that `side` may be drawn at a matrix of that `determinant` (negative:
/// mirrored) with its bounding sphere of `radius` at `eyeDistance` from the eye: 1, back
/// faces culled and its outward faces wound clockwise on screen (the world is
/// left-handed); -1, the same anticlockwise; 0, drawn two-sided, because it is open or
/// the eye may be inside it or the near plane (at `nearClip`) may cut it open.
int cullWinding(int side, float determinant, float eyeDistance, float radius, float nearClip);

}  // namespace hw
