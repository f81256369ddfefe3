#pragma once
// A desktop tool: renders the view of the camera on its object at a fixed large size
// into an image file when the space key is pressed or TakeHiResShot is called. The
// folder is the setting "screenshotFolder" when it is an absolute existing folder, else
// the player's pictures folder, else the data folder (screenShotFolder); the log says
// where the picture went.
#include <string>

#include "platform/Component.h"

namespace hw::frontend {

class CaptureScreenShot : public Behaviour {
public:
    int resWidth = 4000;          ///< pixels
    int resHeight = 2000;         ///< pixels
    bool takeHiResShot = false;   ///< a capture is due at the end of this frame

    /// "D://screen_{width}x{height}_{yyyy-MM-dd_HH-mm-ss}.png" at the local time now.
    static std::string ScreenShotName(int width, int height);

    void TakeHiResShot() { takeHiResShot = true; }

    /// After every frame's updates: at most one capture per frame, however many asked.
    void lateUpdate() override;
};

}  // namespace hw::frontend
