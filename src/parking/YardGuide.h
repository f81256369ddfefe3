#pragma once
// Tells the driver in a truck-road yard where to go: the goal of the first point not yet
// reached, then `doneText` once every point is. The points are read, never changed.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace hw {
class SceneObject;
class Text;
}  // namespace hw

namespace hw::parking {

class YardGuide : public Behaviour {
public:
    std::vector<SceneObject*> points;  ///< objects holding a point trigger, in driving order
    std::vector<std::string> goals;    ///< the goal shown while the point of the same index waits
    std::string doneText;
    Text* label = nullptr;

    void update() override;
};

}  // namespace hw::parking
