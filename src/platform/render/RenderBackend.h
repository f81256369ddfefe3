#pragma once
// Draws a frame of the scene (desktop only). Headless runs have none.
#include <vector>

namespace hw {

class Camera;
class Runtime;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void render(Runtime& runtime) = 0;
    /// The size in pixels of what a frame is drawn into (the window's drawable area).
    virtual bool targetSize(int& width, int& height) const = 0;
    /// Draws into an off-screen target of w x h and reads it back as RGBA8, top row
    /// first. `camera` null means the active camera; `withOverlay` adds the UI and the
    /// ads as a window frame would show them. False when it cannot be drawn.
    virtual bool renderOffscreen(Runtime& runtime, const Camera* camera, int w, int h, bool withOverlay,
                                 std::vector<unsigned char>& rgba) = 0;
};

}  // namespace hw
