#include "platform/physics/PhysicsWorld.h"

namespace hw {

namespace {
// Placeholder until the Bullet world lands: steps nothing, reports nothing.
class NullPhysicsWorld final : public PhysicsWorld {
public:
    void step(Scene&, float, std::vector<ContactEvent>&) override {}
};
}  // namespace

std::unique_ptr<PhysicsWorld> makeDefaultPhysicsWorld() { return std::make_unique<NullPhysicsWorld>(); }

}  // namespace hw
