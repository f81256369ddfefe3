#pragma once
// The level screen: the ten levels of the chosen mode over two pages, locks over the
// levels not yet unlocked, and the level choice that records the level and shows the
// loading panel.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "state/SharedState.h"

namespace hw {
class AudioSource;
class SceneObject;
}  // namespace hw

namespace hw::frontend {

class LevelSelection : public Behaviour {
public:
    std::vector<SceneObject*> LockImages;        ///< mode one; entry k lies over level k+1
    std::vector<SceneObject*> Level;             ///< the two pages of the grid
    std::vector<SceneObject*> LevelBtns;         ///< mode-one level buttons
    std::vector<SceneObject*> ModetwoLevelBtns;  ///< mode-two level buttons
    std::vector<SceneObject*> ModetwoLockImages; ///< mode two; entry k lies over level k+1
    std::string buttonSound;                     ///< clip played once on audioButton
    AudioSource* audioButton = nullptr;
    SceneObject* Loading = nullptr;              ///< the loading panel with the LoadingBar
    SceneObject* btnPre = nullptr;               ///< previous-page button
    SceneObject* btnNxt = nullptr;               ///< next-page button
    SceneObject* modeone_level = nullptr;        ///< mode-one panel, hidden in the authored scene
    SceneObject* modetwo_level = nullptr;        ///< mode-two panel, hidden in the authored scene
    int navBtnCount = 0;                         ///< page shown: 0 first, 1 second
    AudioSource* audioClick = nullptr;           ///< every button's click
    int check = 0;                               ///< lock images hidden so far

    /// The level chosen last, counted from 1, in either mode; the transport scene sets it up.
    static constexpr int& LevelNo = state::LevelSelection::LevelNo;

    void start() override;

    void NextButtonClick();
    void PreviousButtonClick();
    void Backbtn();
    void Levels(int num);
    void ModetwoLevels(int num);

private:
    /// Shows one mode's panel with the locks of its unlocked levels hidden.
    void showPanel(SceneObject* panel, std::string_view unlockKey, const std::vector<SceneObject*>& locks,
                   const std::vector<SceneObject*>& buttons);
    void chooseLevel(int num, std::string_view levelKey);
    void buttonSounds();
};

}  // namespace hw::frontend
