#pragma once
// A button's way to another screen that no game component leads to: `open` loads the
// scene named in `scene` (the mode screen's "Classic" entry, the truck road's yards).
#include <string>

#include "platform/Component.h"

namespace hw::frontend {

class SceneLink : public Behaviour {
public:
    std::string scene;

    void open();
};

}  // namespace hw::frontend
