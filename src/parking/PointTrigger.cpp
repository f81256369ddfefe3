/*
 * The flag is a reference to shared state chosen by the derived class, so other code can see an
 * arrival without holding the trigger.
 */
#include "parking/PointTrigger.h"

#include <string>

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace hw::parking {

void PointTrigger::start() {
    // The flag has static storage and outlives the scene, so an earlier arrival must be cleared
    // here.
    flag_ = false;
    greenBox_ = runtime().findWithTag(markerTag_);
    if (!greenBox_) runtime().log().line(className() + ": no marker tagged \"" + std::string(markerTag_) + "\"");
}

void PointTrigger::onTriggerEnter(SceneObject& other) {
    if (other.tag().find("Player") == std::string::npos) return;
    flag_ = true;
    runtime().log().line(std::string(arrivalLine_));
    if (!greenBox_) return;
    if (MeshRenderer* renderer = greenBox_->get<MeshRenderer>()) renderer->setEnabled(false);
    greenBox_->setActive(false);
}

}  // namespace hw::parking
