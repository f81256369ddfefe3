#pragma once
// The view button: each press moves on from the active one of four camera objects to the
// next, main view -> cam1 -> cam2 -> cam3 -> main view, leaving the other three inactive.
#include "platform/Component.h"

namespace hw {

class SceneObject;

class ChangeCam : public Behaviour {
public:
    SceneObject* cam1 = nullptr;
    SceneObject* cam2 = nullptr;
    SceneObject* cam3 = nullptr;
    /// The main view.
    SceneObject* mainCam = nullptr;

    /// Bound to the view button. With none of the four active nothing changes.
    void CameraChanging();

private:
    void show(SceneObject* view);
};

}  // namespace hw
