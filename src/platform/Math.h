#pragma once
// Small value types shared by the engine and the game: positions, rotations, colours.
#include <cmath>
#include <cstring>

namespace hw {

/// Whether `a` and `b` hold the same bits (0 and -0 differ, a NaN equals itself): for a
/// value kept while what it was worked out from is unchanged.
template <class T> bool sameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
};

constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
constexpr float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float length(const Vec3& v) { return std::sqrt(dot(v, v)); }
inline float distance(const Vec3& a, const Vec3& b) { return length(a - b); }
inline Vec3 normalize(const Vec3& v) {
    float l = length(v);
    return l > 1e-12f ? v / l : Vec3{};
}
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

/// Nearest whole number, halves to the even one (8.5 -> 8, 9.5 -> 10), whatever the
/// floating-point rounding mode.
inline float roundHalfEven(float v) {
    if (std::fabs(v - std::trunc(v)) == 0.5f) return 2.0f * std::round(v / 2.0f);
    return std::round(v);
}

/// Unit quaternion rotation. Euler angles are in degrees, applied as z, then x, then y
/// (roll, pitch, yaw), so a y angle is a heading about the up axis.
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;
    constexpr bool operator==(const Quat&) const = default;

    static Quat axisAngle(const Vec3& axis, float degrees);
    static Quat euler(const Vec3& degrees);
    static Quat lookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});
    Vec3 eulerAngles() const;  ///< degrees, each in [0, 360)
    // The three below run many times a frame (world transforms, wheels, the camera):
    // defined here so they are inlined.
    Quat operator*(const Quat& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z,
                w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w};
    }
    Vec3 rotate(const Vec3& v) const {
        Vec3 u{x, y, z};
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    Quat inverse() const { return {w, -x, -y, -z}; }
    Quat normalized() const {
        float l = std::sqrt(w * w + x * x + y * y + z * z);
        if (l < 1e-12f) return {};
        return {w / l, x / l, y / l, z / l};
    }
};

inline Vec3 operator*(const Quat& q, const Vec3& v) { return q.rotate(v); }
Quat slerp(const Quat& a, const Quat& b, float t);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace hw
