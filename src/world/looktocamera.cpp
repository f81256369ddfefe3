/*
 * Reads the camera's position afresh every frame; with no camera set, the rotation stays
 * untouched.
 */
#include "world/looktocamera.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace hw {

void looktocamera::update() {
    if (Cameravhl) object().lookAt(Cameravhl->position());
}

HW_REGISTER(looktocamera, "looktocamera") { c.field("Cameravhl", &looktocamera::Cameravhl); }

}  // namespace hw
