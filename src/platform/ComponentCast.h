#pragma once
// componentAs<T>(c): the component as a T (its own class or a base of it), or nullptr; the
// answer of dynamic_cast, remembered per registered class. A frame asks objects for
// components they mostly do not have (get<RigidBody>() up a tree, get<Collider>() on
// every object of a gathering), and a miss then costs a table read, not a walk of the
// class hierarchy.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/Component.h"
#include "platform/Registry.h"

namespace hw {

namespace detail {

/// A number of its own for each type componentAs is asked about, counted from 0.
std::size_t newCastSlot();
template <class T> std::size_t castSlot() {
    static const std::size_t slot = newCastSlot();
    return slot;
}

// ClassInfo::castKinds entries.
enum : std::uint8_t { kCastUnknown = 0, kCastNo = 1, kCastExact = 2, kCastBase = 3 };

}  // namespace detail

template <class T> T* componentAs(Component& c) {
    if constexpr (std::is_same_v<T, Component>) {
        return &c;
    } else {
        const ClassInfo* info = c.registeredClass();
        if (!info) return dynamic_cast<T*>(&c);  // made on its own, outside any scene
        const std::size_t slot = detail::castSlot<T>();
        if (slot >= info->castKinds.size()) info->castKinds.resize(slot + 1, detail::kCastUnknown);
        std::uint8_t& kind = info->castKinds[slot];
        if (kind == detail::kCastUnknown) {
            // Every component of a class is made as exactly that class: one answer fits all.
            T* t = dynamic_cast<T*>(&c);
            kind = !t ? detail::kCastNo : typeid(c) == typeid(T) ? detail::kCastExact : detail::kCastBase;
            return t;
        }
        if (kind == detail::kCastNo) return nullptr;
        if (kind == detail::kCastExact) return static_cast<T*>(&c);
        return dynamic_cast<T*>(&c);
    }
}

template <class T> const T* componentAs(const Component& c) { return componentAs<T>(const_cast<Component&>(c)); }

}  // namespace hw
