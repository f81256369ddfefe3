#pragma once
// The OpenGL 3.3 core renderer (backend-private: game code never includes this). Each
// frame it draws the world into an off-screen target (multisampled on the higher
// qualities): the sky, the sun's shadow map on high, the enabled MeshRenderers of
// active objects inside the view (round meshes coarser far away) lit by the sun and
// the sky with fog into the horizon, contact shadows, then translucent pieces. The
// target is resolved into the window, and the UI of every enabled Canvas and the
// advertising placeholders go on top with Dear ImGui's draw lists, drawn by GlDrawLists.
// It needs the window's GL context to be current for its whole life.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderQuality.h"

namespace hw {

class Camera;
class DesktopWindow;
class Frustum;
struct ModelDraw;
struct Vec3;
class Runtime;

class GlRenderer : public RenderBackend {
public:
    explicit GlRenderer(DesktopWindow& window);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Compiles shaders, uploads the meshes and starts ImGui; false (with error()) when
    /// the context cannot do it.
    bool init();
    const std::string& error() const { return error_; }

    /// A whole frame (world, UI, ads) into the window's back buffer.
    void render(Runtime& runtime) override;
    bool targetSize(int& width, int& height) const override;

    bool renderOffscreen(Runtime& runtime, const Camera* camera, int w, int h, bool withOverlay,
                         std::vector<unsigned char>& rgba) override;
    /// The last frame rendered into the back buffer (before it is swapped), RGBA8, top row first.
    bool readBackBuffer(int& w, int& h, std::vector<unsigned char>& rgba);

    /// Fixes the quality (tools, tests, benchmarks). Until called, the renderer follows
    /// the stored "graphicsQuality", read again when a new scene is shown and once a second.
    void setQuality(const RenderQuality& quality);
    const RenderQuality& quality() const;

    /// What the last world pass drew, and the draws the UI over it took.
    struct FrameStats {
        int draws = 0, culled = 0, shadowCasters = 0;
        int parts = 0;           ///< model parts drawn (several may share one instanced draw)
        int programChanges = 0;  ///< programs bound in the world pass
        long triangles = 0;
        int overlayDraws = 0;
    };
    const FrameStats& lastFrameStats() const;

private:
    struct Gl;
    void followStoredQuality(Runtime& runtime);
    void drawWorld(Runtime& runtime, const Camera* camera, int w, int h, unsigned framebuffer);
    void drawOverlay(Runtime& runtime, int w, int h);
    /// The primitives of the frame's models inside the view, each at its world matrix.
    void collectModelParts(Runtime& runtime, const std::vector<ModelDraw>& draws, const Frustum& frustum,
                           const Vec3& eye, float fieldOfView, int h);

    DesktopWindow& window_;
    std::unique_ptr<Gl> gl_;
    std::string error_;
};

}  // namespace hw
