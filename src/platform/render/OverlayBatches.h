#pragma once
// Groups the UI's triangles into few draws by how they are painted, without changing the
// picture: a triangle may move ahead of later ones only past triangles whose bounding
// boxes it does not touch, so every pixel still receives its layers in the order they
// were drawn. Plain data in, plain data out (the GL drawing is GlDrawLists').
#include <cstdint>
#include <vector>

namespace hw {

/// How a triangle of the UI is painted, cheapest last.
enum class OverlayPaint : std::uint8_t {
    Textured,  ///< a texture sample times the colour, blended (glyphs, pictures)
    Blended,   ///< its vertex colours alone, blended (translucent panels, soft edges)
    Opaque,    ///< its vertex colours alone, every one fully opaque: blending off
};

/// One triangle in draw order: its paint and its bounding box in pixels.
struct OverlayTriangle {
    OverlayPaint paint;
    float minX, minY, maxX, maxY;
};

/// A draw: triangles (indices into the planned list) that share a paint, in draw order.
struct OverlayBatch {
    OverlayPaint paint;
    std::vector<std::uint32_t> triangles;
};

class OverlayBatcher {
public:
    /// Plans the draws of `triangles` (one clip rectangle and texture): batches in the
    /// order to draw them. Each shape (consecutive triangles of one paint that touch)
    /// joins the latest batch of its paint when it touches nothing in the batches drawn
    /// after that one, else starts a new batch.
    const std::vector<OverlayBatch>& plan(const std::vector<OverlayTriangle>& triangles);

private:
    struct Box {
        float minX, minY, maxX, maxY;
    };
    /// What each batch covers: a box round each shape it holds.
    std::vector<std::vector<Box>> covers_;
    std::vector<OverlayBatch> batches_;
};

}  // namespace hw
