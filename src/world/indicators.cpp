#include "world/indicators.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "transport/SceneSwitches.h"

namespace hw {

using switches::entry;
using switches::setActive;

void indicators::fixedUpdate() {
    if (isRight && !isSequenceRunning("RightindicatorOn")) startSequence("RightindicatorOn", RightindicatorOn());
    if (isLeft && !isSequenceRunning("LeftindicatorOn")) startSequence("LeftindicatorOn", LeftindicatorOn());
    setActive(entry(Brake, 0), isBrake);
    setActive(entry(Brake, 1), isBrake);
}

Sequence indicators::RightindicatorOn() { return blink(isRight, 0); }
Sequence indicators::LeftindicatorOn() { return blink(isLeft, 1); }

// The flag is looked at only at the start of each cycle: a release finishes the cycle it
// falls in, and a press again within it carries the same rhythm on.
Sequence indicators::blink(const bool& flag, std::size_t light) {
    while (flag) {
        setActive(entry(indicate, light), true);
        co_await wait(kHalfCycle);
        setActive(entry(indicate, light), false);
        co_await wait(kHalfCycle);
    }
}

HW_REGISTER(indicators, "indicators") {
    c.field("indicate", &indicators::indicate).field("Brake", &indicators::Brake);
}

}  // namespace hw
