#include "platform/physics/PhysicsObjects.h"

#include "platform/Registry.h"
#include "platform/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"

namespace hw {

namespace {
// The classes the entries are made of: one of these made or destroyed means a new walk.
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
}  // namespace

const std::vector<PhysicsObjects::Entry>& PhysicsObjects::of(const Scene& scene) {
    if (scene_ == &scene && version_ == scene.structureVersion()) return entries_;
    const bool sameScene = scene_ == &scene;
    const bool changed = componentsChanged(scene);
    if (!sameScene || changed) {
        candidates_.clear();
        for (auto& r : scene.roots()) walk(*r, -1);
        walked_.swap(now_);
    }
    pickActive();
    if (!sameScene || nextEntries_ != entries_ || nextState_ != state_) {
        entries_.swap(nextEntries_);
        state_.swap(nextState_);
        ++generation_;
    }
    scene_ = &scene;
    version_ = scene.structureVersion();
    return entries_;
}

void PhysicsObjects::reset() {
    scene_ = nullptr;
    candidates_.clear();
    walked_.clear();
    entries_.clear();
    state_.clear();
    ++generation_;
}

bool PhysicsObjects::componentsChanged(const Scene& scene) {
    now_.clear();
    for (const ClassInfo* info : physicsClasses())
        for (const Component* c : scene.componentsOf(*info)) now_.emplace_back(c, c->object().id());
    return now_ != walked_;
}

void PhysicsObjects::walk(SceneObject& o, int owner) {
    Candidate c{{&o, o.get<RigidBody>(), nullptr, -1, {}}, owner};
    if (c.entry.body) {
        c.entry.vehicle = o.get<VehicleController>();
        c.owner = owner = static_cast<int>(candidates_.size());
    }
    const auto& comps = o.components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (auto* collider = componentAs<Collider>(*comps[i])) c.entry.colliders.emplace_back(collider, i);
    if (c.entry.body || !c.entry.colliders.empty()) candidates_.push_back(std::move(c));
    for (auto& ch : o.children()) walk(*ch, owner);
}

// The candidates active in the hierarchy, their bodies counted in scene order (an
// object's owner comes before it, so its index is known by then).
void PhysicsObjects::pickActive() {
    bodyIndex_.assign(candidates_.size(), -1);
    nextState_.clear();
    std::size_t n = 0;
    int bodies = 0;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        if (!c.entry.object->activeInHierarchy()) continue;
        if (c.entry.body) bodyIndex_[i] = bodies++;
        if (n == nextEntries_.size()) nextEntries_.emplace_back();
        Entry& e = nextEntries_[n++];
        e.object = c.entry.object;
        e.body = c.entry.body;
        e.vehicle = c.entry.vehicle;
        e.bodyIndex = c.owner >= 0 ? bodyIndex_[static_cast<std::size_t>(c.owner)] : -1;
        e.colliders = c.entry.colliders;
        nextState_.push_back(e.object->id());
        for (const auto& [collider, index] : e.colliders)
            nextState_.push_back((collider->enabled() ? 1u : 0u) | (collider->isTrigger ? 2u : 0u));
    }
    nextEntries_.resize(n);
}

}  // namespace hw
