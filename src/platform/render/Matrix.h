#pragma once
// 4x4 matrices of the renderer and the model data: plain functions over a plain array.
#include <array>

#include "platform/Math.h"

namespace hw {

/// A 4x4 matrix, column-major (OpenGL's layout): element (row r, column c) at [c * 4 + r].
using Mat4 = std::array<float, 16>;

Mat4 identityMatrix();
Mat4 multiply(const Mat4& a, const Mat4& b);
/// The inverse of a 4x4 matrix (identity when it has none).
Mat4 inverse(const Mat4& m);
/// a * (x, y, z, 1), divided by w.
Vec3 transformPoint(const Mat4& m, const Vec3& p);

Mat4 translation(const Vec3& t);
Mat4 rotationMatrix(const Quat& q);
Mat4 scaling(const Vec3& s);
/// translation * rotation * scale: a pose as one matrix.
Mat4 poseMatrix(const Vec3& t, const Quat& r, const Vec3& s);

}  // namespace hw
