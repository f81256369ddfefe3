#pragma once
// The truck road's vehicle choice: the truck, the jeep or the van, recorded in the static
// `vahical` and shown by sliding that vehicle's level panel into view (its Animator's
// parameter of the panel's tag). Back, or the back key held, returns to the title card.
#include <string>

#include "platform/Component.h"
#include "state/SharedState.h"

namespace hw {
class SceneObject;
}

namespace hw::parking {

class TruckSelection : public Behaviour {
public:
    SceneObject* truckLevels = nullptr;  ///< tagged "truckpanel", found at start
    SceneObject* jeepLevels = nullptr;   ///< tagged "jeeppanel"
    SceneObject* vanLevels = nullptr;    ///< tagged "vanpanel"
    /// 0 none, 1 truck, 2 jeep, 3 van.
    static constexpr int& vahical = state::TruckSelection::vahical;
    std::string click;                   ///< the click clip
    SceneObject* ausioSource = nullptr;  ///< the object named "Click", found at start

    void start() override;
    void update() override;

    void truck();
    void jeep();
    void van();
    void back();

private:
    void pick(int vehicle, SceneObject* panel, const char* parameter);
    void playClick();
};

}  // namespace hw::parking
