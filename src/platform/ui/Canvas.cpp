/*
 * Registers Canvas by name, with sortOrder as its one scene-file field.
 */
#include "platform/ui/Canvas.h"

#include "platform/Registry.h"

namespace hw {

HW_REGISTER(Canvas, "Canvas") { c.field("sortOrder", &Canvas::sortOrder); }

}  // namespace hw
