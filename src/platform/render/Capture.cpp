/*
 * Finds the run's renderer, logging when there is none, and passes both kinds of capture to its
 * renderOffscreen.
 */
#include "platform/render/Capture.h"

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"

namespace hw {

namespace {
RenderBackend* renderer(Runtime& runtime, const char* what) {
    RenderBackend* r = runtime.renderer();
    if (!r) runtime.log().line(std::string(what) + ": no renderer in this run (headless)");
    return r;
}
}  // namespace

bool captureCamera(Runtime& runtime, const Camera* camera, int w, int h, std::vector<unsigned char>& rgba) {
    // A null camera passes this test, since it stands for the active one. An inactive object
    // returns before the renderer is looked up, so that failure logs nothing.
    if (camera && !camera->object().activeInHierarchy()) return false;
    RenderBackend* r = renderer(runtime, "camera capture");
    return r && r->renderOffscreen(runtime, camera, w, h, false, rgba);
}

bool captureFrame(Runtime& runtime, int w, int h, std::vector<unsigned char>& rgba) {
    RenderBackend* r = renderer(runtime, "frame capture");
    return r && r->renderOffscreen(runtime, nullptr, w, h, true, rgba);
}

}  // namespace hw
