#pragma once
// The truck road's button click: one-shot `clip` on the audio source of `holder` (the
// scene object named "Click"). A missing holder or source is logged once, then silent.
#include <string>

namespace hw {
class Runtime;
class SceneObject;
}  // namespace hw

namespace hw::parking {

/// Every button of the truck road plays its click on the audio source of this object.
inline constexpr const char* kClickObject = "Click";

void playClick(Runtime& runtime, SceneObject* holder, const std::string& clip);

}  // namespace hw::parking
