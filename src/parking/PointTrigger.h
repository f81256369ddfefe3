#pragma once
// What the truck road's four point triggers share: when a scene holding one starts, its
// flag goes down and it finds its marker by tag; when a collider whose tag contains
// "Player" anywhere enters its trigger volume, the flag goes up, a line is logged and the
// marker is hidden for the rest of the scene. The four differ only in marker tag, flag
// and line (LoadPoint, DropPoint, PickPointJeep, VanPickPoint).
#include <string_view>

#include "platform/Component.h"

namespace hw {
class SceneObject;
}

namespace hw::parking {

class PointTrigger : public Behaviour {
public:
    void start() override;
    void onTriggerEnter(SceneObject& other) override;

    SceneObject* marker() const { return greenBox_; }
    /// The vehicle has reached the point since the scene started.
    bool reached() const { return flag_; }

protected:
    PointTrigger(std::string_view markerTag, bool& flag, std::string_view arrivalLine)
        : markerTag_(markerTag), flag_(flag), arrivalLine_(arrivalLine) {}

private:
    std::string_view markerTag_;
    bool& flag_;
    std::string_view arrivalLine_;
    SceneObject* greenBox_ = nullptr;
};

}  // namespace hw::parking
