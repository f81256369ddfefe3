/*
 * Holds the registered component classes and finds them by name or by C++ type. classes_ owns the
 * entries and both maps point to them.
 */
#include "platform/Registry.h"

#include "platform/ComponentCast.h"

namespace hw {

const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::operation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

namespace detail {
std::size_t newCastSlot() {
    static std::size_t next = 0;
    // The first type asked about gets 0, the next 1; castSlot keeps the number in a static, so a
    // type draws it once.
    return next++;
}
}  // namespace detail

Registry& Registry::instance() {
    // Built on first use, since registrations run from static initialisers in several .cpp files,
    // whose order is not fixed.
    static Registry registry;
    return registry;
}

void Registry::add(ClassInfo info) {
    // Each entry has its own allocation, so pointers to it stay valid when the vector grows.
    classes_.push_back(std::make_unique<ClassInfo>(std::move(info)));
    const ClassInfo* added = classes_.back().get();
    byName_.emplace(added->name, added);
    byType_.emplace(added->type, added);
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string Registry::nameOf(std::type_index type) const {
    const ClassInfo* c = find(type);
    return c ? c->name : std::string("?");
}

std::vector<const ClassInfo*> Registry::all() const {
    std::vector<const ClassInfo*> out;
    for (auto& c : classes_) out.push_back(c.get());
    return out;
}

}  // namespace hw
