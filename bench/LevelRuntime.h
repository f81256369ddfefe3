#pragma once
// A headless runtime on the project's assets with level `level` of "GamePlay" set up as
// the level screen leaves it (the shared statics as at process start), for benchmarks.
#include <memory>

#include "platform/Runtime.h"
#include "state/PrefKeys.h"
#include "state/SharedState.h"

namespace bench {

inline std::unique_ptr<hw::Runtime> levelRuntime(int level) {
    hw::state::resetStatics();
    hw::RuntimeServices s;
    s.echoLog = false;
    auto rt = std::make_unique<hw::Runtime>(std::move(s));
    hw::state::LevelSelection::LevelNo = level;
    rt->prefs().setInt(hw::keys::CurrentLevels, level);
    rt->loadScene("GamePlay");
    rt->applyPendingSceneChange();
    return rt;
}

}  // namespace bench
