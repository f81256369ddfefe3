/*
 * Turns the state of a clip animation into node poses, and a pose into the matrices of one skin.
 * The animation found by posingAnimation feeds animationPose, whose result feeds jointPalette.
 * Nothing is kept between calls.
 */
#include "platform/render/SkinnedPose.h"

#include "platform/SceneObject.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/anim/ClipSampling.h"
#include "platform/anim/SkinPalette.h"

namespace hw {

namespace {

Pose clipPose(const ModelData& model, const ClipAnimation& animation, const std::string& name) {
    // The rest pose is the starting point, so a name the model has no clip for simply returns it.
    Pose pose = restPose(model);
    if (const ModelClip* clip = model.findClip(name))
        sampleClip(*clip, clipTimeAt(*clip, animation.normalizedTime(name)), pose);
    return pose;
}

}  // namespace

const ClipAnimation* posingAnimation(const SceneObject& object) {
    // The walk starts at the object itself, so its own animation wins over an ancestor's.
    for (const SceneObject* at = &object; at; at = at->parent())
        if (const auto* a = at->get<ClipAnimation>()) return a;
    return nullptr;
}

Pose animationPose(const ModelData& model, const ClipAnimation* animation) {
    if (!animation) return restPose(model);
    // Before its first play (or once stopped) the object shows its default clip's start.
    const std::string& current = animation->currentClip().empty() ? animation->defaultClip : animation->currentClip();
    Pose to = clipPose(model, *animation, current);
    if (!animation->isPlaying() || animation->fadingFrom().empty()) return to;
    // Each clip is sampled at its own normalized time before the two poses are blended.
    return blendPoses(clipPose(model, *animation, animation->fadingFrom()), to, animation->fadeProgress());
}

std::vector<Mat4> jointPalette(const ModelData& model, int skin, const Pose& pose) {
    // An index of -1 or one past the last skin gives an empty palette.
    if (skin < 0 || static_cast<std::size_t>(skin) >= model.skins.size()) return {};
    return skinPalette(model.skins[static_cast<std::size_t>(skin)], modelMatrices(model, pose));
}

}  // namespace hw
