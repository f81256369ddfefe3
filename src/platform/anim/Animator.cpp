/*
 * Works out the current state from the bool parameters whenever asked, and remembers only the last
 * state seen, to notice a change. Both setBool() and update() compare the two through noteState().
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace hw {

void Animator::setBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    if (it == bools_.end())
        bools_.emplace(std::string(name), value);
    else
        it->second = value;
    // Checked here as well as in update(), so a state left and entered again between two updates
    // still restarts at 0.
    noteState();
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

const std::string& Animator::currentState() const {
    // Entries without a partner in the other list are ignored.
    for (std::size_t i = 0; i < boolParameters.size() && i < boolStates.size(); ++i)
        if (getBool(boolParameters[i])) return boolStates[i];
    return defaultState;
}

// Entering another state starts its time from 0.
void Animator::noteState() {
    const std::string& now = currentState();
    if (now != lastState_) {
        lastState_ = now;
        normalizedTime_ = 0;
    }
}

void Animator::update() {
    noteState();
    float dt = runtime().deltaTime();
    if (dt <= 0) return;
    float len = stateLength > 0 ? stateLength : 1.0f;
    // Wrapping keeps the remainder: 0.9 plus a step of 0.3 gives 0.2.
    normalizedTime_ = std::fmod(normalizedTime_ + dt / len, 1.0f);
}

HW_REGISTER(Animator, "Animator") {
    c.field("boolParameters", &Animator::boolParameters)
        .field("boolStates", &Animator::boolStates)
        .field("defaultState", &Animator::defaultState)
        .field("stateLength", &Animator::stateLength);
}

}  // namespace hw
