#pragma once
// State-machine animation (registered as "Animator"): bool parameters set by game code,
// and an optional authored mapping from parameters to the state (clip) shown while the
// parameter is true, so the desktop has something to show. The current state is the
// first mapped parameter that is true, else defaultState. While the component is
// enabled (and its object active) the current state's normalized time advances by game
// time / stateLength and wraps; entering another state starts it at 0.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace hw {

class Animator : public Component {
public:
    // Authored.
    std::vector<std::string> boolParameters;  ///< parameter names that select a state
    std::vector<std::string> boolStates;      ///< the state for the parameter of the same index
    std::string defaultState = "Idle";
    float stateLength = 1.0f;  ///< seconds for one loop of any state

    /// Any name may be set; a name never set reads false.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    const std::string& currentState() const;
    float normalizedTime() const { return normalizedTime_; }

    void update() override;

private:
    void noteState();
    std::map<std::string, bool, std::less<>> bools_;
    std::string lastState_;  // the state whose time normalizedTime_ holds
    float normalizedTime_ = 0;
};

}  // namespace hw
