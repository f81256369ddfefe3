/*
 * Tests spheres against the camera's planes and an optional range, and picks mesh detail from
 * projected size.
 */
#include "platform/render/ViewCulling.h"

#include <algorithm>
#include <cmath>

namespace hw {

Frustum::Frustum(const Mat4& m) {
    // Row r of the matrix (column-major storage).
    auto row = [&](int r) { return std::array<float, 4>{m[r], m[4 + r], m[8 + r], m[12 + r]}; };
    const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    for (int i = 0; i < 4; ++i) {
        // Inside means -w <= x, so r3 + r0 is not negative there; x <= w gives r3 - r0. The other
        // pairs do the same for y and z.
        planes_[0][i] = r3[i] + r0[i];
        planes_[1][i] = r3[i] - r0[i];
        planes_[2][i] = r3[i] + r1[i];
        planes_[3][i] = r3[i] - r1[i];
        planes_[4][i] = r3[i] + r2[i];
        planes_[5][i] = r3[i] - r2[i];
    }
    for (auto& p : planes_) {
        // Unit normals make the plane sums true distances, which intersects compares with a
        // radius.
        float n = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (n > 0)
            for (float& v : p) v /= n;
    }
}

void Frustum::limitRange(const Vec3& eye, float range) {
    eye_ = eye;
    range_ = range;
}

bool Frustum::intersects(const Vec3& c, float radius) const {
    for (const auto& p : planes_)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return range_ < 0 || distance(c, eye_) - radius <= range_;
}

int lodLevel(float radius, float distance, float fovDegrees, int viewportHeight, float lodScale) {
    if (distance <= radius) return 0;
    float halfFov = std::clamp(fovDegrees, 1.0f, 179.0f) * 3.14159265f / 360.0f;
    // Height on screen, in pixels, of the sphere's diameter.
    float pixels = radius / distance / std::tan(halfFov) * static_cast<float>(viewportHeight) * lodScale;
    if (pixels >= 100) return 0;
    if (pixels >= 25) return 1;
    return 2;
}

}  // namespace hw
