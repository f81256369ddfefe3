#include "platform/physics/PhysicsObjects.h"

#include "platform/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"

namespace hw {

const std::vector<PhysicsObjects::Entry>& PhysicsObjects::of(const Scene& scene) {
    if (scene_ != &scene || version_ != scene.structureVersion()) {
        std::vector<Entry> entries;
        std::vector<std::uint64_t> state;
        int bodies = 0;
        for (auto& r : scene.roots()) gather(*r, -1, bodies, entries, state);
        if (scene_ != &scene || entries != entries_ || state != state_) {
            entries_ = std::move(entries);
            state_ = std::move(state);
            ++generation_;
        }
        scene_ = &scene;
        version_ = scene.structureVersion();
    }
    return entries_;
}

void PhysicsObjects::reset() {
    scene_ = nullptr;
    entries_.clear();
    state_.clear();
    ++generation_;
}

void PhysicsObjects::gather(SceneObject& o, int bodyIndex, int& bodies, std::vector<Entry>& out,
                            std::vector<std::uint64_t>& state) {
    if (!o.activeSelf()) return;
    Entry e{&o, o.get<RigidBody>(), nullptr, bodyIndex, {}};
    if (e.body) {
        e.vehicle = o.get<VehicleController>();
        e.bodyIndex = bodyIndex = bodies++;
    }
    const auto& comps = o.components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (auto* c = componentAs<Collider>(*comps[i])) e.colliders.emplace_back(c, i);
    if (e.body || !e.colliders.empty()) {
        state.push_back(o.id());
        for (const auto& [c, index] : e.colliders) state.push_back((c->enabled() ? 1u : 0u) | (c->isTrigger ? 2u : 0u));
        out.push_back(std::move(e));
    }
    for (auto& ch : o.children()) gather(*ch, bodyIndex, bodies, out, state);
}

}  // namespace hw
