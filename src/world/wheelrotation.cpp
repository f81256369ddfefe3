/*
 * Refreshes the rounded distance while a player is found, then turns the object or leaves it still
 * by that figure.
 */
#include "world/wheelrotation.h"

#include "platform/Math.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

void wheelrotation::update() {
    if (SceneObject* player = player_.in(runtime().scene(), "Player")) {
        other = player;
        dist = roundHalfEven(distance(player->position(), object().position()));
    }
    // 9.5 rounds to 10 and turns; 9.4 rounds to 9 and stays still.
    if (dist >= kStillWithin) object().turnLocal(spin_.of({rotVal, 0, 0}));
}

HW_REGISTER(wheelrotation, "wheelrotation") {
    c.field("dist", &wheelrotation::dist).field("rotVal", &wheelrotation::rotVal);
}

}  // namespace hw
