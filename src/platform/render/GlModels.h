#pragma once
// Models on the GPU (backend-private): each model's primitives uploaded once, the first
// time it is drawn, with its images as mipmapped textures, and for the whole model and
// each of its nodes (a ModelRenderer's "node") the list of parts to draw and their
// bounds, all taken at upload: after that the CPU's vertex and pixel arrays can go
// (releaseUploadedArrays). Vertex layout of every primitive: location 0 position,
// 1 normal, 2 uv0 (zero when the file has none); skinned primitives also 3 joints (as
// floats) and 4 weights. A node "<name>_far" is <name>'s coarse level of detail, drawn
// instead of it far away; a node "<name>_low" is drawn instead of it close up on the low
// graphics quality.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/ModelData.h"

namespace hw {

class ModelLibrary;

class GlModels {
public:
    struct Primitive {
        GLuint vao = 0;
        GLsizei count = 0;  ///< indices
        const ModelMaterial* material = nullptr;  ///< null: plain white
        GLuint texture = 0;                       ///< 0: untextured
        bool paint = false;  ///< its material's name starts "Paint": the renderer's colour tints it
        /// Its material's name starts "Ground": markings laid on the road, drawn over it.
        bool ground = false;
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
        /// Half the size of its bounds along the model's axes (a long, thin node's real
        /// size once an object scales those axes unevenly).
        Vec3 halfSize;
        /// Its far level of detail (the model's node "<node>_far"; for the whole model,
        /// each root's far level together when every root has one), and its close-up
        /// level for the low quality (the node "<node>_low"): found once at upload, null
        /// when the model has none.
        const Selection* far = nullptr;
        const Selection* low = nullptr;
    };

    GlModels() = default;
    ~GlModels();
    GlModels(const GlModels&) = delete;
    GlModels& operator=(const GlModels&) = delete;

    /// The parts of `node` (empty: the whole model, without its far levels), uploading
    /// the model on first use.
    const Selection& select(const std::shared_ptr<const ModelData>& model, const std::string& node);
    /// Hands the models uploaded since the last call back to `library`, which frees
    /// their vertex, index and pixel arrays: drawing never reads them again.
    void releaseUploadedArrays(ModelLibrary& library);
    /// Bytes of vertex, index and texture data uploaded so far.
    std::size_t uploadedBytes() const { return bytes_; }

private:
    struct Uploaded {
        std::shared_ptr<const ModelData> data;  ///< kept: materials are read from it
        std::vector<std::vector<Primitive>> meshes;
        std::vector<GLuint> textures;
        std::vector<GLuint> buffers;
        std::map<std::string, Selection, std::less<>> selections;
        /// The whole model's far level: each root's "<root>_far" together, when all have one.
        bool hasWholeFar = false;
        Selection wholeFar;
    };
    /// makeSelection's node for the whole model's far level.
    static constexpr int kWholeFar = -2;
    Uploaded& upload(const std::shared_ptr<const ModelData>& model);
    /// The parts of node `node`'s subtree (-1: every root but the far and low levels;
    /// kWholeFar: the far roots).
    Selection makeSelection(const Uploaded& u, int node) const;

    std::map<const ModelData*, Uploaded> models_;
    std::vector<std::shared_ptr<const ModelData>> notReleased_;
    const Selection unknownNode_;  ///< `found` false
    std::size_t bytes_ = 0;
};

}  // namespace hw
