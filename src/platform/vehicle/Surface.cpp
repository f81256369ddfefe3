#include "platform/vehicle/Surface.h"

#include <algorithm>
#include <cmath>

#include "platform/Registry.h"
#include "platform/Scene.h"

namespace hw {

float Surface::area() const {
    Vec3 s = object().worldScale();
    float a = size.x * s.x * size.z * s.z;
    return round ? a * 3.14159265f / 4 : a;
}

Surface::Placement Surface::placed() const {
    const SceneObject& o = object();
    return {o.position(), o.worldScale(), o.rotation().inverse()};
}

bool Surface::Placement::covers(const Surface& surface, const Vec3& p) const {
    Vec3 local = inverse * (p - position);
    float x = local.x / std::max(1e-6f, scale.x * surface.size.x), z = local.z / std::max(1e-6f, scale.z * surface.size.z);
    return surface.round ? x * x + z * z <= 0.25f : std::fabs(x) <= 0.5f && std::fabs(z) <= 0.5f;
}

bool Surface::Placement::turnedFlat() const {
    // The turn of x and z is then the ground offset turned and scaled by |q|^2, here
    // within 0.1 % of 1.
    return inverse.x == 0 && inverse.z == 0 &&
           std::fabs(double(inverse.w) * inverse.w + double(inverse.y) * inverse.y - 1) < 1e-3;
}

SurfaceInfo SurfaceMap::at(const Scene& scene, const Vec3& p) {
    if (&scene != scene_ || scene.structureVersion() != version_) {
        scene_ = &scene;
        version_ = scene.structureVersion();
        surfaces_.clear();
        static const ClassInfo* const surfaceClass = Registry::instance().find(typeid(Surface));
        for (Component* c : scene.componentsOf(*surfaceClass))
            if (c->enabled() && c->object().activeInHierarchy())
                surfaces_.push_back({static_cast<Surface*>(c), {}, ~0ull});
        std::stable_sort(surfaces_.begin(), surfaces_.end(),
                         [](const Entry& a, const Entry& b) { return a.surface->area() < b.surface->area(); });
        moveStamp_ = ~0ull;
    }
    // Every wheel asks every step; a footprint's place is read again only after a move,
    // and looked at only when something in the scene has moved since the last question.
    const bool moved = scene.moveStamp() != moveStamp_;
    moveStamp_ = scene.moveStamp();
    for (Entry& e : surfaces_) {
        const std::uint64_t version = moved ? e.surface->object().transformVersion() : e.placedAt;
        if (e.placedAt != version) {
            e.placement = e.surface->placed();
            e.placedAt = version;
            e.flat = e.placement.turnedFlat();
            e.reachFor = {std::nanf(""), 0, 0};
        }
        if (e.flat) {
            // A point covered lies no farther off on the ground than the corners; 1 % of
            // room takes in the scale by |q|^2 and every rounding of covers() many times.
            const Vec3& size = e.surface->size;
            if (!(size.x == e.reachFor.x && size.z == e.reachFor.z)) {
                const double halfX = 0.5 * std::max(1e-6f, e.placement.scale.x * size.x);
                const double halfZ = 0.5 * std::max(1e-6f, e.placement.scale.z * size.z);
                e.reachFor = size;
                e.reach2 = 1.01 * (halfX * halfX + halfZ * halfZ);
            }
            const double dx = double(p.x) - e.placement.position.x, dz = double(p.z) - e.placement.position.z;
            if (dx * dx + dz * dz > e.reach2) continue;
        }
        if (e.placement.covers(*e.surface, p)) return {e.surface->grip, e.surface->rollingResistance};
    }
    return {};
}

HW_REGISTER(Surface, "Surface") {
    c.field("grip", &Surface::grip)
        .field("rollingResistance", &Surface::rollingResistance)
        .field("size", &Surface::size)
        .field("round", &Surface::round);
}

}  // namespace hw
