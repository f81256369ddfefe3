#pragma once
// Beside a ChangeCam: the camera-view action (C, or up on the controller's D-pad, as the
// player binds it) presses the view button, and when the scene starts the view of the
// settings' "cameraView" (0 main, 1 .. 3 the extra views) is chosen by pressing it that
// many times.
#include "platform/Component.h"

namespace hw {

class ChangeCam;

class CameraViewKeys : public Behaviour {
public:
    void start() override;
    void update() override;

private:
    ChangeCam* views() const;
};

}  // namespace hw
