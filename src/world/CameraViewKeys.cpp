/*
 * Works the ChangeCam on the same object purely through CameraChanging, at the start and on each
 * key press; without one it does nothing.
 */
#include "world/CameraViewKeys.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "world/ChangeCam.h"

namespace hw {

ChangeCam* CameraViewKeys::views() const { return object().get<ChangeCam>(); }

void CameraViewKeys::start() {
    ChangeCam* cams = views();
    const int view = runtime().playerSettings().cameraView;
    if (!cams || view < 1 || view > 3) return;
    // A setting of 2 steps main view, cam1, cam2, which counts on the main view being active at
    // the start.
    for (int i = 0; i < view; ++i) cams->CameraChanging();
}

void CameraViewKeys::update() {
    if (!runtime().actionDown(Action::CameraView)) return;
    if (ChangeCam* cams = views()) cams->CameraChanging();
}

HW_REGISTER(CameraViewKeys, "CameraViewKeys") {}

}  // namespace hw
