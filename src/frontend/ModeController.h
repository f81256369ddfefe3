#pragma once
// The mode screen: mode one (transport) or mode two (parking), stored under "mode" before
// the level screen opens; a carousel of three promotion icons taking turns every 3 s and
// the screen's promotion links.
#include "platform/Component.h"

namespace hw {
class SceneObject;
}

namespace hw::frontend {

class ModeController : public Behaviour {
public:
    SceneObject* armytruckad = nullptr;  ///< second icon of the carousel
    SceneObject* busicon = nullptr;      ///< first icon of the carousel
    SceneObject* minipubad = nullptr;    ///< third icon of the carousel

    void start() override;

    void Modebtn1();
    void Modebtn2();
    void backbtn();
    void truck1and2();
    void miniPub();
    void carparking();

private:
    Sequence adbtncahnger();
};

}  // namespace hw::frontend
