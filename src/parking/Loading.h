#pragma once
// The truck road's title card: shows for 4 s of game time, then opens its menu.
#include "platform/Component.h"

namespace hw::parking {

class Loading : public Behaviour {
public:
    void start() override;

private:
    Sequence MainMenu();
};

}  // namespace hw::parking
