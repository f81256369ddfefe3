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
    /// Also leaves out spheres wholly further than `range` from `eye`: what the fog has
    /// turned wholly into the horizon's colour is not worth drawing.
    void limitRange(const Vec3& eye, float range);
    /// False only when the sphere lies wholly outside one of the planes (or beyond the range).
    bool intersects(const Vec3& centre, float radius) const;

private:
    std::array<std::array<float, 4>, 6> planes_{};  // a x + b y + c z + d >= 0 inside, (a, b, c) unit
    Vec3 eye_;
    float range_ = -1;  // < 0: no limit
};

/// The levels of detail of round meshes, finest first.
inline constexpr std::array<int, 3> kLodSegments{32, 16, 8};

/// Index into kLodSegments for a sphere of `radius` at `distance` from the eye, seen
/// by a camera whose vertical view of `fovDegrees` spans `viewportHeight` pixels.
/// `lodScale` > 1 keeps fine meshes further away.
int lodLevel(float radius, float distance, float fovDegrees, int viewportHeight, float lodScale);

}  // namespace hw
