/*
 * Adds up the turn in its own copy of the angles and writes all three back every frame, overriding
 * rotation set elsewhere.
 */
#include "world/Rotate.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

void Rotate::start() { angle = object().eulerAngles(); }

void Rotate::update() {
    angle.y += kDegreesPerSecond * runtime().deltaTime();
    object().setEulerAngles(angle);
}

HW_REGISTER(Rotate, "Rotate") { c.field("angle", &Rotate::angle); }

}  // namespace hw
