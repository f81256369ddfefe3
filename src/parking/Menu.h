#pragma once
// The truck road's menu: play (then the choice of controls, stored under "Control"
// before the truck choice opens), exit with its question (also while the back key is
// held), and the publisher's page and rate links. Every button clicks after its work.
#include <string>

#include "platform/Component.h"

namespace hw {
class SceneObject;
}

namespace hw::parking {

class Menu : public Behaviour {
public:
    SceneObject* buttons = nullptr;       ///< the menu's main buttons
    SceneObject* exitPanel = nullptr;     ///< the exit question
    SceneObject* controlPanel = nullptr;  ///< the choice of controls
    std::string click;                    ///< the click clip
    SceneObject* ausioSource = nullptr;   ///< the object named "Click", found at start

    void start() override;
    void update() override;

    void exited();
    void yes();
    void no();
    void play();
    void back();
    void more();
    void rate();
    void buttonControl();
    void tiltControl();
    void steeringControl();

private:
    void playClick();
    void chooseControl(const char* control);
};

}  // namespace hw::parking
