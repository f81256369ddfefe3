#pragma once
// What a frame of the world shows, as plain data any renderer can draw: the meshes of
// active objects with their world matrices and colours, and a camera's view and
// projection. Objects that are inactive (themselves or through an ancestor) and
// disabled renderers are left out. World space is left-handed like the scene's
// (x right, y up, z forward); the matrices map it to OpenGL clip space.
#include <array>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Matrix.h"
#include "platform/render/MeshRenderer.h"

namespace hw {

class Camera;
class Scene;
class SceneObject;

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

/// A model (or one node's subtree of it) at an object's world matrix.
struct ModelDraw {
    std::string model;
    std::string node;  ///< empty: the whole model
    Mat4 world{};
    Color tint;
    /// The drawing object: its Animation (or its nearest ancestor's) poses skinned parts.
    const SceneObject* object = nullptr;
};

struct SceneDraws {
    std::vector<MeshDraw> meshes;
    std::vector<ModelDraw> models;
};

/// Every enabled MeshRenderer and ModelRenderer on an active object, in scene order.
SceneDraws collectDraws(const Scene& scene);
/// The same into `out` (emptied first): a frame after frame keeps the lists' room.
void collectDraws(const Scene& scene, SceneDraws& out);
/// Only the meshes of collectDraws.
std::vector<MeshDraw> collectMeshDraws(const Scene& scene);

/// World to camera space: the camera's world position and rotation (its scale is ignored).
Mat4 viewMatrix(const Camera& camera);
/// Perspective projection for a target of `aspect` = width / height.
Mat4 projectionMatrix(const Camera& camera, float aspect);

}  // namespace hw
