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

bool Surface::covers(const Vec3& p) const {
    const SceneObject& o = object();
    Vec3 s = o.worldScale();
    Vec3 local = o.rotation().inverse() * (p - o.position());
    float x = local.x / std::max(1e-6f, s.x * size.x), z = local.z / std::max(1e-6f, s.z * size.z);
    return round ? x * x + z * z <= 0.25f : std::fabs(x) <= 0.5f && std::fabs(z) <= 0.5f;
}

SurfaceInfo SurfaceMap::at(const Scene& scene, const Vec3& p) {
    if (&scene != scene_ || scene.structureVersion() != version_) {
        scene_ = &scene;
        version_ = scene.structureVersion();
        surfaces_.clear();
        for (Component* c : scene.componentsOf(*Registry::instance().find(typeid(Surface))))
            if (c->enabled() && c->object().activeInHierarchy()) surfaces_.push_back(static_cast<Surface*>(c));
        std::stable_sort(surfaces_.begin(), surfaces_.end(),
                         [](const Surface* a, const Surface* b) { return a->area() < b->area(); });
    }
    for (const Surface* s : surfaces_)
        if (s->covers(p)) return {s->grip, s->rollingResistance};
    return {};
}

HW_REGISTER(Surface, "Surface") {
    c.field("grip", &Surface::grip)
        .field("rollingResistance", &Surface::rollingResistance)
        .field("size", &Surface::size)
        .field("round", &Surface::round);
}

}  // namespace hw
