#pragma once
// The runtime a fuzz input runs in: headless, quiet, with the game's assets folder (its
// templates can be placed) and only the engine's component classes.
#include <memory>

#include "platform/Runtime.h"
#include "platform/scene/SceneLibrary.h"

inline std::unique_ptr<hw::Runtime> fuzzRuntime() {
    hw::RuntimeServices services;
    services.echoLog = false;
    services.scenes = std::make_unique<hw::SceneLibrary>(HAULWAY_ASSETS_DIR);
    return std::make_unique<hw::Runtime>(std::move(services));
}
