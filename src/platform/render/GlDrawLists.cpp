/*
 * Turns Dear ImGui's command lists into indexed GL draws. init has to succeed first, then
 * uploadFontAtlas, since draw recognises plain triangles by the atlas's texture id. For each list,
 * draw uploads the vertices, classes every triangle by how it can be painted, lets batcher_ group
 * them within a command and writes the indices in that new order. It then issues the batches,
 * changing program, blending, texture and scissor only where they differ from the previous one.
 * triangles_ and indices_ are scratch space whose memory is reused between frames.
 */
#include "platform/render/GlDrawLists.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/render/GlProgram.h"

namespace hw {

namespace {

// Positions are framebuffer pixels, y down; uScale maps them to clip space. Both programs
// share it (the plain one leaves the texture coordinate unused).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScale;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos * uScale + vec2(-1.0, 1.0), 0.0, 1.0);
}
)";
const char* kTexturedFragment = R"(#version 330 core
uniform sampler2D uImage;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uImage, vUv); }
)";
const char* kSolidFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Opaque triangles smaller than this (pixels) are drawn blended, which gives the same
// pixels: switching blending off for a thick line's one-pixel core would split the UI into
// many small draws, and each draw costs a software rasteriser more than it saves.
constexpr float kOpaqueMinArea = 200;

// Tests a single corner. Colour is interpolated across a triangle, so all three corners have to
// pass before blending can be left off.
bool opaque(const ImDrawVert& v) { return (v.col >> IM_COL32_A_SHIFT & 0xFF) == 0xFF; }

// Half the absolute cross product of two edges, so winding does not matter: half of a 20 x 20
// square gives 200, just enough for kOpaqueMinArea.
float area(const ImDrawVert& a, const ImDrawVert& b, const ImDrawVert& c) {
    return std::abs((b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y)) / 2;
}

}  // namespace

// The GL context must still be current if anything was made. The zero tests let an object whose
// init stopped halfway, or never ran, be destroyed too.
GlDrawLists::~GlDrawLists() {
    if (font_) glDeleteTextures(1, &font_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (solid_.id) glDeleteProgram(solid_.id);
    if (textured_.id) glDeleteProgram(textured_.id);
}

// Needs a current GL context. After a failure, whatever was already made stays in the members for
// the destructor to delete.
bool GlDrawLists::init(std::string& error) {
    textured_.id = linkProgram(kVertex, kTexturedFragment, error);
    if (!textured_.id) return false;
    solid_.id = linkProgram(kVertex, kSolidFragment, error);
    if (!solid_.id) return false;
    for (Program* p : {&textured_, &solid_}) p->uScale = glGetUniformLocation(p->id, "uScale");
    glUseProgram(textured_.id);
    glUniform1i(glGetUniformLocation(textured_.id, "uImage"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records this binding, so it has to be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the four colour bytes from 0 .. 255 to the 0 .. 1 the shader multiplies with.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "haulway";
    // Tells ImGui that VtxOffset is honoured, which lets 16-bit indices serve a list of more than
    // 65,536 vertices. draw keeps that promise by adding the offset to each index.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    return true;
}

void GlDrawLists::uploadFontAtlas() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // The atlas is coverage only: one byte a texel, read back as white with that alpha
    // (what the RGBA form holds, at a quarter of the size). Its CPU copy and the font
    // file it was made from are freed once uploaded; a rebuild of the font at another
    // size reads the file and makes both again.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
    // A rebuilt atlas reuses the texture name, so the id given to ImGui stays the same.
    if (!font_) glGenTextures(1, &font_);
    glBindTexture(GL_TEXTURE_2D, font_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLint whiteWithAlpha[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithAlpha);
    // Rows of one-byte texels are tightly packed. With the default alignment of 4, any width that
    // is not a multiple of 4 would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(font_)));
    // pixels points into the atlas's own memory, so this has to wait until glTexImage2D has copied
    // it.
    atlas.ClearTexData();
    atlas.ClearInputData();
}

void GlDrawLists::useProgram(const Program& p, float sx, float sy) {
    glUseProgram(p.id);
    glUniform2f(p.uScale, sx, sy);
}

void GlDrawLists::draw(const ImDrawData& data, int width, int height) {
    // Reset before the early return, so an empty frame reports no draws.
    drawCalls_ = 0;
    if (width <= 0 || height <= 0 || data.TotalVtxCount == 0) return;
    const ImTextureID fontId = ImGui::GetIO().Fonts->TexID;
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    // Spreads the pixels over clip space's two units, with y negated because GL's points up: at a
    // width of 800, x = 400 becomes 400 * 2 / 800 - 1 = 0, the middle.
    const float sx = 2.0f / static_cast<float>(width), sy = -2.0f / static_cast<float>(height);
    const ImVec2 origin = data.DisplayPos;

    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha gets its own factors so that coverage accumulates: 0.5 drawn over 0.5 leaves 0.5 + 0.5
    // * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);

    // These locals mirror the GL state across all lists, so a repeated value costs no call. Code
    // added to the loop that changes program, blending or texture must update them too.
    const Program* bound = nullptr;
    bool blending = false;
    glDisable(GL_BLEND);
    GLuint boundTexture = 0;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        // Each command's triangles, planned into batches, as 32-bit indices into the list.
        indices_.clear();
        // first and count are a range in indices_. cmd points into the list's own command buffer,
        // which stays put while the list is drawn, and supplies clip rectangle and texture.
        struct Draw {
            OverlayPaint paint;
            std::size_t first, count;
            const ImDrawCmd* cmd;
        };
        std::vector<Draw> draws;
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // The game adds no callbacks; a command clipped to nothing draws nothing.
            if (cmd.UserCallback || cmd.ElemCount == 0 || cmd.ClipRect.z <= cmd.ClipRect.x ||
                cmd.ClipRect.w <= cmd.ClipRect.y)
                continue;
            const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
            const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
            // The white pixel's coordinates mean white only in the atlas; in another texture the
            // same place is an ordinary texel.
            const bool font = cmd.TextureId == fontId;
            triangles_.clear();
            for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
                const ImDrawVert &a = vtx[idx[i]], &b = vtx[idx[i + 1]], &c = vtx[idx[i + 2]];
                OverlayPaint paint = OverlayPaint::Textured;
                auto isWhite = [&](const ImDrawVert& v) { return v.uv.x == white.x && v.uv.y == white.y; };
                // The font atlas's white pixel samples as exactly 1: colour alone is the same.
                if (font && isWhite(a) && isWhite(b) && isWhite(c))
                    paint = opaque(a) && opaque(b) && opaque(c) && area(a, b, c) >= kOpaqueMinArea ? OverlayPaint::Opaque
                                                                                                  : OverlayPaint::Blended;
                // Every triangle is pushed, even one with no area, because its position in
                // triangles_ is also used below to find its three indices.
                triangles_.push_back({paint, std::min({a.pos.x, b.pos.x, c.pos.x}), std::min({a.pos.y, b.pos.y, c.pos.y}),
                                      std::max({a.pos.x, b.pos.x, c.pos.x}), std::max({a.pos.y, b.pos.y, c.pos.y})});
            }
            // Planning one command at a time keeps a batch from mixing clip rectangles or
            // textures.
            for (const OverlayBatch& batch : batcher_.plan(triangles_)) {
                const std::size_t first = indices_.size();
                // Triangle 2 of the command takes its indices 6, 7 and 8. VtxOffset makes them
                // count from the list's first vertex, where the uploaded buffer starts.
                for (std::uint32_t t : batch.triangles)
                    for (unsigned k = 0; k < 3; ++k) indices_.push_back(cmd.VtxOffset + idx[3 * t + k]);
                draws.push_back({batch.paint, first, indices_.size() - first, &cmd});
            }
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(unsigned)),
                     indices_.data(), GL_STREAM_DRAW);
        const ImDrawCmd* clipped = nullptr;
        for (const Draw& d : draws) {
            const ImDrawCmd& cmd = *d.cmd;
            if (clipped != &cmd) {
                clipped = &cmd;
                const float x0 = std::max(cmd.ClipRect.x - origin.x, 0.0f), y0 = std::max(cmd.ClipRect.y - origin.y, 0.0f);
                const float x1 = std::min(cmd.ClipRect.z - origin.x, static_cast<float>(width));
                const float y1 = std::min(cmd.ClipRect.w - origin.y, static_cast<float>(height));
                // GL measures the scissor from the bottom, so the lower edge y1 gives its origin:
                // y1 = 100 in a height of 600 becomes 500. Sizes are held at 0 or more because GL
                // rejects negative ones.
                glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                          static_cast<GLsizei>(std::max(x1 - x0, 0.0f)), static_cast<GLsizei>(std::max(y1 - y0, 0.0f)));
            }
            // Opaque and Blended share the solid program and differ only in the blend switch.
            const Program& p = d.paint == OverlayPaint::Textured ? textured_ : solid_;
            if (bound != &p) useProgram(*(bound = &p), sx, sy);
            const bool blend = d.paint != OverlayPaint::Opaque;
            if (blend != blending) {
                if (blend) glEnable(GL_BLEND);
                else glDisable(GL_BLEND);
                blending = blend;
            }
            if (d.paint == OverlayPaint::Textured) {
                const auto t = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.TextureId));
                if (t != boundTexture) glBindTexture(GL_TEXTURE_2D, boundTexture = t);
            }
            // With an element buffer bound, the pointer argument is a byte offset: first = 300
            // with 4-byte indices is 1200.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(d.first * sizeof(unsigned)));
            ++drawCalls_;
        }
    }
    // Leave the state the world pass expects.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask as well, so leaving it off would stop a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace hw
