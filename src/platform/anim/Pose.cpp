/*
 * Builds, blends and converts poses, in which an entry's index is the index of its node in the
 * model. That shared order is what lets blendPoses() pair entries without looking at the model.
 */
#include "platform/anim/Pose.h"

#include <algorithm>

namespace hw {

Pose restPose(const ModelData& model) {
    Pose pose;
    pose.reserve(model.nodes.size());
    for (const ModelNode& n : model.nodes) pose.push_back({n.translation, n.rotation, n.scale});
    return pose;
}

// The rotation is normalized here, so a pose whose quaternions are not unit length can still be
// passed in.
Mat4 localMatrix(const NodeTransform& t) { return poseMatrix(t.translation, t.rotation.normalized(), t.scale); }

Pose blendPoses(const Pose& from, const Pose& to, float weight) {
    // Starting from a copy of `to` keeps its nodes beyond the end of `from`; extra nodes of `from`
    // are dropped. A weight of 0.25 between x = 0 and x = 4 gives x = 1.
    Pose out = to;
    const float w = std::clamp(weight, 0.0f, 1.0f);
    const std::size_t n = std::min(from.size(), to.size());
    for (std::size_t i = 0; i < n; ++i) {
        out[i].translation = lerp(from[i].translation, to[i].translation, w);
        out[i].scale = lerp(from[i].scale, to[i].scale, w);
        out[i].rotation = slerp(from[i].rotation.normalized(), to[i].rotation.normalized(), w).normalized();
    }
    return out;
}

}  // namespace hw
