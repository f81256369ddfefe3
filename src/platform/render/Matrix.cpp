/*
 * Builds, combines and inverts column-major matrices that act on column vectors, so in a product
 * the right-hand matrix applies first. The pose builders fill in an affine matrix, with the
 * translation in elements 12 to 14 and a last row of 0, 0, 0, 1. Points are divided by w, so
 * matrices with another last row work too.
 */
#include "platform/render/Matrix.h"

#include <cmath>

namespace hw {

Mat4 identityMatrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Each element is row r of a times column c of b. With a moving x by 5 and b scaling by 2, x = 3
// becomes 11; with the operands swapped it becomes 16.
Mat4 multiply(const Mat4& a, const Mat4& b) {
    // The result is built apart from both operands, so a caller may assign it back to one of them.
    Mat4 m{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
            m[c * 4 + r] = sum;
        }
    return m;
}

Vec3 transformPoint(const Mat4& m, const Vec3& p) {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // A w of nearly zero, of either sign, becomes a tiny positive number, so the division below is
    // never by zero.
    if (std::fabs(w) < 1e-20f) w = 1e-20f;
    return {x / w, y / w, z / w};
}

Mat4 inverse(const Mat4& m) {
    // Cofactor expansion (column-major storage; the formula is layout-agnostic).
    Mat4 inv;
    // Until the division at the end, inv holds the adjugate: each entry is the signed determinant
    // of the 3x3 matrix left after striking one row and one column, already in its transposed
    // place. For a scaling by 2, 4 and 5, inv[0] is 4 * 5 * 1 = 20 and the determinant is 2 * 20 =
    // 40, so the final inv[0] is 0.5.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands the determinant along m[0] to m[3], reusing four cofactors computed above.
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // The determinant shrinks with the cube of a uniform scale: a scale of 1e-11 gives about
    // 1e-33, which already counts as having no inverse.
    if (std::fabs(det) < 1e-30f) return identityMatrix();
    for (float& v : inv) v /= det;
    return inv;
}

Mat4 translation(const Vec3& t) {
    Mat4 m = identityMatrix();
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    return m;
}

// Taking the columns from Quat::rotate keeps the matrix in agreement with it, whatever convention
// the quaternion follows.
Mat4 rotationMatrix(const Quat& q) {
    // Columns are the images of the unit axes.
    Vec3 cx = q.rotate({1, 0, 0}), cy = q.rotate({0, 1, 0}), cz = q.rotate({0, 0, 1});
    return {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, 0, 0, 0, 1};
}

Mat4 scaling(const Vec3& s) {
    Mat4 m = identityMatrix();
    m[0] = s.x;
    m[5] = s.y;
    m[10] = s.z;
    return m;
}

Mat4 poseMatrix(const Vec3& t, const Quat& r, const Vec3& s) {
    // Scale has to act first, along the object's own axes, so that it does not stretch the offset.
    // With t = (5, 0, 0), no rotation and a scale of 2, the point (1, 0, 0) lands at (7, 0, 0).
    return multiply(translation(t), multiply(rotationMatrix(r), scaling(s)));
}

}  // namespace hw
