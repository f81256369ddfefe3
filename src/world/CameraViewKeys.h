#pragma once
// Beside a ChangeCam: the C key (and the controller button the desktop maps to it)
// presses the view button, and when the scene starts the view stored under
// "cameraView" (0 main, 1 .. 3 the extra views; anything else counts as 0) is chosen by
// pressing it that many times.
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
