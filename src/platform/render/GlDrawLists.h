#pragma once
// Draws Dear ImGui's draw lists (the UI, the ads, the menu overlay) over the frame
// (backend-private, used by GlRenderer). A software rasteriser pays for every pixel the
// UI covers, so triangles are drawn in the cheapest way that gives the same picture:
// plain-coloured ones (the font atlas's white pixel) without a texture fetch, and the
// fully opaque ones among them with blending off. Triangles are regrouped into few
// draws only where no pixel's order of layers changes (see OverlayBatches).
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/render/OverlayBatches.h"

struct ImDrawData;

namespace hw {

class GlDrawLists {
public:
    GlDrawLists() = default;
    ~GlDrawLists();
    GlDrawLists(const GlDrawLists&) = delete;
    GlDrawLists& operator=(const GlDrawLists&) = delete;

    /// Makes the programs and buffers; false with `error` set when the context cannot.
    bool init(std::string& error);
    /// Uploads ImGui's current font atlas (again after it is rebuilt) and gives ImGui its id.
    void uploadFontAtlas();
    /// Draws `data` into the bound framebuffer of `width` x `height` pixels.
    void draw(const ImDrawData& data, int width, int height);

    /// Draw calls the last draw() made (for benchmarks and tests).
    int lastDrawCalls() const { return drawCalls_; }

private:
    struct Program {
        GLuint id = 0;
        GLint uScale = -1;
    };
    void useProgram(const Program& p, float sx, float sy);

    Program textured_, solid_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, font_ = 0;
    std::vector<OverlayTriangle> triangles_;
    std::vector<unsigned> indices_;
    OverlayBatcher batcher_;
    int drawCalls_ = 0;
};

}  // namespace hw
