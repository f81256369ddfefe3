#pragma once
// Draws a frame of the scene (desktop only). Headless runs have none.
namespace hw {

class Runtime;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void render(Runtime& runtime) = 0;
};

}  // namespace hw
