#pragma once
// A pose of a model's node tree as plain data: each node's local translation, rotation
// and scale, in the order of the model's nodes. Clips are sampled into a pose
// (ClipSampling.h), two poses are blended for a cross-fade, and skinning turns a pose
// into joint matrices (SkinPalette.h).
#include <vector>

#include "platform/Math.h"
#include "platform/render/ModelData.h"

namespace hw {

struct NodeTransform {
    Vec3 translation;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

using Pose = std::vector<NodeTransform>;

/// The nodes as the model holds them (its bind pose, as a rule).
Pose restPose(const ModelData& model);

/// translation x rotation x scale: the node's matrix in its parent's space.
Mat4 localMatrix(const NodeTransform& t);

/// `weight` of the way from `from` to `to` (0: from, 1: to), node by node:
/// translations and scales linearly, rotations by the shorter slerp, kept unit length.
/// Poses of different sizes blend over the nodes both have; the rest of `to` is kept.
Pose blendPoses(const Pose& from, const Pose& to, float weight);

}  // namespace hw
