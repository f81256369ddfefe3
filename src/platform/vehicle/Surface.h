#pragma once
// What the ground is made of where a wheel stands: grip (a factor on the tyres' friction)
// and rolling resistance. A Surface covers the footprint of its object, seen from above:
// its local x-z square of side `size` (scale included), or the disc inside it when
// `round`. Where footprints overlap the smallest wins, so a road laid over a field is
// road and a car park on a road is car park. Outside every footprint a wheel is on plain
// road.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hw {

class Scene;

class Surface : public Component {
public:
    float grip = 1.0f;
    float rollingResistance = 0.012f;  ///< share of the weight that rolling costs
    Vec3 size{1, 1, 1};                ///< footprint in local units (x and z are used)
    bool round = false;

    /// The footprint's area in square metres (world scale).
    float area() const;
    /// Whether the world point `p` lies over the footprint.
    bool covers(const Vec3& p) const { return placed().covers(*this, p); }

    /// Where the object stands, as covers() reads it: kept by a map between moves.
    struct Placement {
        Vec3 position{}, scale{1, 1, 1};
        Quat inverse{};
        bool covers(const Surface& s, const Vec3& p) const;
        /// Turned about the up axis alone: covers() then holds nothing farther off on the
        /// ground than the footprint's corners (see SurfaceMap::at).
        bool turnedFlat() const;
    };
    Placement placed() const;
};

/// Plain road, for wheels outside every footprint.
struct SurfaceInfo {
    float grip = 1.0f;
    float rollingResistance = 0.012f;
};

/// The active surfaces of a scene, gathered again when its structure changes.
class SurfaceMap {
public:
    /// What lies under the world point `p`.
    SurfaceInfo at(const Scene& scene, const Vec3& p);

private:
    struct Entry {
        const Surface* surface;
        Surface::Placement placement;
        std::uint64_t placedAt;  ///< the object's transform version the placement is for
        bool flat = false;       ///< placement.turnedFlat()
        // The square of the ground distance beyond which the footprint surely misses,
        // for the size it was worked out for (flat placements only).
        Vec3 reachFor{};
        double reach2 = 0;
    };
    const Scene* scene_ = nullptr;
    std::uint64_t version_ = ~0ull;
    std::uint64_t moveStamp_ = ~0ull;  ///< the scene's move stamp when the placements were checked
    std::vector<Entry> surfaces_;  ///< smallest first
};

}  // namespace hw
