#include "platform/physics/PhysicsObjects.h"

#include <algorithm>

#include "platform/Registry.h"
#include "platform/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"

namespace hw {

namespace {
// The classes the entries are made of.
const std::vector<const ClassInfo*>& physicsClasses() {
    static const std::vector<const ClassInfo*> classes = [] {
        const Registry& r = Registry::instance();
        std::vector<const ClassInfo*> out;
        for (const ClassInfo* info : {r.find(typeid(RigidBody)), r.find(typeid(BoxCollider)), r.find(typeid(SphereCollider)),
                                      r.find(typeid(CapsuleCollider)), r.find(typeid(VehicleController))})
            if (info) out.push_back(info);
        return out;
    }();
    return classes;
}

// The component as a collider. The three collider classes are asked for first: an exact
// class is a table read, where a cast to their base Collider is a dynamic_cast each time
// (a gathering asks every component of every object).
Collider* colliderIn(Component& c) {
    if (auto* box = componentAs<BoxCollider>(c)) return box;
    if (auto* sphere = componentAs<SphereCollider>(c)) return sphere;
    if (auto* capsule = componentAs<CapsuleCollider>(c)) return capsule;
    return componentAs<Collider>(c);
}
}  // namespace

const std::vector<PhysicsObjects::Entry>& PhysicsObjects::of(const Scene& scene) {
    if (scene_ == &scene && version_ == scene.structureVersion()) return entries_;
    bool changed = scene_ != &scene;
    look(scene, now_);
    if (changed || now_ != walked_) {
        // Gathered into kept entries, so a walk that finds what it found before makes no
        // allocation (each entry's collider list keeps its room).
        std::size_t count = 0;
        int bodies = 0;
        for (auto& r : scene.roots()) gather(*r, -1, bodies, gathered_, count);
        const auto found = gathered_.begin() + static_cast<std::ptrdiff_t>(count);
        if (changed || !std::equal(gathered_.begin(), found, entries_.begin(), entries_.end())) {
            entries_.assign(gathered_.begin(), found);
            changed = true;
        }
        walked_.swap(now_);
    }
    nextState_.clear();
    for (const Entry& e : entries_) {
        nextState_.push_back(e.object->id());
        for (const auto& [c, index] : e.colliders) nextState_.push_back((c->enabled() ? 1u : 0u) | (c->isTrigger ? 2u : 0u));
    }
    if (nextState_ != state_) {
        state_.swap(nextState_);
        changed = true;
    }
    if (changed) ++generation_;
    scene_ = &scene;
    version_ = scene.structureVersion();
    return entries_;
}

void PhysicsObjects::reset() {
    scene_ = nullptr;
    entries_.clear();
    gathered_.clear();
    walked_.clear();
    state_.clear();
    ++generation_;
}

// The entries are a function of these alone: which physics components there are, on
// which objects, and which of those objects are active (the order of objects in the
// scene never changes for objects that stay).
void PhysicsObjects::look(const Scene& scene, std::vector<Seen>& out) const {
    out.clear();
    for (const ClassInfo* info : physicsClasses())
        for (const Component* c : scene.componentsOf(*info))
            out.push_back({c, c->object().id(), c->object().activeInHierarchy()});
}

// Fills out[count] (reusing what is there) and moves `count` on when the object has a body
// or colliders.
void PhysicsObjects::gather(SceneObject& o, int bodyIndex, int& bodies, std::vector<Entry>& out, std::size_t& count) {
    if (!o.activeSelf()) return;
    if (count == out.size()) out.emplace_back();
    Entry& e = out[count];
    e.object = &o;
    e.body = o.get<RigidBody>();
    e.vehicle = nullptr;
    e.bodyIndex = bodyIndex;
    e.colliders.clear();
    if (e.body) {
        e.vehicle = o.get<VehicleController>();
        e.bodyIndex = bodyIndex = bodies++;
    }
    const auto& comps = o.components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (Collider* c = colliderIn(*comps[i])) e.colliders.emplace_back(c, i);
    if (e.body || !e.colliders.empty()) ++count;  // `e` is not used below: out may grow
    for (auto& ch : o.children()) gather(*ch, bodyIndex, bodies, out, count);
}

}  // namespace hw
