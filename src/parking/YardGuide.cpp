/*
 * Rebuilds the label text on each update by scanning the points in order, so progress lives in the
 * triggers alone.
 */
#include "parking/YardGuide.h"

#include "parking/PointTrigger.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace hw::parking {

void YardGuide::update() {
    if (!label) return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A null entry or an object without a PointTrigger is passed over, so it never holds up
        // the later goals.
        const auto* point = points[i] ? points[i]->get<PointTrigger>() : nullptr;
        if (point && !point->reached()) {
            label->text = i < goals.size() ? goals[i] : std::string{};
            return;
        }
    }
    label->text = doneText;
}

HW_REGISTER(YardGuide, "YardGuide") {
    c.field("points", &YardGuide::points)
        .field("goals", &YardGuide::goals)
        .field("doneText", &YardGuide::doneText)
        .field("label", &YardGuide::label);
}

}  // namespace hw::parking
