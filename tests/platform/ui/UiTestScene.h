#pragma once
// Small helpers for building UI scenes in code.
#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace uitest {

inline hw::RuntimeServices quiet() {
    hw::RuntimeServices s;
    s.echoLog = false;
    return s;
}

/// A root object carrying a Canvas.
inline hw::SceneObject& canvas(hw::Scene& s, const char* name, int sortOrder = 0) {
    hw::SceneObject& o = s.createObject(name);
    o.add<hw::Canvas>().sortOrder = sortOrder;
    return o;
}

/// A child whose rectangle is w x h centred on (cx, cy) of its parent's top-left corner.
inline hw::SceneObject& boxAt(hw::Scene& s, hw::SceneObject& parent, const char* name, float cx, float cy,
                              float w = 80, float h = 80) {
    hw::SceneObject& o = s.createObject(name, &parent);
    auto& r = o.add<hw::UiRect>();
    r.anchorMin = r.anchorMax = {0, 0, 0};
    r.pivot = {0.5f, 0.5f, 0};
    r.offset = {cx, cy, 0};
    r.size = {w, h, 0};
    return o;
}

}  // namespace uitest
