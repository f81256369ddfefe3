#pragma once
// What a frame can leave out or draw coarser: a view frustum built from the camera's
// view-projection (spheres wholly outside it are not drawn) and the level of detail of
// round meshes from how large they appear on screen.
#include <array>

#include "platform/Math.h"
#include "platform/render/SceneView.h"

namespace hw {

class Frustum {
public:
    /// The six planes of clip space (-w <= x, y, z <= w) taken back to world space.
    explicit Frustum(const Mat4& viewProjection);
    /// False only when the sphere lies wholly outside one of the planes.
    bool intersects(const Vec3& centre, float radius) const;

private:
    std::array<std::array<float, 4>, 6> planes_{};  // a x + b y + c z + d >= 0 inside, (a, b, c) unit
};

/// The levels of detail of round meshes, finest first.
inline constexpr std::array<int, 3> kLodSegments{32, 16, 8};

/// Index into kLodSegments for a sphere of `radius` at `distance` from the eye, seen
/// by a camera whose vertical view of `fovDegrees` spans `viewportHeight` pixels.
/// `lodScale` > 1 keeps fine meshes further away.
int lodLevel(float radius, float distance, float fovDegrees, int viewportHeight, float lodScale);

/// Whether a model part with a bounding sphere of `radius` at `distance` from the eye is
/// worth its triangles: not when it looks narrower than `minPixels` on screen
/// (`pixelsPerRadian`: pixels one radian of view spans), nor when all of it lies past
/// `fogEnd`, where the fog has made it the horizon's colour.
bool partWorthDrawing(float radius, float distance, float pixelsPerRadian, float minPixels, float fogEnd);

}  // namespace hw
