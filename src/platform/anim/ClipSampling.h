#pragma once
// Sampling a model's animation clip (ModelData.h: channels of keyframes, each moving
// one property of one node) into a pose at a time.
#include "platform/anim/Pose.h"
#include "platform/render/ModelData.h"

namespace hw {

/// Writes the clip's values at `time` (seconds, held at the first and last keys) into
/// the nodes it animates; nodes it does not animate keep what `pose` holds (the rest
/// pose, as a rule). Linear rotations take the shorter slerp and are unit length;
/// step holds each key until the next. Channels of nodes outside the pose, and
/// channels whose values do not match their keys, are skipped.
void sampleClip(const ModelClip& clip, float time, Pose& pose);

/// The clip's time for a normalized time of its play (0..1 over the clip's length).
float clipTimeAt(const ModelClip& clip, float normalizedTime);

}  // namespace hw
