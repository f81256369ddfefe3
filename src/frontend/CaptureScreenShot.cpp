/*
 * Takes two kinds of picture from lateUpdate: the whole window through playerShot, and the view of
 * the camera on this object at resWidth by resHeight. The first goes straight from its key to a
 * file; the second passes through the flag takeHiResShot, which the space key or TakeHiResShot
 * raises and the next lateUpdate consumes. Both settle on a folder, hand their pixels to
 * saveScreenShot and take an empty returned name to mean that there is no file to report.
 */
#include "frontend/CaptureScreenShot.h"

#include <filesystem>
#include <vector>

#include "frontend/ScreenShotFile.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"

namespace hw::frontend {

std::string CaptureScreenShot::ScreenShotName(int width, int height) {
    return screenShotName(kDefaultScreenShotFolder, width, height, localNow());
}

void CaptureScreenShot::playerShot() {
    Runtime& rt = runtime();
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    // The order of the tests matters: the renderer must exist before it is asked for its size, and
    // targetSize fills w and h before captureFrame receives them.
    if (!rt.renderer() || !rt.renderer()->targetSize(w, h) || !captureFrame(rt, w, h, rgba)) {
        rt.log().line("screenshot: no picture of the window could be taken; nothing written");
        return;
    }
    // The same folder as the tool's pictures: the player's pictures folder unless the
    // settings name another.
    const std::filesystem::path folder = screenShotFolder(rt.settings().get("screenshotFolder"), rt.dataFolder());
    const std::string file = saveScreenShot(folder.string(), rt.dataFolder(), w, h, rgba, localNow(), rt.log());
    if (!file.empty()) rt.log().line("Took screenshot to: " + file);
}

void CaptureScreenShot::lateUpdate() {
    if (runtime().actionDown(Action::Screenshot)) playerShot();
    // Or-ing keeps a request made earlier through TakeHiResShot, even when the space key is up or
    // switched off.
    takeHiResShot = takeHiResShot || (spaceTakesShot && runtime().input().keyDown(Key::Space));
    if (!takeHiResShot) return;
    // Cleared before the capture, so a failure that returns early below is not tried again every
    // frame.
    takeHiResShot = false;

    // Without a renderer (headless runs) there is no picture: nothing is written.
    std::vector<unsigned char> rgba;
    if (!captureCamera(runtime(), object().get<Camera>(), resWidth, resHeight, rgba)) {
        runtime().log().line("screenshot: no picture of " + std::to_string(resWidth) + "x" +
                             std::to_string(resHeight) + " could be taken; nothing written");
        return;
    }
    std::string setting = runtime().settings().get("screenshotFolder");
    if (setting.empty()) setting = kDefaultScreenShotFolder;
    const std::filesystem::path folder = screenShotFolder(setting, runtime().dataFolder());
    // A folder that differs from the setting means the fallback was taken, so the log tells where
    // the picture went.
    if (folder != std::filesystem::path(setting))
        runtime().log().line("screenshot: setting \"screenshotFolder\" (" + setting +
                             ") is not an absolute existing folder; pictures go to " + folder.string());
    const std::string file = saveScreenShot(folder.string(), runtime().dataFolder(), resWidth, resHeight, rgba,
                                            localNow(), runtime().log());
    if (file.empty()) return;
    runtime().log().line("Took screenshot to: " + file);
    runtime().os().openUrl(file);
}

HW_REGISTER(CaptureScreenShot, "CaptureScreenShot") {
    c.field("resWidth", &CaptureScreenShot::resWidth)
        .field("resHeight", &CaptureScreenShot::resHeight)
        .field("takeHiResShot", &CaptureScreenShot::takeHiResShot)
        .field("spaceTakesShot", &CaptureScreenShot::spaceTakesShot)
        .op("TakeHiResShot", &CaptureScreenShot::TakeHiResShot);
}

}  // namespace hw::frontend
