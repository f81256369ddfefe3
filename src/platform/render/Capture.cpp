#include "platform/render/Capture.h"

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"

namespace hw {

namespace {
GlRenderer* glRenderer(Runtime& runtime, const char* what) {
    auto* gl = dynamic_cast<GlRenderer*>(runtime.renderer());
    if (!gl) runtime.log().line(std::string(what) + ": no renderer in this run (headless)");
    return gl;
}
}  // namespace

bool captureCamera(Runtime& runtime, const Camera* camera, int w, int h, std::vector<unsigned char>& rgba) {
    if (camera && !camera->object().activeInHierarchy()) return false;
    GlRenderer* gl = glRenderer(runtime, "camera capture");
    return gl && gl->renderOffscreen(runtime, camera, w, h, false, rgba);
}

bool captureFrame(Runtime& runtime, int w, int h, std::vector<unsigned char>& rgba) {
    GlRenderer* gl = glRenderer(runtime, "frame capture");
    return gl && gl->renderOffscreen(runtime, nullptr, w, h, true, rgba);
}

}  // namespace hw
