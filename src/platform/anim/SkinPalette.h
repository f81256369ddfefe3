#pragma once
// Skinning from a pose: each node's matrix in the model's space (its parents' matrices
// times its own), and a skin's joint matrices, the joint's model-space matrix times
// its inverse bind matrix, which carry a vertex from where it was bound to where the
// pose puts it. The skinned draw uploads these as its joint palette.
#include <vector>

#include "platform/anim/Pose.h"
#include "platform/render/ModelData.h"

namespace hw {

/// Model-space matrices of every node of the model in `pose` (one transform per node;
/// nodes the pose lacks keep the model's own). Parents may come after their children.
std::vector<Mat4> modelMatrices(const ModelData& model, const Pose& pose);

/// One matrix per joint of the skin: model[joint] x its inverse bind matrix. A joint
/// outside `model` gets the identity.
std::vector<Mat4> skinPalette(const ModelSkin& skin, const std::vector<Mat4>& model);

}  // namespace hw
