#pragma once
// The pages of the settings dialog beside its music switch: display, audio, controls and
// driving. Each button calls one operation here; every change is applied at once and
// kept in the store through the runtime's settings (platform/settings). The value shown
// on each row's button is written every frame from the current settings.
//
// Rows are scene objects whose "Value/Label" text shows the value. A binding row has the
// buttons "Key1", "Key2" and "Pad" (each with a "Label") and a "Conflict" text. Rebinding
// waits for the next key or controller button: Escape cancels, Backspace unbinds.
#include <vector>

#include "platform/Component.h"
#include "platform/settings/PlayerSettings.h"

namespace hw {
class Text;
}

namespace hw::settings {

class SettingsPages : public Behaviour {
public:
    std::vector<SceneObject*> pages;  ///< display, audio, controls, driving
    std::vector<SceneObject*> tabs;   ///< their tab buttons, in the same order
    SceneObject* fullscreenRow = nullptr;
    SceneObject* windowRow = nullptr;
    SceneObject* vsyncRow = nullptr;
    SceneObject* qualityRow = nullptr;
    SceneObject* masterRow = nullptr;
    SceneObject* musicRow = nullptr;
    SceneObject* effectsRow = nullptr;
    SceneObject* cameraRow = nullptr;
    SceneObject* sensitivityRow = nullptr;
    SceneObject* controlTypeRow = nullptr;
    std::vector<SceneObject*> bindingRows;  ///< one per action, in the Action order
    Text* status = nullptr;                 ///< "Press a key for ..." and what a change did
    Text* conflicts = nullptr;              ///< a summary of keys bound twice

    void start() override;
    void update() override;

    void showPage(int page);
    void toggleFullscreen();
    void nextWindowSize();
    void toggleVsync();
    void nextQuality();
    void volumeUp(int group);    ///< 0 master, 1 music, 2 effects
    void volumeDown(int group);
    void rebind(int slot);       ///< action * 3 + slot (0, 1 keyboard, 2 controller)
    void nextCameraView();
    void sensitivityUp();
    void sensitivityDown();
    void nextControlType();
    void resetDefaults();

private:
    void apply(const PlayerSettings& settings);
    void finishRebind(Key key);
    void refresh();
    int page_ = 0;
    int rebinding_ = -1;  ///< the slot waiting for a key, or -1
};

}  // namespace hw::settings
