#include "platform/render/SceneView.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/PrimitiveMesh.h"

namespace hw {

namespace {

void collect(const SceneObject& o, const Mat4& parent, SceneDraws& out) {
    if (!o.activeSelf()) return;
    // Most objects draw nothing and have no children: their world matrix is not needed.
    if (o.components().empty() && o.children().empty()) return;
    Mat4 world = multiply(parent, poseMatrix(o.localPosition(), o.localRotation(), o.localScale()));
    // One walk over the components, without a list made per object and class; each kind
    // keeps its scene order in its own list.
    for (auto& c : o.components()) {
        if (auto* r = componentAs<MeshRenderer>(*c)) {
            if (!r->enabled()) continue;
            MeshKind kind = r->meshKind();
            float axis = std::max({std::hypot(world[0], world[1], world[2]), std::hypot(world[4], world[5], world[6]),
                                   std::hypot(world[8], world[9], world[10])});
            out.meshes.push_back({kind, world, r->color(), r->unlit, r->surfaceLook(), {world[12], world[13], world[14]},
                                  unitBoundingRadius(kind) * axis});
        } else if (auto* m = componentAs<ModelRenderer>(*c)) {
            if (m->enabled() && !m->model.empty()) out.models.push_back({m->model, m->node, world, m->tint, &o});
        }
    }
    for (auto& ch : o.children()) collect(*ch, world, out);
}

}  // namespace

Mat4 worldMatrix(const SceneObject& object) {
    Mat4 local = poseMatrix(object.localPosition(), object.localRotation(), object.localScale());
    return object.parent() ? multiply(worldMatrix(*object.parent()), local) : local;
}

SceneDraws collectDraws(const Scene& scene) {
    SceneDraws out;
    collectDraws(scene, out);
    return out;
}

void collectDraws(const Scene& scene, SceneDraws& out) {
    out.meshes.clear();
    out.models.clear();
    for (auto& r : scene.roots()) collect(*r, identityMatrix(), out);
}

std::vector<MeshDraw> collectMeshDraws(const Scene& scene) { return collectDraws(scene).meshes; }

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
