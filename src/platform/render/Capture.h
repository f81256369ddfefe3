#pragma once
// Off-screen pictures of the world, for the screenshot utility and tools. They need the
// desktop renderer; in a headless run (no renderer) they return false and log why.
#include <string>
#include <vector>

namespace hw {

class Camera;
class Runtime;

/// Renders `camera` (null: the active camera) into an off-screen target of w x h and
/// reads its pixels as RGBA8, top row first. False when there is no desktop renderer,
/// the size is not drawable, or the camera's object is inactive.
bool captureCamera(Runtime& runtime, const Camera* camera, int w, int h, std::vector<unsigned char>& rgba);

/// Like captureCamera with the active camera, plus the UI and the ads on top: what the
/// window would show at that size.
bool captureFrame(Runtime& runtime, int w, int h, std::vector<unsigned char>& rgba);

}  // namespace hw
