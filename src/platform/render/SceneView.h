#pragma once
// What a frame of the world shows, as plain data any renderer can draw: the meshes of
// active objects with their world matrices and colours, and a camera's view and
// projection. Objects that are inactive (themselves or through an ancestor) and
// disabled renderers are left out. World space is left-handed like the scene's
// (x right, y up, z forward); the matrices map it to OpenGL clip space.
#include <array>
#include <vector>

#include "platform/Math.h"
#include "platform/render/MeshRenderer.h"

namespace hw {

class Camera;
class Scene;
class SceneObject;

/// A 4x4 matrix, column-major (OpenGL's layout): element (row r, column c) at [c * 4 + r].
using Mat4 = std::array<float, 16>;

Mat4 identityMatrix();
Mat4 multiply(const Mat4& a, const Mat4& b);
/// The inverse of a 4x4 matrix (identity when it has none).
Mat4 inverse(const Mat4& m);
/// a * (x, y, z, 1), divided by w.
Vec3 transformPoint(const Mat4& m, const Vec3& p);

/// The object's local-to-world matrix: position, rotation and scale of it and its ancestors.
Mat4 worldMatrix(const SceneObject& object);

struct MeshDraw {
    MeshKind kind = MeshKind::Box;
    Mat4 model{};
    Color color;
    bool unlit = false;
    SurfaceLook surface = SurfaceLook::Plain;
    Vec3 centre;       ///< of a sphere in world space holding the whole mesh
    float radius = 0;
};

/// Every enabled MeshRenderer on an active object, in scene order.
std::vector<MeshDraw> collectMeshDraws(const Scene& scene);

/// World to camera space: the camera's world position and rotation (its scale is ignored).
Mat4 viewMatrix(const Camera& camera);
/// Perspective projection for a target of `aspect` = width / height.
Mat4 projectionMatrix(const Camera& camera, float aspect);

}  // namespace hw
