#pragma once
// Draws a frame of the scene (desktop only). Headless runs have none.
namespace hw {

class Runtime;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void render(Runtime& runtime) = 0;
    /// The size in pixels of what a frame is drawn into (the window's drawable area).
    virtual bool targetSize(int& width, int& height) const = 0;
};

}  // namespace hw
