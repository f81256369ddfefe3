#pragma once
// A loaded model as plain data (no GL): the node hierarchy, meshes of primitives,
// materials, images decoded to RGBA8, skins and animation clips. Everything is in the
// scene's frame already (left-handed: x right, y up, z forward; GltfLoader converts),
// and triangles are wound so cross(b - a, c - a) points outwards, as the primitive
// meshes are. Indices between the tables are -1 for "none".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Matrix.h"

namespace hw {

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vec3 translation;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    int mesh = -1;
    int skin = -1;
};

struct ModelPrimitive {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;                        ///< one per position (made flat when the file has none)
    std::vector<std::array<float, 2>> uv0;            ///< empty when the file has none
    std::vector<std::array<std::uint16_t, 4>> joints0;  ///< empty unless skinned
    std::vector<std::array<float, 4>> weights0;       ///< empty unless skinned
    std::vector<std::uint32_t> indices;               ///< three per triangle
    int material = -1;
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
};

struct ModelMaterial {
    std::string name;
    /// As authored (sRGB), multiplied by the image's texels. Its alpha is below 1 only
    /// for a blended material (glTF alpha mode BLEND: glass); other modes draw opaque.
    Color baseColor{1, 1, 1, 1};
    int baseColorImage = -1;
    float metallic = 1, roughness = 1;
    Vec3 emissive;  ///< light of its own (lamps), in sRGB like the base colour
};

struct ModelImage {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  ///< width * height * 4, top row first
};

struct ModelSkin {
    std::string name;
    std::vector<int> joints;          ///< node indices
    std::vector<Mat4> inverseBind;    ///< one per joint (identity when the file gives none)
};

enum class ChannelPath { Translation, Rotation, Scale };
enum class Interpolation { Linear, Step };

struct ClipChannel {
    int node = -1;
    ChannelPath path = ChannelPath::Translation;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;   ///< seconds, rising
    /// Three floats a key (translation, scale) or four (rotation: w, x, y, z).
    std::vector<float> values;
};

struct ModelClip {
    std::string name;
    float duration = 0;  ///< the last key time of any channel
    std::vector<ClipChannel> channels;
};

struct Bounds {
    Vec3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    bool empty() const { return min.x > max.x; }
    void add(const Vec3& p);
    Vec3 centre() const { return (min + max) * 0.5f; }
    float radius() const { return empty() ? 0 : length(max - min) * 0.5f; }
};

struct ModelData {
    std::string name;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  ///< nodes without a parent, in file order
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelImage> images;
    std::vector<ModelSkin> skins;
    std::vector<ModelClip> clips;
    bool arraysReleased = false;  ///< releaseArrays() was called

    /// The first node of that name; -1 when there is none.
    int findNode(std::string_view nodeName) const;
    const ModelClip* findClip(std::string_view clipName) const;
    /// The node's pose relative to its parent.
    Mat4 localMatrix(int node) const;
    /// The node's pose in the model's space (its ancestors' poses applied).
    Mat4 modelMatrix(int node) const;
    /// `node` and every node below it, parents before children.
    std::vector<int> subtree(int node) const;
    /// Frees the vertex, index and pixel arrays (each image keeps its size). A window's
    /// renderer does this once they are on the GPU; nodes, meshes' primitive lists,
    /// materials, skins and clips stay. From then on bounds() and triangleCount() see no
    /// geometry: the renderer took each part's bounds before.
    void releaseArrays();
    /// Of every mesh in the model, in model space (rest pose).
    Bounds bounds() const;
    /// Of the meshes of `node`'s subtree, in `node`'s own space.
    Bounds bounds(int node) const;
    long triangleCount() const;
};

}  // namespace hw
