#include "platform/Math.h"

#include <algorithm>

namespace hw {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}

// Quat::axisAngle's body, inlined into euler() (every look and turn of the frame goes
// through it three times) where the axes are constants.
inline Quat turnAbout(const Vec3& axis, float degrees) {
    // Two short cuts that give the same quaternion bit for bit, taken by most callers
    // (a wheel's spin, a heading, the zero angles of Euler turns): a unit axis is left as
    // it is (normalising divides by exactly 1), and a zero angle's sine is itself and its
    // cosine 1.
    Vec3 a = dot(axis, axis) == 1.0f ? axis : normalize(axis);
    float h = degrees * kDegToRad * 0.5f;
    if (h == 0) return {1, a.x * h, a.y * h, a.z * h};
    float s = std::sin(h);
    return {std::cos(h), a.x * s, a.y * s, a.z * s};
}
}  // namespace

Quat Quat::axisAngle(const Vec3& axis, float degrees) { return turnAbout(axis, degrees); }

Quat Quat::euler(const Vec3& d) {
    return turnAbout({0, 1, 0}, d.y) * turnAbout({1, 0, 0}, d.x) * turnAbout({0, 0, 1}, d.z);
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): q = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    return {wrapDegrees(ex * kRadToDeg), wrapDegrees(ey * kRadToDeg), wrapDegrees(ez * kRadToDeg)};
}

Quat Quat::lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = normalize(forward);
    if (length(f) < 1e-6f) return {};
    float yaw = std::atan2(f.x, f.z) * kRadToDeg;
    float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRadToDeg;
    (void)up;
    return euler({pitch, yaw, 0});
}

Quat slerp(const Quat& a, const Quat& bIn, float t) {
    Quat b = bIn;
    float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    if (d < 0) { b = {-b.w, -b.x, -b.y, -b.z}; d = -d; }
    if (d > 0.9995f) {
        Quat r{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
        return r.normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb};
}

}  // namespace hw
