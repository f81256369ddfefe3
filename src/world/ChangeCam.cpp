/*
 * Keeps no index of the current view: each press reads it from which camera object is active, then
 * show switches the four in one pass.
 */
#include "world/ChangeCam.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace hw {

namespace {
// A camera under an inactive parent counts as inactive too.
bool isActive(const SceneObject* o) { return o && o->activeInHierarchy(); }
}  // namespace

void ChangeCam::show(SceneObject* view) {
    for (SceneObject* cam : {mainCam, cam1, cam2, cam3})
        if (cam) cam->setActive(cam == view);
}

void ChangeCam::CameraChanging() {
    // The else branches limit a press to one step; separate tests would see the view just switched
    // on and run further.
    if (isActive(mainCam))
        show(cam1);
    else if (isActive(cam1))
        show(cam2);
    else if (isActive(cam2))
        show(cam3);
    else if (isActive(cam3))
        show(mainCam);
}

HW_REGISTER(ChangeCam, "ChangeCam") {
    c.field("cam1", &ChangeCam::cam1)
        .field("cam2", &ChangeCam::cam2)
        .field("cam3", &ChangeCam::cam3)
        .field("mainCam", &ChangeCam::mainCam)
        .op("CameraChanging", &ChangeCam::CameraChanging);
}

}  // namespace hw
