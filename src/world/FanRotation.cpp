#include "world/FanRotation.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace hw {

// A fixed angle per frame: the blades spin faster at higher frame rates.
void FanRotation::update() { object().turnLocal(spin_.of({0, 0, kDegreesPerFrame})); }

HW_REGISTER(FanRotation, "FanRotation") {}

}  // namespace hw
