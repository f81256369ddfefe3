/*
 * Copies a model's images and primitives into GL objects the first time select asks for it, then
 * works out from the CPU arrays which parts each node draws and their bounds. The parts point at
 * the uploaded primitives, so the meshes must be complete before the selections are made, and the
 * far and low links come last, once their targets exist. Later calls for that model only look up
 * the stored result. Uploading and destruction both make GL calls, so they need the GL context
 * current.
 */
#include "platform/render/GlModels.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/render/ClosedSurface.h"
#include "platform/render/GlTextures.h"
#include "platform/render/ModelLibrary.h"

namespace hw {

namespace {

constexpr std::string_view kFarSuffix = "_far";
constexpr std::string_view kLowSuffix = "_low";

/// A node that stands in for another (its far or its low level): not part of the whole model.
bool isOtherLevel(std::string_view name) { return name.ends_with(kFarSuffix) || name.ends_with(kLowSuffix); }

/// Whether every root that draws something (far and low levels aside) has a far level
/// "<root>_far" that is a root too: then those far roots together are the far level of
/// the whole model (a prop drawn whole, as a tree or a mine is).
bool everyRootHasAFarLevel(const ModelData& d) {
    bool any = false;
    for (int r : d.roots) {
        const std::string& name = d.nodes[static_cast<std::size_t>(r)].name;
        // Without this skip, a root "tree_far" that draws would itself need a root "tree_far_far",
        // and the answer would be false.
        if (isOtherLevel(name)) continue;
        bool draws = false;
        for (int n : d.subtree(r)) draws = draws || d.nodes[static_cast<std::size_t>(n)].mesh >= 0;
        if (!draws) continue;
        const int far = d.findNode(name + std::string(kFarSuffix));
        // It must be a root because makeSelection gathers the whole far level from d.roots alone;
        // a far node nested elsewhere would be missing from the distant picture.
        if (far < 0 || std::find(d.roots.begin(), d.roots.end(), far) == d.roots.end()) return false;
        any = true;
    }
    return any;
}

/// The node's model-space pose without its translation: a selected node keeps its
/// orientation and scale, its origin goes to the object's.
Mat4 withoutTranslation(Mat4 m) {
    // The matrix is stored column by column, so elements 12 to 14 are the translation.
    m[12] = m[13] = m[14] = 0;
    return m;
}

}  // namespace

GlModels::~GlModels() {
    for (auto& [key, m] : models_) {
        for (auto& mesh : m.meshes)
            for (auto& p : mesh) glDeleteVertexArrays(1, &p.vao);
        if (!m.buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(m.buffers.size()), m.buffers.data());
        if (!m.textures.empty()) glDeleteTextures(static_cast<GLsizei>(m.textures.size()), m.textures.data());
    }
}

GlModels::Uploaded& GlModels::upload(const std::shared_ptr<const ModelData>& model) {
    // The key is a bare address. The entry's own shared_ptr, set below, keeps the model alive, so
    // no other model can take that address while the entry exists.
    auto it = models_.find(model.get());
    if (it != models_.end()) return it->second;
    Uploaded& u = models_[model.get()];
    u.data = model;
    const ModelData& d = *model;
    for (const ModelImage& image : d.images) {
        // One texture per image, in the same order, so a material's image index also finds its
        // texture.
        u.textures.push_back(uploadRepeatingTexture(image.width, image.height, image.rgba.data()));
        // Each mipmap level has a quarter of the pixels of the one before, which adds about a
        // third in all: 262144 bytes count as 349525.
        bytes_ += image.rgba.size() * 4 / 3;  // with its mipmaps
    }
    u.meshes.resize(d.meshes.size());
    for (std::size_t mi = 0; mi < d.meshes.size(); ++mi) {
        for (const ModelPrimitive& p : d.meshes[mi].primitives) {
            Primitive g;
            glGenVertexArrays(1, &g.vao);
            glBindVertexArray(g.vao);
            // Position, normal, uv interleaved.
            std::vector<float> v;
            v.reserve(p.positions.size() * 8);
            for (std::size_t i = 0; i < p.positions.size(); ++i) {
                // Normals are read by the position's index, so each position needs one; uv0 may be
                // shorter, its gaps filled with zero.
                const Vec3 &a = p.positions[i], &n = p.normals[i];
                std::array<float, 2> uv = i < p.uv0.size() ? p.uv0[i] : std::array<float, 2>{0, 0};
                v.insert(v.end(), {a.x, a.y, a.z, n.x, n.y, n.z, uv[0], uv[1]});
            }
            GLuint vbo = 0, ibo = 0;
            glGenBuffers(1, &vbo);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
            const GLsizei stride = 8 * sizeof(float);
            for (GLuint at = 0; at < 3; ++at) {
                glEnableVertexAttribArray(at);
                glVertexAttribPointer(at, at == 2 ? 2 : 3, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<const void*>(static_cast<std::uintptr_t>(at * 3 * sizeof(float))));
            }
            bytes_ += v.size() * sizeof(float);
            u.buffers.push_back(vbo);
            if (!p.joints0.empty()) {
                std::vector<float> s;
                s.reserve(p.positions.size() * 8);
                for (std::size_t i = 0; i < p.positions.size(); ++i) {
                    const auto &j = p.joints0[i];
                    const auto &w = p.weights0[i];
                    s.insert(s.end(), {float(j[0]), float(j[1]), float(j[2]), float(j[3]), w[0], w[1], w[2], w[3]});
                }
                GLuint sbo = 0;
                glGenBuffers(1, &sbo);
                // Each attribute remembers the buffer bound when its pointer is set, so binding
                // this one leaves attributes 0 to 2 reading the first buffer.
                glBindBuffer(GL_ARRAY_BUFFER, sbo);
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.size() * sizeof(float)), s.data(), GL_STATIC_DRAW);
                glEnableVertexAttribArray(3);
                glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
                glEnableVertexAttribArray(4);
                glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                                      reinterpret_cast<const void*>(4 * sizeof(float)));
                bytes_ += s.size() * sizeof(float);
                u.buffers.push_back(sbo);
            }
            glGenBuffers(1, &ibo);
            // The index buffer binding belongs to the vertex array, so it is made while that is
            // bound and left in place until the vertex array is unbound.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size() * sizeof(std::uint32_t)),
                         p.indices.data(), GL_STATIC_DRAW);
            bytes_ += p.indices.size() * sizeof(std::uint32_t);
            u.buffers.push_back(ibo);
            glBindVertexArray(0);
            g.count = static_cast<GLsizei>(p.indices.size());
            g.closedSide = closedSurfaceSide(p.positions, p.indices);
            if (p.material >= 0) {
                g.material = &d.materials[static_cast<std::size_t>(p.material)];
                g.paint = g.material->name.starts_with("Paint");
                g.ground = g.material->name.starts_with("Ground");
                int image = g.material->baseColorImage;
                // An index outside the uploaded images leaves texture 0, and the primitive counts
                // as untextured.
                if (image >= 0 && image < static_cast<int>(u.textures.size())) g.texture = u.textures[static_cast<std::size_t>(image)];
            }
            // Pushed for every primitive in source order, because makeSelection finds the uploaded
            // one by the same index.
            u.meshes[mi].push_back(g);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Every node's parts now, while the vertices are at hand (a node of a repeated
    // name is its first, as findNode has it).
    u.selections.emplace("", makeSelection(u, -1));
    u.hasWholeFar = everyRootHasAFarLevel(d);
    if (u.hasWholeFar) u.wholeFar = makeSelection(u, kWholeFar);
    for (std::size_t n = 0; n < d.nodes.size(); ++n) {
        const std::string& name = d.nodes[n].name;
        // Nameless nodes are skipped because the empty name already stands for the whole model.
        if (!name.empty() && !u.selections.contains(name)) u.selections.emplace(name, makeSelection(u, static_cast<int>(n)));
    }
    // Each node's far and low levels, found here once rather than by name at every draw.
    for (auto& [name, sel] : u.selections) {
        if (name.empty()) {
            if (u.hasWholeFar) sel.far = &u.wholeFar;
            continue;
        }
        // Elements of a std::map do not move, so these pointers, and the references select
        // returns, stay valid as long as the entry does.
        if (auto far = u.selections.find(name + std::string(kFarSuffix)); far != u.selections.end()) sel.far = &far->second;
        if (auto low = u.selections.find(name + std::string(kLowSuffix)); low != u.selections.end()) sel.low = &low->second;
    }
    notReleased_.push_back(model);
    return u;
}

GlModels::Selection GlModels::makeSelection(const Uploaded& u, int node) const {
    Selection s;
    s.found = true;
    const ModelData& d = *u.data;
    std::vector<int> nodes;
    Mat4 base = identityMatrix();  // object space from model space
    if (node < 0) {
        for (int r : d.roots) {
            const std::string& name = d.nodes[static_cast<std::size_t>(r)].name;
            // A root ending in "_low" is in neither selection: the far level takes only "_far"
            // roots, and the whole model leaves out both.
            if (node == kWholeFar ? !name.ends_with(kFarSuffix) : isOtherLevel(name)) continue;
            auto sub = d.subtree(r);
            nodes.insert(nodes.end(), sub.begin(), sub.end());
        }
    } else {
        nodes = d.subtree(node);
        Mat4 m = d.modelMatrix(node);
        // Undoes the node's model pose, then puts back all but its translation. For an unrotated,
        // unscaled node at (10, 0, 0), a vertex at (11, 0, 0) in model space lands at (1, 0, 0).
        base = multiply(withoutTranslation(m), inverse(m));
    }
    Bounds all;
    for (int n : nodes) {
        const ModelNode& mn = d.nodes[static_cast<std::size_t>(n)];
        if (mn.mesh < 0) continue;
        Mat4 relative = multiply(base, d.modelMatrix(n));
        const auto& prims = d.meshes[static_cast<std::size_t>(mn.mesh)].primitives;
        for (std::size_t p = 0; p < prims.size(); ++p) {
            // A skinned mesh's joints place its vertices in the model's space; its own
            // node's pose does not apply.
            const int skin = mn.skin >= 0 && !prims[p].joints0.empty() ? mn.skin : -1;
            const Mat4& placed = skin >= 0 ? base : relative;
            Bounds b;
            for (const Vec3& v : prims[p].positions) b.add(transformPoint(placed, v));
            // A primitive without positions yields no part and must not touch the bounds.
            if (b.empty()) continue;
            all.add(b.min);
            all.add(b.max);
            s.parts.push_back({&u.meshes[static_cast<std::size_t>(mn.mesh)][p], placed, b.centre(), b.radius(), skin});
            s.hasPaint = s.hasPaint || s.parts.back().primitive->paint;
        }
    }
    // A node that draws nothing gets a zero centre and size, yet found stays true, which tells it
    // apart from an unknown name.
    s.centre = all.empty() ? Vec3{} : all.centre();
    s.radius = all.radius();
    s.halfSize = all.empty() ? Vec3{} : (all.max - all.min) * 0.5f;
    return s;
}

const GlModels::Selection& GlModels::select(const std::shared_ptr<const ModelData>& model, const std::string& node) {
    const Uploaded& u = upload(model);
    auto it = u.selections.find(node);
    // An unknown name gives the one shared selection with found false; no entry is added for it.
    return it != u.selections.end() ? it->second : unknownNode_;
}

// Each model is handed back once. upload returns early for a model it already has, so the freed
// arrays are not read again here.
void GlModels::releaseUploadedArrays(ModelLibrary& library) {
    for (const auto& model : notReleased_) library.releaseArrays(*model);
    notReleased_.clear();
}

}  // namespace hw
