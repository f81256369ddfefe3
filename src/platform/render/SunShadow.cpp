#include "platform/render/SunShadow.h"

#include <cmath>

namespace hw {

Mat4 sunViewProjection(const Vec3& toSunIn, const Vec3& centre, const SunShadowBox& box) {
    Vec3 f = normalize(-toSunIn);  // the way the light travels
    if (length(f) == 0) f = {0, -1, 0};
    Vec3 up = std::fabs(f.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Vec3 r = normalize(cross(up, f));
    Vec3 u = cross(f, r);
    Vec3 eye = centre - f * (box.depth / 2);
    float sx = 1 / box.halfWidth, sz = 2 / box.depth;
    // Rows: right, up, forward, scaled into -1..1; forward depth 0..depth maps to -1..1.
    Mat4 m{};
    m[0] = r.x * sx;
    m[4] = r.y * sx;
    m[8] = r.z * sx;
    m[12] = -dot(r, eye) * sx;
    m[1] = u.x * sx;
    m[5] = u.y * sx;
    m[9] = u.z * sx;
    m[13] = -dot(u, eye) * sx;
    m[2] = f.x * sz;
    m[6] = f.y * sz;
    m[10] = f.z * sz;
    m[14] = -dot(f, eye) * sz - 1;
    m[15] = 1;
    return m;
}

}  // namespace hw
