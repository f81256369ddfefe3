#pragma once
// The boot scene: the first scene the program opens. Two seconds later it opens the
// splash screen.
#include "platform/Component.h"

namespace hw::frontend {

class FirstLoading : public Behaviour {
public:
    void start() override;

private:
    Sequence loading();
};

}  // namespace hw::frontend
