/*
 * Connects the names written in scene files with the C++ test classes, listing for each class the
 * operations that can be called and the fields that can be set by name.
 */
#include "SceneTestComponents.h"

using scenetest::Holder;
using scenetest::Pusher;
using scenetest::SpecialPusher;

HW_REGISTER(Pusher, "ScenePusher") { c.op("push", &Pusher::push).op("pushBy", &Pusher::pushBy); }
HW_REGISTER(SpecialPusher, "SceneSpecialPusher") { c.op("push", &SpecialPusher::push); }
HW_REGISTER(Holder, "SceneTestHolder") {
    // These strings are what files and fault messages use, as in "SceneTestHolder.target". The
    // static awakeCalls counter is not registered.
    c.field("count", &Holder::count)
        .field("speed", &Holder::speed)
        .field("flag", &Holder::flag)
        .field("label", &Holder::label)
        .field("offset", &Holder::offset)
        .field("tint", &Holder::tint)
        .field("target", &Holder::target)
        .field("targets", &Holder::targets)
        .field("pusher", &Holder::pusher)
        .field("pushers", &Holder::pushers)
        .field("spawn", &Holder::spawn)
        .field("onPress", &Holder::onPress)
        .field("numbers", &Holder::numbers);
}
