#pragma once
// The pose a skinned model shows for its object's clip animation ("Animation"): the
// current clip sampled at that clip's time, blended from the clip fading out while a
// cross-fade runs. Clip times are the animation's normalized times over the model's
// own clip lengths, so the game's timing (the same headless) decides what is shown.
// Only the desktop's renderer asks for it: a headless run computes no pose.
#include <vector>

#include "platform/anim/Pose.h"
#include "platform/render/ModelData.h"

namespace hw {

class ClipAnimation;
class SceneObject;

/// Joints a skin may have to be drawn posed (the size of the renderer's joint palette).
inline constexpr int kMaxJoints = 32;

/// The Animation that poses a model drawn on `object`: its own, else its nearest
/// ancestor's (a person's model is a child of the object the game animates); null if none.
const ClipAnimation* posingAnimation(const SceneObject& object);

/// The model's nodes posed for `animation`; null or a clip the model lacks: the rest
/// pose (a clip the model lacks fading out or in blends with the rest pose).
Pose animationPose(const ModelData& model, const ClipAnimation* animation);

/// The joint palette of the model's skin `skin` in `pose`; empty for a skin it lacks.
std::vector<Mat4> jointPalette(const ModelData& model, int skin, const Pose& pose);

}  // namespace hw
