#pragma once
// The splash screen: turns sound on at every launch, asks once for consent to the privacy
// policy, then animates its bar for 6 s and opens the main menu.
#include "platform/Component.h"

namespace hw {
class SceneObject;
}

namespace hw::frontend {

class sploading : public Behaviour {
public:
    SceneObject* permissionpannel = nullptr;  ///< the consent panel, up in the authored scene
    SceneObject* fillbar = nullptr;           ///< the bar; its disabled Animator fills it

    void start() override;

    /// The consent panel's accept button.
    void acceptpermission();
    /// The consent panel's privacy-policy button.
    void viewpermissions();

private:
    Sequence loading();
};

}  // namespace hw::frontend
