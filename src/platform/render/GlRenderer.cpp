#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/GlMenuOverlay.h"
#include "platform/render/GlOverlay.h"
#include "platform/render/LightSettings.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/SceneView.h"

namespace hw {

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform float uUnlit;
out vec4 fragColor;
void main() {
    // Both sides lit alike: a plane seen from below is not black.
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = abs(dot(n, uToSun)) * 0.15 + max(dot(n, uToSun), 0.0) * 0.85;
    vec3 light = uAmbient + uSunColor * diffuse;
    fragColor = vec4(mix(uColor.rgb * light, uColor.rgb, uUnlit), uColor.a);
}
)";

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

GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(s, sizeof text, nullptr, text);
        error = std::string("shader did not compile: ") + text;
        glDeleteShader(s);
        return 0;
    }
    return s;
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

}  // namespace

struct GlRenderer::Gl {
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    GLuint program = 0;
    GLint uViewProjection = -1, uModel = -1, uNormalMatrix = -1, uColor = -1, uToSun = -1,
          uSunColor = -1, uAmbient = -1, uUnlit = -1;
    std::array<Mesh, 5> meshes{};
    ImGuiContext* imgui = nullptr;
    ImFont* font = nullptr;
    float fontPixels = 0;  ///< the size the font atlas was rasterised at
    bool sdlBackend = false, glBackend = false;
};

GlRenderer::GlRenderer(DesktopWindow& window) : window_(window), gl_(std::make_unique<Gl>()) {}

GlRenderer::~GlRenderer() {
    Gl& g = *gl_;
    if (g.imgui) {
        ImGui::SetCurrentContext(g.imgui);
        if (g.glBackend) ImGui_ImplOpenGL3_Shutdown();
        if (g.sdlBackend) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(g.imgui);
    }
    for (auto& m : g.meshes) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
    }
    if (g.program) glDeleteProgram(g.program);
}

bool GlRenderer::init() {
    Gl& g = *gl_;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error_);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, error_);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    g.program = glCreateProgram();
    glAttachShader(g.program, vs);
    glAttachShader(g.program, fs);
    glLinkProgram(g.program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(g.program, GL_LINK_STATUS, &linked);
    if (!linked) {
        error_ = "shader program did not link";
        return false;
    }
    g.uViewProjection = glGetUniformLocation(g.program, "uViewProjection");
    g.uModel = glGetUniformLocation(g.program, "uModel");
    g.uNormalMatrix = glGetUniformLocation(g.program, "uNormalMatrix");
    g.uColor = glGetUniformLocation(g.program, "uColor");
    g.uToSun = glGetUniformLocation(g.program, "uToSun");
    g.uSunColor = glGetUniformLocation(g.program, "uSunColor");
    g.uAmbient = glGetUniformLocation(g.program, "uAmbient");
    g.uUnlit = glGetUniformLocation(g.program, "uUnlit");

    for (MeshKind kind : {MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Capsule,
                          MeshKind::Plane}) {
        MeshData data = makePrimitive(kind);
        Gl::Mesh& m = g.meshes[static_cast<std::size_t>(kind)];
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
    }
    glBindVertexArray(0);

    IMGUI_CHECKVERSION();
    g.imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(g.imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the player's files
    io.LogFilename = nullptr;
    loadFont(g.font, g.fontPixels, kFontPixels);
    g.sdlBackend = ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window_.sdlWindow()),
                                                window_.glContext());
    g.glBackend = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!g.sdlBackend || !g.glBackend) {
        error_ = "the UI drawing backend did not start";
        return false;
    }
    return true;
}

void GlRenderer::render(Runtime& runtime) {
    int w = window_.width(), h = window_.height();
    if (w <= 0 || h <= 0) return;  // minimised
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawWorld(runtime, activeCamera(runtime.scene()), w, h);
    drawOverlay(runtime, w, h);
}

void GlRenderer::drawWorld(Runtime& runtime, const Camera* camera, int w, int h) {
    Gl& g = *gl_;
    const Scene& scene = runtime.scene();
    const LightSettings* lightFound = lightSettings(scene);
    LightSettings defaults;
    const LightSettings& light = lightFound ? *lightFound : defaults;

    glViewport(0, 0, w, h);
    Color clear = camera ? camera->clearColor : light.skyColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;

    Mat4 viewProjection = multiply(projectionMatrix(*camera, static_cast<float>(w) / static_cast<float>(h)),
                                   viewMatrix(*camera));
    Vec3 toSun = normalize(-light.sunDirection);
    if (length(toSun) == 0) toSun = {0, 1, 0};

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // scaled (even mirrored) primitives stay closed and visible
    // The world is left-handed, so outward faces reach the screen clockwise: call those
    // front faces (the fragment shader turns the normals of the others round).
    glFrontFace(GL_CW);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.program);
    glUniformMatrix4fv(g.uViewProjection, 1, GL_FALSE, viewProjection.data());
    glUniform3f(g.uToSun, toSun.x, toSun.y, toSun.z);
    glUniform3f(g.uSunColor, light.sunColor.r, light.sunColor.g, light.sunColor.b);
    float amb = std::clamp(light.ambient, 0.0f, 1.0f);
    glUniform3f(g.uAmbient, light.skyColor.r * amb, light.skyColor.g * amb, light.skyColor.b * amb);
    for (const MeshDraw& d : collectMeshDraws(scene)) {
        const Gl::Mesh& m = g.meshes[static_cast<std::size_t>(d.kind)];
        auto normal = normalMatrix(d.model);
        glUniformMatrix4fv(g.uModel, 1, GL_FALSE, d.model.data());
        glUniformMatrix3fv(g.uNormalMatrix, 1, GL_FALSE, normal.data());
        glUniform4f(g.uColor, d.color.r, d.color.g, d.color.b, d.color.a);
        glUniform1f(g.uUnlit, d.unlit ? 1.0f : 0.0f);
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glFrontFace(GL_CCW);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderer::drawOverlay(Runtime& runtime, int w, int h) {
    Gl& g = *gl_;
    ImGui::SetCurrentContext(g.imgui);
    // The target's own shape decides the canvas: a capture of another size lays out as a
    // window of that shape would.
    const CanvasSize canvas = canvasFor(w, h);
    const float scale = canvasScale(canvas, w);
    if (const float px = fontPixelsFor(scale); px != g.fontPixels) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        loadFont(g.font, g.fontPixels, px);
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The target may be an off-screen one of any size, not the window.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
    paintUi(*ImGui::GetBackgroundDrawList(), g.font, runtime.scene(), canvas, scale);
    paintAds(*ImGui::GetForegroundDrawList(), g.font, runtime.ads(), canvas, scale);
    paintMenuOverlay(*ImGui::GetForegroundDrawList(), g.font, runtime, canvas, scale);
    if (runtime.saveNotice().visible())
        paintNotice(*ImGui::GetForegroundDrawList(), g.font, std::string(SaveNotice::kText).c_str(), canvas, scale);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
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
        drawWorld(runtime, camera, w, h);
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
