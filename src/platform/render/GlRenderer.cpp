#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/ClosedSurface.h"
#include "platform/render/GlDrawLists.h"
#include "platform/render/GlMenuOverlay.h"
#include "platform/render/GlModels.h"
#include "platform/render/GlOverlay.h"
#include "platform/render/GlShadowMap.h"
#include "platform/render/GlSky.h"
#include "platform/render/GlTarget.h"
#include "platform/render/GlTextures.h"
#include "platform/render/GlUiImages.h"
#include "platform/render/GlWorldShader.h"
#include "platform/render/LightSettings.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/PartBatches.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/SceneView.h"
#include "platform/render/SkinnedPose.h"
#include "platform/render/SkyLook.h"
#include "platform/render/SunShadow.h"
#include "platform/render/ViewCulling.h"

namespace hw {

namespace {

// The fonts the UI prefers, largest first; ImGui's built-in font when none is there.
const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};
constexpr float kFontPixels = 40;

// Text is rasterised for the UI's current scale (in steps, so a drag of the window's
// edge does not rebuild it every frame): labels stay crisp in a large window.
float fontPixelsFor(float uiScale) { return std::clamp(8 * std::round(48 * uiScale / 8), 24.0f, 128.0f); }

/// (Re)builds the font atlas at `pixels` (the GL texture is the caller's to renew).
void loadFont(ImFont*& font, float& fontPixels, float pixels) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    font = nullptr;
    for (const char* file : kFontFiles) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        font = io.Fonts->AddFontFromFileTTF(file, pixels);
        if (font) break;
    }
    if (!font) {
        ImFontConfig config;
        config.SizePixels = pixels;
        font = io.Fonts->AddFontDefault(&config);
    }
    fontPixels = pixels;
}

/// Upper-left 3x3 of the inverse transpose: normals stay perpendicular under any scale.
std::array<float, 9> normalMatrix(const Mat4& m) {
    float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
    float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    float det = a * A + b * B + c * C;
    if (std::fabs(det) < 1e-20f) return {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float k = 1 / det;
    // inverse = adjugate / det (adjugate = cofactors transposed), so the inverse
    // transpose is the cofactor matrix / det; here column by column.
    return {A * k, D * k, G * k, B * k, E * k, H * k, C * k, F * k, I * k};
}

/// OpenGL's rows run bottom up; files and callers want the top row first. Frames are
/// opaque: blending may have left alpha below 1 in the target.
void flipRowsOpaque(std::vector<unsigned char>& rgba, int w, int h) {
    std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * row));
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

/// Metres one tile of a surface's image covers.
float tileMetres(SurfaceLook s) {
    switch (s) {
        case SurfaceLook::Grass: return 7;
        case SurfaceLook::Facade: return 4;
        default: return 5;
    }
}

/// A model node drawn smaller than this on screen (pixels across, scaled by the
/// quality's level-of-detail factor as round meshes are) is drawn in its far level of
/// detail where the model has one.
constexpr float kFarPixels = 100;

/// On low quality, parts of a far level of detail under this radius on screen (pixels)
/// are left out: a few pixels of wheel under a distant body.
constexpr float kLowFarSmallestRadius = 2.5f;

/// Matte model parts whose bounding radius is at most this share of the fog's ramp (from
/// where it begins to where it hides all) take their fog per vertex: across a triangle of
/// such a part the fog's amount bends by under 1 % from a straight blend, while a long
/// hedge or a big building keeps it per pixel.
constexpr float kVertexFogShare = 0.05f;

/// Model parts smaller than this (bounding radius, metres) cast no shadow in the sun's map.
constexpr float kSmallestCaster = 0.3f;

/// Flat ground surfaces receive the sun's shadow but cast none worth drawing.
bool isGround(SurfaceLook s) {
    return s == SurfaceLook::Grass || s == SurfaceLook::Asphalt || s == SurfaceLook::Road || s == SurfaceLook::Dirt ||
           s == SurfaceLook::Shadow;
}

/// Of the upper-left 3x3: negative when the matrix mirrors.
float determinant3(const Mat4& m) {
    return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) + m[8] * (m[1] * m[6] - m[5] * m[2]);
}

Vec3 axisLengths(const Mat4& m) {
    return {std::hypot(m[0], m[1], m[2]), std::hypot(m[4], m[5], m[6]), std::hypot(m[8], m[9], m[10])};
}

struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
};

GlMesh upload(const MeshData& data) {
    GlMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    m.count = static_cast<GLsizei>(data.indices.size());
    glBindVertexArray(0);
    return m;
}

}  // namespace

struct GlRenderer::Gl {
    using Mesh = GlMesh;
    GlWorldShader world;
    GlSky sky;
    GlTarget target;
    GlTextures textures;
    GlUiImages uiImages;
    GlShadowMap shadow;
    GlModels models;
    GlDrawLists drawLists;  ///< ImGui's draw lists onto the frame
    // Per mesh kind, per level of detail (box and plane have only the first).
    std::array<std::array<Mesh, kLodSegments.size()>, kMeshKindCount> meshes{};
    RenderQuality quality = renderQuality(1);
    bool qualityFixed = false;
    const Scene* qualityScene = nullptr;
    int framesSinceQualityRead = 0;
    std::vector<MeshDraw> draws;
    SceneDraws drawn;  ///< the scene's draws, collected into the same room each frame
    /// One primitive of a model to draw this frame, at its world matrix.
    struct PartDraw {
        const GlModels::Primitive* primitive;
        Mat4 model;
        Color color;
        float radius;  ///< of its bounding sphere, metres
        Vec3 centre;   ///< of its bounding sphere, in the world
        int palette = -1;  ///< skinned: its joint matrices in `palettes`
        float eyeDistance = 0;  ///< of its object's model: see-through parts are drawn far to near by it
    };
    std::vector<PartDraw> parts;
    std::vector<std::vector<Mat4>> palettes;  ///< this frame's, one per skinned model drawn
    std::set<std::string> unknownNodes;  ///< "model/node" (and "model#skinN") already logged
    std::vector<std::size_t> order;
    FrameStats stats;
    ImGuiContext* imgui = nullptr;
    ImFont* font = nullptr;
    float fontPixels = 0;  ///< the size the font atlas was rasterised at
    bool sdlBackend = false;
    SDL_Cursor* arrow = nullptr;  ///< the window's pointer, set once (see init)

    const Mesh& mesh(MeshKind kind, int lod) const {
        const auto& levels = meshes[static_cast<std::size_t>(kind)];
        return isRound(kind) ? levels[static_cast<std::size_t>(lod)] : levels[0];
    }
};


GlRenderer::GlRenderer(DesktopWindow& window) : window_(window), gl_(std::make_unique<Gl>()) {}

GlRenderer::~GlRenderer() {
    Gl& g = *gl_;
    if (g.imgui) {
        ImGui::SetCurrentContext(g.imgui);
        if (g.sdlBackend) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(g.imgui);
    }
    if (g.arrow) SDL_FreeCursor(g.arrow);
    for (auto& levels : g.meshes)
        for (auto& m : levels) {
            if (m.vao) glDeleteVertexArrays(1, &m.vao);
            if (m.vbo) glDeleteBuffers(1, &m.vbo);
            if (m.ibo) glDeleteBuffers(1, &m.ibo);
        }
}

bool GlRenderer::init() {
    Gl& g = *gl_;
    g.sky.init();
    g.textures.init();
    for (int k = 0; k < kMeshKindCount; ++k) {
        auto kind = static_cast<MeshKind>(k);
        auto& levels = g.meshes[static_cast<std::size_t>(k)];
        for (std::size_t lod = 0; lod < (isRound(kind) ? levels.size() : 1); ++lod)
            levels[lod] = upload(makePrimitive(kind, kLodSegments[lod]));
    }

    IMGUI_CHECKVERSION();
    g.imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(g.imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the player's files
    io.LogFilename = nullptr;
    loadFont(g.font, g.fontPixels, kFontPixels);
    g.sdlBackend = ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window_.sdlWindow()),
                                                window_.glContext());
    if (!g.sdlBackend) {
        error_ = "the UI input backend did not start";
        return false;
    }
    // The UI never asks for another pointer shape: the arrow is set once here, and the
    // backend is told not to set it again each frame (on X11 that is a round of requests
    // and a flush to the display server every frame).
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    if ((g.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW))) SDL_SetCursor(g.arrow);
    if (!g.drawLists.init(error_)) return false;
    g.drawLists.uploadFontAtlas();
    return true;
}

void GlRenderer::setQuality(const RenderQuality& quality) {
    gl_->quality = quality;
    gl_->qualityFixed = true;
}

const RenderQuality& GlRenderer::quality() const { return gl_->quality; }

const GlRenderer::FrameStats& GlRenderer::lastFrameStats() const { return gl_->stats; }

void GlRenderer::followStoredQuality(Runtime& runtime) {
    Gl& g = *gl_;
    if (g.qualityFixed) return;
    // Read again when a scene is shown and once a second, so a choice made on a
    // settings page shows without a restart (one small read a second costs nothing).
    if (g.qualityScene == &runtime.scene() && ++g.framesSinceQualityRead < 60) return;
    g.qualityScene = &runtime.scene();
    g.framesSinceQualityRead = 0;
    g.quality = storedRenderQuality(runtime.prefs());
}

void GlRenderer::render(Runtime& runtime) {
    int w = window_.width(), h = window_.height();
    if (w <= 0 || h <= 0) return;  // minimised
    followStoredQuality(runtime);
    Gl& g = *gl_;
    const Camera* camera = activeCamera(runtime.scene());
    // Multisampling needs the off-screen target; without it the world goes straight
    // into the window (the copy would cost a software renderer several ms).
    if (g.quality.msaaSamples > 1 && g.target.bind(w, h, g.quality.msaaSamples)) {
        drawWorld(runtime, camera, w, h, g.target.framebuffer());
        g.target.resolveTo(0);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        drawWorld(runtime, camera, w, h, 0);
    }
    drawOverlay(runtime, w, h);
}

void GlRenderer::drawWorld(Runtime& runtime, const Camera* camera, int w, int h, unsigned framebuffer) {
    Gl& g = *gl_;
    g.stats = {};
    const Scene& scene = runtime.scene();
    const LightSettings* light = lightSettings(scene);
    LightSettings defaults;
    const RenderQuality& q = g.quality;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, w, h);
    Color clear = camera ? camera->clearColor : (light ? *light : defaults).skyColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;

    Mat4 viewProjection = multiply(projectionMatrix(*camera, static_cast<float>(w) / static_cast<float>(h)),
                                   viewMatrix(*camera));
    const SkyLook sky = skyLook(light);
    const Vec3 eye = camera->object().position();

    // What is in view, and how finely round meshes need drawing.
    collectDraws(scene, g.drawn);
    std::swap(g.draws, g.drawn.meshes);
    Frustum frustum(viewProjection);
    frustum.limitRange(eye, std::min(sky.fogEnd, camera->farClip));  // past the fog's end: the horizon's colour
    collectModelParts(runtime, g.drawn.models, frustum, eye, camera->fieldOfView, h);
    g.models.releaseUploadedArrays(runtime.models());  // on the GPU now: the CPU copies go
    g.order.clear();
    std::vector<int> lods(g.draws.size(), 0);
    for (std::size_t i = 0; i < g.draws.size(); ++i) {
        const MeshDraw& d = g.draws[i];
        if (!frustum.intersects(d.centre, d.radius)) {
            ++g.stats.culled;
            continue;
        }
        if (isRound(d.kind))
            lods[i] = lodLevel(d.radius, distance(d.centre, eye), camera->fieldOfView, h, q.lodScale);
        g.order.push_back(i);
    }

    // The sun's shadow map, around the part of the world in front of the eye.
    Mat4 sunMatrix = identityMatrix();
    bool shadowOn = false;
    if (q.shadowMap) {
        Vec3 ahead = camera->object().rotation().rotate({0, 0, 1});
        Vec3 focus = eye + Vec3{ahead.x, 0, ahead.z} * 30.0f;
        sunMatrix = sunViewProjection(sky.toSun, focus);
        std::string error;
        const bool began = g.shadow.begin(q.shadowMapSize, sunMatrix, error);
        if (!error.empty()) runtime.log().line("renderer: shadow map: " + error);
        if (began) {
            Frustum sunView(sunMatrix);
            for (const Gl::PartDraw& p : g.parts) {
                // Lamps, mirrors and hubs cast shadows no one sees: only the big pieces.
                // Nor parts outside the sun's box: they cast nothing onto the map.
                if (p.color.a < 0.999f || p.radius < kSmallestCaster || !sunView.intersects(p.centre, p.radius))
                    continue;
                if (p.palette >= 0)
                    g.shadow.drawSkinned(p.primitive->vao, p.primitive->count, p.model,
                                         g.palettes[static_cast<std::size_t>(p.palette)]);
                else
                    g.shadow.draw(p.primitive->vao, p.primitive->count, p.model);
                ++g.stats.shadowCasters;
            }
            for (std::size_t i = 0; i < g.draws.size(); ++i) {
                const MeshDraw& d = g.draws[i];
                if (isGround(d.surface) || d.color.a < 0.999f || !sunView.intersects(d.centre, d.radius)) continue;
                const Gl::Mesh& m = g.mesh(d.kind, std::min(lods[i] + 1, 2));
                g.shadow.draw(m.vao, m.count, d.model);
                ++g.stats.shadowCasters;
            }
            g.shadow.end();
            shadowOn = true;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, w, h);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // scaled (even mirrored) primitives stay closed and visible
    // The world is left-handed, so outward faces reach the screen clockwise: call those
    // front faces (the vertex shader turns normals towards the eye, so both sides light).
    glFrontFace(GL_CW);
    glDisable(GL_SCISSOR_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowOn ? g.shadow.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    g.textures.setFiltering(q.anisotropic, q.level > 0);

    auto v3 = [](GLint at, const Vec3& v) { glUniform3f(at, v.x, v.y, v.z); };
    // Model materials have a highlight above low quality (a per-pixel highlight is dear
    // on a software renderer).
    const bool glossy = q.level > 0;
    // A plain mesh is drawn by the untextured model program (with no smoothness and no
    // light of its own it looks as a plain surface does): one program fewer to keep.
    auto surfaceCode = [&](const MeshDraw& d) {
        if (d.surface != SurfaceLook::Plain) return static_cast<int>(d.surface);
        if (d.kind == MeshKind::Wheel) return kTyreSurfaceCode;
        return glossy ? kModelSurfaceCode : kMatteModelSurfaceCode;
    };
    const GlWorldShader::Variant* ws = nullptr;  // the bound program; null: bind again at the next draw
    int current = -1;
    float lift = 0;
    // Switches program when the surface changes (surfaces sharing one keep it) and gives
    // it the frame's uniforms. Codes from kSurfaceCodes on are the skinned programs of the
    // same surfaces.
    auto use = [&](int code) {
        if (code == current && ws) return true;
        current = code;
        std::string error;
        const bool skinned = code >= kSurfaceCodes;
        const GlWorldShader::Variant* next = g.world.variant(code % kSurfaceCodes, shadowOn, error, skinned);
        if (!next && shadowOn) next = g.world.variant(code % kSurfaceCodes, false, error, skinned);
        // A program that cannot be made is said once (it is not tried again); its
        // surface is left out of the picture.
        if (!error.empty()) runtime.log().line("renderer: surface " + std::to_string(code) + ": " + error);
        if (next == ws) return ws != nullptr;
        ws = next;
        if (!ws) return false;
        glUseProgram(ws->program);
        ++g.stats.programChanges;
        glUniformMatrix4fv(ws->uViewProjection, 1, GL_FALSE, viewProjection.data());
        glUniformMatrix4fv(ws->uSunMatrix, 1, GL_FALSE, sunMatrix.data());
        v3(ws->uEye, eye);
        v3(ws->uToSun, sky.toSun);
        v3(ws->uSun, sky.sun);
        v3(ws->uSkyAmbient, sky.skyAmbient);
        v3(ws->uGroundAmbient, sky.groundAmbient);
        v3(ws->uFogColor, sky.horizon);
        glUniform1f(ws->uFogStart, sky.fogStart);
        glUniform1f(ws->uFogEnd, std::min(sky.fogEnd, camera->farClip));
        glUniform1i(ws->uImage, 0);
        glUniform1i(ws->uShadowMap, 1);
        glUniform1f(ws->uShadowTexel, shadowOn ? 1.0f / static_cast<float>(g.shadow.size()) : 0.0f);
        glUniform1f(ws->uLift, lift);
        return true;
    };

    GLuint boundImage = 0;
    int roadPieces = 0;
    auto drawOne = [&](std::size_t i) {
        const MeshDraw& d = g.draws[i];
        if (!use(surfaceCode(d))) return;
        const Gl::Mesh& m = g.mesh(d.kind, lods[i]);
        auto normal = normalMatrix(d.model);
        glUniformMatrix4fv(ws->uModel, 1, GL_FALSE, d.model.data());
        glUniformMatrix3fv(ws->uNormalMatrix, 1, GL_FALSE, normal.data());
        glUniform4f(ws->uColor, d.color.r, d.color.g, d.color.b, d.color.a);
        glUniform1f(ws->uUnlit, d.unlit ? 1.0f : 0.0f);
        glUniform1f(ws->uGloss, 0.0f);
        glUniform3f(ws->uEmissive, 0.0f, 0.0f, 0.0f);
        v3(ws->uScale, axisLengths(d.model));
        if (auto image = imageOf(d.surface)) {
            GLuint t = g.textures.texture(*image);
            if (t != boundImage) glBindTexture(GL_TEXTURE_2D, boundImage = t);
            glUniform1f(ws->uTile, tileMetres(d.surface));
        }
        // Pieces of road laid over each other: the later one lies on top, steadily.
        bool road = d.surface == SurfaceLook::Road || d.surface == SurfaceLook::Asphalt;
        if (road) {
            roadPieces = std::min(roadPieces + 1, 32);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-0.25f * static_cast<float>(roadPieces), -4.0f * static_cast<float>(roadPieces));
        }
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
        if (road) glDisable(GL_POLYGON_OFFSET_FILL);
        ++g.stats.draws;
        g.stats.triangles += m.count / 3;
    };

    const float vertexFogRadius = kVertexFogShare * (std::min(sky.fogEnd, camera->farClip) - sky.fogStart);
    auto partSurface = [&](const Gl::PartDraw& p) {
        const bool vertexFog = p.radius <= vertexFogRadius;
        const int surface = p.primitive->texture
                                ? (glossy ? kTexturedModelSurfaceCode
                                          : vertexFog ? kMatteTexturedModelVertexFogSurfaceCode : kMatteTexturedModelSurfaceCode)
                                : (glossy ? kModelSurfaceCode
                                          : vertexFog ? kMatteModelVertexFogSurfaceCode : kMatteModelSurfaceCode);
        return p.palette >= 0 ? surface + kSurfaceCodes : surface;
    };
    // A model's primitive in its material: colour (and texture) times the tint,
    // smoothness from its roughness, its own light. `n` parts of one primitive and
    // colour (none skinned) go in one instanced draw, each at its own matrix.
    std::array<float, 16 * kMaxInstances> instanceModels{};
    std::array<float, 9 * kMaxInstances> instanceNormals{};
    auto drawParts = [&](const Gl::PartDraw* const* run, int n, int frontFace) {
        const Gl::PartDraw& p = *run[0];
        const GlModels::Primitive& prim = *p.primitive;
        if (!use(partSurface(p))) return;
        if (p.palette >= 0) {
            const std::vector<Mat4>& joints = g.palettes[static_cast<std::size_t>(p.palette)];
            glUniformMatrix4fv(ws->uJoints, static_cast<GLsizei>(joints.size()), GL_FALSE, joints.front().data());
        }
        for (int k = 0; k < n; ++k) {
            const Mat4& model = run[k]->model;
            std::copy(model.begin(), model.end(), instanceModels.begin() + 16 * k);
            const auto normal = normalMatrix(model);
            std::copy(normal.begin(), normal.end(), instanceNormals.begin() + 9 * k);
        }
        glUniformMatrix4fv(ws->uModel, n, GL_FALSE, instanceModels.data());
        glUniformMatrix3fv(ws->uNormalMatrix, n, GL_FALSE, instanceNormals.data());
        glUniform4f(ws->uColor, p.color.r, p.color.g, p.color.b, p.color.a);
        glUniform1f(ws->uUnlit, 0.0f);
        const ModelMaterial* m = prim.material;
        Vec3 emissive = m ? m->emissive : Vec3{};
        v3(ws->uEmissive, emissive);
        glUniform1f(ws->uGloss, m ? std::clamp(1.0f - m->roughness, 0.0f, 1.0f) : 0.0f);
        if (prim.texture && prim.texture != boundImage) glBindTexture(GL_TEXTURE_2D, boundImage = prim.texture);
        // Culling is set per draw: the runs of one look share their winding.
        if (frontFace != 0) {
            glEnable(GL_CULL_FACE);
            glFrontFace(frontFace > 0 ? GL_CW : GL_CCW);
        } else {
            glDisable(GL_CULL_FACE);
        }
        glBindVertexArray(prim.vao);
        if (n == 1)
            glDrawElements(GL_TRIANGLES, prim.count, GL_UNSIGNED_INT, nullptr);
        else
            glDrawElementsInstanced(GL_TRIANGLES, prim.count, GL_UNSIGNED_INT, nullptr, n);
        ++g.stats.draws;
        g.stats.parts += n;
        g.stats.triangles += static_cast<long>(prim.count / 3) * n;
    };
    auto drawPart = [&](const Gl::PartDraw& p) {
        const Gl::PartDraw* one = &p;
        drawParts(&one, 1, 0);
    };

    // Opaque first, grouped by surface so each program is bound once (scene order kept
    // within a surface: later road pieces lie on earlier ones), then ground decals
    // (contact shadows) over them, then translucent pieces in scene order.
    std::vector<std::size_t> opaque;
    for (std::size_t i : g.order)
        if (g.draws[i].color.a >= 0.999f && g.draws[i].surface != SurfaceLook::Shadow) opaque.push_back(i);
    // Objects first, then roads, then the grass and dirt they stand on: the depth test
    // then skips the hidden ground before it is shaded.
    auto rank = [&](std::size_t i) {
        SurfaceLook s = g.draws[i].surface;
        int layer = s == SurfaceLook::Grass || s == SurfaceLook::Dirt ? 2 : (s == SurfaceLook::Road || s == SurfaceLook::Asphalt ? 1 : 0);
        return layer * 16 + surfaceCode(g.draws[i]);
    };
    std::stable_sort(opaque.begin(), opaque.end(), [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    glDisable(GL_BLEND);
    // Models are objects: drawn first (road markings apart, below), each mesh with all its
    // placements in one colour in one draw, grouped by program and texture.
    // The back faces of a closed part are hidden behind its front faces (see ClosedSurface.h).
    const float nearClip = std::max(camera->nearClip, 1e-4f);
    auto frontFaceOf = [&](const Gl::PartDraw& p) {
        if (p.palette >= 0) return 0;  // a skeleton may bend or mirror it
        return cullWinding(p.primitive->closedSide, determinant3(p.model), distance(p.centre, eye), p.radius, nearClip);
    };
    std::vector<const Gl::PartDraw*> solid;
    std::vector<PartKey> keys;
    for (const Gl::PartDraw& p : g.parts)
        if (p.color.a >= 0.999f && !p.primitive->ground) {
            solid.push_back(&p);
            keys.push_back({p.primitive, p.color, partSurface(p), p.primitive->texture, p.palette >= 0, frontFaceOf(p)});
        }
    const PartBatches batches = batchParts(keys, kMaxInstances);
    std::vector<const Gl::PartDraw*> run;
    for (const PartBatches::Run& r : batches.runs) {
        run.clear();
        for (int k = 0; k < r.count; ++k) run.push_back(solid[batches.order[r.first + static_cast<std::size_t>(k)]]);
        drawParts(run.data(), r.count, keys[batches.order[r.first]].frontFace);
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    for (std::size_t i : opaque) drawOne(i);
    // The opaque world goes to the rasteriser now: a software renderer's threads draw it
    // while this thread submits the rest and lays out the UI, instead of all of it
    // waiting for the swap.
    glFlush();
    // Markings laid on the road (a finish line) after it, offset as one more road piece:
    // a road piece's offset grows with its place in the frame and, seen low, would
    // otherwise lift the road over paint a few centimetres above it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-0.25f * static_cast<float>(roadPieces + 1), -4.0f * static_cast<float>(roadPieces + 1));
    for (const Gl::PartDraw& p : g.parts)
        if (p.color.a >= 0.999f && p.primitive->ground) drawPart(p);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The sky after the opaque world, behind it: only pixels nothing covered are shaded.
    if (camera->sky) {
        std::string error;
        g.sky.draw(inverse(viewProjection), sky, q.level > 0, error);
        if (!error.empty()) runtime.log().line("renderer: sky: " + error);
        ws = nullptr;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    lift = 0.25f;
    ws = nullptr;
    for (std::size_t i : g.order)
        if (g.draws[i].surface == SurfaceLook::Shadow) drawOne(i);
    glDepthMask(GL_TRUE);
    lift = 0;
    ws = nullptr;
    for (std::size_t i : g.order)
        if (g.draws[i].color.a < 0.999f && g.draws[i].surface != SurfaceLook::Shadow) drawOne(i);
    // See-through model parts (glass) last, far to near by object, without writing depth:
    // whatever is behind a window (a seated passenger, the far side's panes) shows through.
    std::vector<std::size_t> seeThrough;
    for (std::size_t i = 0; i < g.parts.size(); ++i)
        if (g.parts[i].color.a < 0.999f) seeThrough.push_back(i);
    std::stable_sort(seeThrough.begin(), seeThrough.end(), [&](std::size_t a, std::size_t b) {
        return g.parts[a].eyeDistance > g.parts[b].eyeDistance;
    });
    glDepthMask(GL_FALSE);
    for (std::size_t i : seeThrough) drawPart(g.parts[i]);
    glDepthMask(GL_TRUE);

    glBindVertexArray(0);
    g.textures.endWorldFiltering();  // the UI's pictures have no mipmaps
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
    glFrontFace(GL_CCW);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderer::collectModelParts(Runtime& runtime, const std::vector<ModelDraw>& draws, const Frustum& frustum,
                                   const Vec3& eye, float fieldOfView, int h) {
    Gl& g = *gl_;
    g.parts.clear();
    g.palettes.clear();
    // Pixels a metre covers at a metre's distance: parts that would be about a pixel
    // across are left out (small details of distant models; sooner on low quality).
    const float pixelsPerRadian = static_cast<float>(h) / (2 * std::tan(fieldOfView * 3.14159265f / 360));
    const float smallestRadius = 0.75f / std::max(g.quality.lodScale, 0.1f);
    for (const ModelDraw& d : draws) {
        auto model = runtime.models().find(d.model, runtime.log());
        if (!model) continue;
        const GlModels::Selection* chosen = &g.models.select(model, d.node);
        if (!chosen->found) {
            if (g.unknownNodes.insert(d.model + "/" + d.node).second)
                runtime.log().line("renderer: model '" + d.model + "' has no node '" + d.node + "'; nothing drawn");
            continue;
        }
        const GlModels::Selection& levels = *chosen;  // the node's, with its far and low levels
        // Low quality draws the node's own close-up level where the model has one.
        if (g.quality.level == 0 && levels.low) chosen = levels.low;
        Vec3 axes = axisLengths(d.world);
        float scale = std::max({axes.x, axes.y, axes.z});
        const Vec3 centre = transformPoint(d.world, chosen->centre);
        if (!frustum.intersects(centre, chosen->radius * scale)) {
            ++g.stats.culled;
            continue;
        }
        // Far away (under kFarPixels across on screen) the node's coarse level, if any. Its
        // size is its bounds under the object's own scale on each axis: a hedge scaled to
        // 90 x 0.8 x 0.6 m is 90 m across, not its unit bounds' sphere times 90.
        const Vec3 half = chosen->halfSize;
        const float across = 2 * length(Vec3{half.x * axes.x, half.y * axes.y, half.z * axes.z});
        float partSmallest = smallestRadius;
        if (across * pixelsPerRadian * g.quality.lodScale < kFarPixels * distance(centre, eye))
            if (levels.far) {
                chosen = levels.far;
                // On low, a far level's small parts (a distant car's wheels) go sooner.
                if (g.quality.level == 0) partSmallest = std::max(smallestRadius, kLowFarSmallestRadius);
            }
        const GlModels::Selection& sel = *chosen;
        // Skinned parts take the pose of the object's Animation: one palette per skin.
        std::vector<std::pair<int, int>> skinPalettes;  // (skin, index in g.palettes)
        std::optional<Pose> pose;
        auto paletteOf = [&](int skin) {
            for (auto [s, at] : skinPalettes)
                if (s == skin) return at;
            if (!pose) pose = animationPose(*model, d.object ? posingAnimation(*d.object) : nullptr);
            std::vector<Mat4> joints = jointPalette(*model, skin, *pose);
            int at = -1;
            if (joints.empty() || joints.size() > static_cast<std::size_t>(kMaxJoints)) {
                if (g.unknownNodes.insert(d.model + "#skin" + std::to_string(skin)).second)
                    runtime.log().line("renderer: model '" + d.model + "' has a skin of " + std::to_string(joints.size()) +
                                       " joints (at most " + std::to_string(kMaxJoints) + "); drawn unposed");
            } else {
                at = static_cast<int>(g.palettes.size());
                g.palettes.push_back(std::move(joints));
            }
            skinPalettes.emplace_back(skin, at);
            return at;
        };
        for (const GlModels::Part& part : sel.parts) {
            const Vec3 partCentre = transformPoint(d.world, part.centre);
            const float radius = part.radius * scale;
            // A skinned figure's parts are one small figure together: only the usual cut.
            const float smallest = part.skin >= 0 ? smallestRadius : partSmallest;
            if (radius * pixelsPerRadian < smallest * std::max(distance(partCentre, eye), 1e-3f)) continue;
            const ModelMaterial* m = part.primitive->material;
            Color c = m ? m->baseColor : Color{};
            if (part.primitive->paint || !sel.hasPaint) c = {c.r * d.tint.r, c.g * d.tint.g, c.b * d.tint.b, c.a * d.tint.a};
            g.parts.push_back({part.primitive, multiply(d.world, part.relative), c, radius, partCentre,
                               part.skin >= 0 ? paletteOf(part.skin) : -1, distance(centre, eye)});
        }
    }
}

void GlRenderer::drawOverlay(Runtime& runtime, int w, int h) {
    Gl& g = *gl_;
    ImGui::SetCurrentContext(g.imgui);
    // The target's own shape decides the canvas: a capture of another size lays out as a
    // window of that shape would.
    const CanvasSize canvas = canvasFor(w, h);
    const float scale = canvasScale(canvas, w);
    if (const float px = fontPixelsFor(scale); px != g.fontPixels) {
        loadFont(g.font, g.fontPixels, px);
        g.drawLists.uploadFontAtlas();
    }
    ImGui_ImplSDL2_NewFrame();
    // The target may be an off-screen one of any size, not the window.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
    g.uiImages.setFolder(runtime.scenes().assetsDir() / "images");
    paintUi(*ImGui::GetBackgroundDrawList(), g.font, runtime.scene(), canvas, scale, [&](const std::string& name) {
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(g.uiImages.texture(name, runtime.log())));
    });
    paintAds(*ImGui::GetForegroundDrawList(), g.font, runtime.ads(), canvas, scale);
    paintMenuOverlay(*ImGui::GetForegroundDrawList(), g.font, runtime, canvas, scale);
    if (runtime.saveNotice().visible())
        paintNotice(*ImGui::GetForegroundDrawList(), g.font, std::string(SaveNotice::kText).c_str(), canvas, scale);
    ImGui::Render();
    g.drawLists.draw(*ImGui::GetDrawData(), w, h);
    g.stats.overlayDraws = g.drawLists.lastDrawCalls();
}

bool GlRenderer::renderOffscreen(Runtime& runtime, const Camera* camera, int w, int h,
                                 bool withOverlay, std::vector<unsigned char>& rgba) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (w <= 0 || h <= 0 || w > maxSize || h > maxSize) return false;
    if (!camera) camera = activeCamera(runtime.scene());

    GLuint fbo = 0, colourBuffer = 0, depthBuffer = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colourBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        followStoredQuality(runtime);
        Gl& g = *gl_;
        if (g.quality.msaaSamples > 1 && g.target.bind(w, h, g.quality.msaaSamples)) {
            drawWorld(runtime, camera, w, h, g.target.framebuffer());
            g.target.resolveTo(fbo);
        } else {
            drawWorld(runtime, camera, w, h, fbo);
        }
        if (withOverlay) drawOverlay(runtime, w, h);
        glFinish();
        rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteRenderbuffers(1, &colourBuffer);
    glDeleteFramebuffers(1, &fbo);
    if (!complete) return false;
    flipRowsOpaque(rgba, w, h);
    return true;
}

bool GlRenderer::targetSize(int& width, int& height) const {
    width = window_.width();
    height = window_.height();
    return width > 0 && height > 0;
}

bool GlRenderer::readBackBuffer(int& w, int& h, std::vector<unsigned char>& rgba) {
    w = window_.width();
    h = window_.height();
    if (w <= 0 || h <= 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glFinish();
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    flipRowsOpaque(rgba, w, h);
    return true;
}

}  // namespace hw
