#pragma once
// A desktop tool: renders the view of the camera on its object at a fixed large size
// into an image file when the space key is pressed or TakeHiResShot is called. The
// folder is the setting "screenshotFolder" when it is an absolute existing folder, else
// the player's pictures folder, else the data folder (screenShotFolder); the log says
// where the picture went.
//
// The player's screenshot key (F12 unless rebound) pictures the window as it is, UI
// included, at the window's own pixel size, into the pictures folder. Scenes where
// Space is the handbrake set `spaceTakesShot` off, so braking takes no pictures.
#include <string>

#include "platform/Component.h"

namespace hw::frontend {

class CaptureScreenShot : public Behaviour {
public:
    int resWidth = 4000;          ///< pixels
    int resHeight = 2000;         ///< pixels
    bool takeHiResShot = false;   ///< a capture is due at the end of this frame
    bool spaceTakesShot = true;   ///< the space key asks for a capture

    /// "D://screen_{width}x{height}_{yyyy-MM-dd_HH-mm-ss}.png" at the local time now.
    static std::string ScreenShotName(int width, int height);

    void TakeHiResShot() { takeHiResShot = true; }

    /// After every frame's updates: at most one capture per frame, however many asked.
    void lateUpdate() override;

private:
    void playerShot();
};

}  // namespace hw::frontend
