#pragma once
// Models on the GPU (backend-private): each model's primitives uploaded once, the first
// time it is drawn, with its images as mipmapped textures, and for each node asked for
// (a ModelRenderer's "node") the list of parts to draw and their bounds. Vertex layout of
// every primitive: location 0 position, 1 normal, 2 uv0 (zero when the file has none);
// skinned primitives also 3 joints (as floats) and 4 weights. A node "<name>_far" is
// <name>'s coarse level of detail, drawn instead of it far away.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/ModelData.h"

namespace hw {

class GlModels {
public:
    struct Primitive {
        GLuint vao = 0;
        GLsizei count = 0;  ///< indices
        const ModelMaterial* material = nullptr;  ///< null: plain white
        GLuint texture = 0;                       ///< 0: untextured
        bool paint = false;  ///< its material's name starts "Paint": the renderer's colour tints it
        int closedSide = 0;  ///< closedSurfaceSide of its triangles: non-zero, back faces may be culled
    };
    /// One primitive of a node, posed relative to the drawing object.
    struct Part {
        const Primitive* primitive = nullptr;
        Mat4 relative{};
        Vec3 centre;  ///< of its bounding sphere, in the object's space
        float radius = 0;
        /// The model's skin that places its vertices (then `relative` takes them from
        /// the model's space, not its node's), or -1.
        int skin = -1;
    };
    /// What a ModelRenderer of that model and node draws. `found` is false for a node
    /// the model does not have (nothing is drawn).
    struct Selection {
        bool found = false;
        /// Some part is paint: the tint goes to those only (else to every part).
        bool hasPaint = false;
        std::vector<Part> parts;
        Vec3 centre;
        float radius = 0;
    };

    GlModels() = default;
    ~GlModels();
    GlModels(const GlModels&) = delete;
    GlModels& operator=(const GlModels&) = delete;

    /// The parts of `node` (empty: the whole model, without its far levels), uploading
    /// the model on first use.
    const Selection& select(const std::shared_ptr<const ModelData>& model, const std::string& node);
    /// The far level of detail of `node` (the model's node "<node>_far"); null when the
    /// model has none.
    const Selection* selectFar(const std::shared_ptr<const ModelData>& model, const std::string& node);
    /// Bytes of vertex, index and texture data uploaded so far.
    std::size_t uploadedBytes() const { return bytes_; }

private:
    struct Uploaded {
        std::shared_ptr<const ModelData> data;  ///< kept: materials are read from it
        std::vector<std::vector<Primitive>> meshes;
        std::vector<GLuint> textures;
        std::vector<GLuint> buffers;
        std::map<std::string, Selection, std::less<>> selections;
    };
    Uploaded& upload(const std::shared_ptr<const ModelData>& model);

    std::map<const ModelData*, Uploaded> models_;
    std::size_t bytes_ = 0;
};

}  // namespace hw
