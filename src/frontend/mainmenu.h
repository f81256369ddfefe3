#pragma once
// The main menu: play (to the mode screen), the settings dialog with the music switch,
// the exit dialog (also the back key), the rate, privacy and more links, and the
// advertisements placed at its dialogs.
#include "platform/Component.h"

namespace hw {
class AudioSource;
class SceneObject;
}  // namespace hw

namespace hw::frontend {

class mainmenu : public Behaviour {
public:
    SceneObject* settingsDia = nullptr;  ///< the settings dialog, closed in the authored scene
    SceneObject* musicoff = nullptr;     ///< the music-off button, shown while sound is on
    SceneObject* musicon = nullptr;      ///< the music-on button, shown while sound is off
    SceneObject* exitDia = nullptr;      ///< the exit dialog, closed in the authored scene
    AudioSource* btnAudSource = nullptr; ///< the buttons' click

    void onEnable() override;
    void start() override;
    void update() override;

    void Play();
    void VehSel();
    void more();
    void rate();
    void privacy();
    void quit();
    void yes();
    void no();
    void settings();
    void musicOnn();
    void musicOfff();
    void settingclose();

private:
    void click();
};

}  // namespace hw::frontend
