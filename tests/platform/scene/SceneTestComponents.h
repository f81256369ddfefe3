#pragma once
// Small component classes that the scene-file tests place: one field of every kind, and
// operations with and without an argument.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Registry.h"

namespace scenetest {

struct Pusher : hw::Behaviour {
    int pushed = 0;
    int last = -1;
    void push() { ++pushed; }
    void pushBy(int n) { last = n; }
};

/// Accepted wherever a Pusher is expected.
struct SpecialPusher : Pusher {};

struct Holder : hw::Behaviour {
    static inline int awakeCalls = 0;
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    hw::Vec3 offset{};
    hw::Color tint{};
    hw::SceneObject* target = nullptr;
    std::vector<hw::SceneObject*> targets;
    Pusher* pusher = nullptr;
    std::vector<Pusher*> pushers;
    hw::TemplateRef spawn;
    hw::Binding onPress;
    std::vector<int> numbers;
    void awake() override { ++awakeCalls; }
};

}  // namespace scenetest
