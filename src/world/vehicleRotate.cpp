#include "world/vehicleRotate.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace hw {

// A fixed angle per frame: the rig turns faster at higher frame rates.
void vehicleRotate::update() { object().turnLocal(spin_.of({0, kDegreesPerFrame, 0})); }

HW_REGISTER(vehicleRotate, "vehicleRotate") {}

}  // namespace hw
