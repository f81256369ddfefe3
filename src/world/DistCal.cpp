/*
 * Switches the walker on this object on or off at each physics step, by the rounded distance to
 * the player.
 */
#include "world/DistCal.h"

#include "missions/BezierMover.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace hw {

void DistCal::fixedUpdate() {
    if (SceneObject* player = player_.in(runtime().scene(), "Player")) {
        other = player;
        dist = roundHalfEven(distance(player->position(), object().position()));
    }
    // 8.5 rounds to 8 and stops the walker; 8.6 rounds to 9 and lets it walk.
    if (auto* walker = walker_.on(object())) walker->setEnabled(dist > kStopDistance);
}

HW_REGISTER(DistCal, "DistCal") { c.field("other", &DistCal::other).field("dist", &DistCal::dist); }

}  // namespace hw
