#include "platform/render/SceneView.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/PrimitiveMesh.h"

namespace hw {

namespace {

Mat4 translation(const Vec3& t) {
    Mat4 m = identityMatrix();
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    return m;
}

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

void collect(const SceneObject& o, const Mat4& parent, std::vector<MeshDraw>& out) {
    if (!o.activeSelf()) return;
    Mat4 world = multiply(parent, multiply(translation(o.localPosition()),
                                           multiply(rotationMatrix(o.localRotation()),
                                                    scaling(o.localScale()))));
    for (auto* r : o.getAll<MeshRenderer>()) {
        if (!r->enabled()) continue;
        MeshKind kind = r->meshKind();
        float axis = std::max({std::hypot(world[0], world[1], world[2]), std::hypot(world[4], world[5], world[6]),
                               std::hypot(world[8], world[9], world[10])});
        out.push_back({kind, world, r->color(), r->unlit, r->surfaceLook(), {world[12], world[13], world[14]},
                       unitBoundingRadius(kind) * axis});
    }
    for (auto& ch : o.children()) collect(*ch, world, out);
}

}  // namespace

Mat4 identityMatrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Mat4 multiply(const Mat4& a, const Mat4& b) {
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
    if (std::fabs(w) < 1e-20f) w = 1e-20f;
    return {x / w, y / w, z / w};
}

Mat4 inverse(const Mat4& m) {
    // Cofactor expansion (column-major storage; the formula is layout-agnostic).
    Mat4 inv;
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
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (std::fabs(det) < 1e-30f) return identityMatrix();
    for (float& v : inv) v /= det;
    return inv;
}

Mat4 worldMatrix(const SceneObject& object) {
    Mat4 local = multiply(translation(object.localPosition()),
                          multiply(rotationMatrix(object.localRotation()), scaling(object.localScale())));
    return object.parent() ? multiply(worldMatrix(*object.parent()), local) : local;
}

std::vector<MeshDraw> collectMeshDraws(const Scene& scene) {
    std::vector<MeshDraw> out;
    for (auto& r : scene.roots()) collect(*r, identityMatrix(), out);
    return out;
}

Mat4 viewMatrix(const Camera& camera) {
    const SceneObject& o = camera.object();
    Quat inv = o.rotation().inverse();
    Vec3 p = inv.rotate(-o.position());
    Mat4 r = rotationMatrix(inv);
    r[12] = p.x;
    r[13] = p.y;
    r[14] = p.z;
    return r;
}

Mat4 projectionMatrix(const Camera& camera, float aspect) {
    // Camera space looks along +z (left-handed); OpenGL's clip space wants depth in
    // -1..1 from near to far, which this maps +z onto directly.
    float n = std::max(camera.nearClip, 1e-4f);
    float f = std::max(camera.farClip, n * 1.001f);
    float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 3.14159265f / 180.0f;
    float t = 1.0f / std::tan(fov / 2);
    if (!(aspect > 0)) aspect = 1;
    Mat4 m{};
    m[0] = t / aspect;
    m[5] = t;
    m[10] = (f + n) / (f - n);
    m[11] = 1;
    m[14] = -2 * f * n / (f - n);
    return m;
}

}  // namespace hw
