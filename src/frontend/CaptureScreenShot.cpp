#include "frontend/CaptureScreenShot.h"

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

void CaptureScreenShot::lateUpdate() {
    takeHiResShot = takeHiResShot || runtime().input().keyDown(Key::Space);
    if (!takeHiResShot) return;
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
        .op("TakeHiResShot", &CaptureScreenShot::TakeHiResShot);
}

}  // namespace hw::frontend
