#include "world/Door.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/anim/ClipAnimation.h"

namespace hw {

void Door::start() {
    anim = object().get<ClipAnimation>();
    _animName = anim ? anim->defaultClip : std::string{};
}

void Door::onTriggerEnter(SceneObject& other) {
    if (!anim || other.tag() != "Player") return;
    anim->setSpeed(_animName, AnimSpeed);
    anim->setNormalizedTime(_animName, 0);
    anim->play();
}

void Door::onTriggerExit(SceneObject& other) {
    if (!anim || other.tag() != "Player") return;
    anim->setSpeed(_animName, -AnimSpeed);
    // A clip that played to its end has gone back to 0: close from fully open.
    if (!(anim->normalizedTime(_animName) > 0)) anim->setNormalizedTime(_animName, 1);
    anim->play();
}

HW_REGISTER(Door, "Door") {
    c.field("anim", &Door::anim).field("AnimSpeed", &Door::AnimSpeed).field("_animName", &Door::_animName);
}

}  // namespace hw
