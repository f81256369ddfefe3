/*
 * Answers queries on a model's index-linked tables: it finds names, composes node poses, gathers
 * subtrees and measures geometry. Poses are worked out anew from the parent links on each call.
 * The bounds pass vertices through those poses, so they depend on the arrays that releaseArrays
 * empties.
 */
#include "platform/render/ModelData.h"

#include <algorithm>

namespace hw {

// Relies on the inverted starting box: the first point of ordinary size replaces both corners.
void Bounds::add(const Vec3& p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

int ModelData::findNode(std::string_view nodeName) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == nodeName) return static_cast<int>(i);
    return -1;
}

// The first of several equal names wins. The pointer leads into clips, so it must not outlive a
// change to that vector.
const ModelClip* ModelData::findClip(std::string_view clipName) const {
    for (const auto& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

Mat4 ModelData::localMatrix(int node) const {
    // A node of -1, as findNode gives for no match, becomes a huge index, and at() throws.
    const ModelNode& n = nodes.at(static_cast<std::size_t>(node));
    return poseMatrix(n.translation, n.rotation, n.scale);
}

Mat4 ModelData::modelMatrix(int node) const {
    // Each ancestor is multiplied on the left, so its pose applies after those below it: root *
    // parent * node.
    Mat4 m = localMatrix(node);
    // The loader refuses cycles, so walking up ends at a root.
    for (int p = nodes.at(static_cast<std::size_t>(node)).parent; p >= 0; p = nodes[static_cast<std::size_t>(p)].parent)
        m = multiply(localMatrix(p), m);
    return m;
}

std::vector<int> ModelData::subtree(int node) const {
    std::vector<int> out{node};
    // The list is also the work queue: children appended here are visited later. Indexing and
    // rereading the size are needed because push_back may move the storage.
    for (std::size_t i = 0; i < out.size(); ++i)
        for (int c : nodes.at(static_cast<std::size_t>(out[i])).children) out.push_back(c);
    return out;
}

namespace {
/// Empties `v` and gives its storage back (clear() alone keeps it).
template <typename T>
void freeStorage(std::vector<T>& v) {
    // The temporary takes over the old storage and frees it at the end of the statement.
    std::vector<T>().swap(v);
}
}  // namespace

void ModelData::releaseArrays() {
    for (ModelMesh& mesh : meshes)
        for (ModelPrimitive& p : mesh.primitives) {
            freeStorage(p.positions);
            freeStorage(p.normals);
            freeStorage(p.uv0);
            freeStorage(p.joints0);
            freeStorage(p.weights0);
            freeStorage(p.indices);
        }
    for (ModelImage& image : images) freeStorage(image.rgba);
    arraysReleased = true;
}

namespace {
void addMesh(const ModelData& m, int mesh, const Mat4& at, Bounds& b) {
    if (mesh < 0) return;
    for (const auto& p : m.meshes[static_cast<std::size_t>(mesh)].primitives)
        for (const Vec3& v : p.positions) b.add(transformPoint(at, v));
}
}  // namespace

Bounds ModelData::bounds() const {
    Bounds b;
    for (std::size_t i = 0; i < nodes.size(); ++i) addMesh(*this, nodes[i].mesh, modelMatrix(static_cast<int>(i)), b);
    return b;
}

Bounds ModelData::bounds(int node) const {
    Bounds b;
    // Vertices go to model space by their own node's matrix, then into the space of `node` by this
    // inverse.
    Mat4 toNode = inverse(modelMatrix(node));
    for (int n : subtree(node)) addMesh(*this, nodes[static_cast<std::size_t>(n)].mesh, multiply(toNode, modelMatrix(n)), b);
    return b;
}

// Counts a mesh once per node that uses it: 12 triangles on three nodes give 36, and a mesh
// without a node gives 0.
long ModelData::triangleCount() const {
    long count = 0;
    for (const auto& n : nodes)
        if (n.mesh >= 0)
            for (const auto& p : meshes[static_cast<std::size_t>(n.mesh)].primitives)
                count += static_cast<long>(p.indices.size() / 3);
    return count;
}

}  // namespace hw
