#pragma once
// The loading panel's bar: loads the level scene of the chosen mode in the background,
// shows the load's progress and lets the level scene replace the screen once loaded.
#include <memory>

#include "platform/Component.h"

namespace hw {
class Image;
class SceneLoad;
}  // namespace hw

namespace hw::frontend {

class LoadingBar : public Behaviour {
public:
    Image* LoadBar = nullptr;           ///< fill amount follows the load's progress
    std::shared_ptr<SceneLoad> async;   ///< the load this bar started; none before

    void start() override;
    void update() override;

private:
    Sequence loadLevel();
};

}  // namespace hw::frontend
