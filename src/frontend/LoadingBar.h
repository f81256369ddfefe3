#pragma once
// The loading panel's bar: loads the level scene of the chosen mode in the background,
// shows the load's progress and lets the level scene replace the screen once loaded. A
// level scene that cannot be loaded is said on the panel, and the level screen comes
// back, so a player is never left on the bar.
#include <memory>

#include "platform/Component.h"

namespace hw {
class Image;
class SceneLoad;
class Text;
}  // namespace hw

namespace hw::frontend {

class LoadingBar : public Behaviour {
public:
    Image* LoadBar = nullptr;           ///< fill amount follows the load's progress
    Text* Caption = nullptr;            ///< the panel's caption; tells of a failed load
    std::shared_ptr<SceneLoad> async;   ///< the load this bar started; none before

    /// What the caption says when the level cannot be loaded, and for how long (game
    /// seconds) before the level screen comes back.
    static constexpr const char* kCannotLoad = "This level could not be loaded";
    static constexpr float kCannotLoadSeconds = 2.5f;

    void start() override;
    void update() override;

private:
    Sequence loadLevel();
    Sequence backToLevels();
    bool failureShown_ = false;
};

}  // namespace hw::frontend
