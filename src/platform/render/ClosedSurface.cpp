#include "platform/render/ClosedSurface.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace hw {

int closedSurfaceSide(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices) {
    if (indices.empty() || indices.size() % 3 != 0) return 0;
    // Flat-shaded meshes repeat a corner once per face: corners at one position are one.
    // Sorted vectors rather than maps: this runs over every primitive when it is uploaded.
    std::vector<std::uint32_t> byPlace(positions.size());
    for (std::size_t i = 0; i < byPlace.size(); ++i) byPlace[i] = static_cast<std::uint32_t>(i);
    auto place = [&](std::uint32_t i) { return std::make_tuple(positions[i].x, positions[i].y, positions[i].z); };
    std::sort(byPlace.begin(), byPlace.end(), [&](std::uint32_t a, std::uint32_t b) { return place(a) < place(b); });
    std::vector<std::uint32_t> corner(positions.size());
    std::uint32_t id = 0;
    for (std::size_t k = 0; k < byPlace.size(); ++k) {
        if (k > 0 && place(byPlace[k - 1]) < place(byPlace[k])) ++id;
        corner[byPlace[k]] = id;
    }
    std::vector<std::uint64_t> edges;  // directed, (from << 32) | to
    edges.reserve(indices.size());
    double volume = 0;
    Vec3 lo = positions.empty() ? Vec3{} : positions[0], hi = lo;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const std::uint32_t i[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (std::max({i[0], i[1], i[2]}) >= positions.size()) return 0;
        const std::uint32_t c[3] = {corner[i[0]], corner[i[1]], corner[i[2]]};
        if (c[0] == c[1] || c[1] == c[2] || c[2] == c[0]) return 0;  // a degenerate triangle: not a clean surface
        for (int k = 0; k < 3; ++k) edges.push_back(std::uint64_t{c[k]} << 32 | c[(k + 1) % 3]);
        const Vec3 &a = positions[i[0]], &b = positions[i[1]], &d = positions[i[2]];
        volume += static_cast<double>(dot(a, cross(b, d)));
        for (const Vec3* p : {&a, &b, &d}) {
            lo = {std::min(lo.x, p->x), std::min(lo.y, p->y), std::min(lo.z, p->z)};
            hi = {std::max(hi.x, p->x), std::max(hi.y, p->y), std::max(hi.z, p->z)};
        }
    }
    // Each directed edge once, and its reverse once.
    std::sort(edges.begin(), edges.end());
    if (std::adjacent_find(edges.begin(), edges.end()) != edges.end()) return 0;
    for (std::uint64_t e : edges)
        if (!std::binary_search(edges.begin(), edges.end(), (e << 32) | (e >> 32))) return 0;
    // Six times the enclosed volume; a flat (two-sided) sheet encloses nothing.
    const double size = static_cast<double>(length(hi - lo));
    if (std::fabs(volume) <= 1e-6 * size * size * size) return 0;
    return volume > 0 ? 1 : -1;
}

int cullWinding(int side, float determinant, float eyeDistance, float radius, float nearClip) {
    if (side == 0 || determinant == 0 || !(eyeDistance >= radius + 2 * nearClip + 0.1f)) return 0;
    return determinant > 0 ? side : -side;
}

}  // namespace hw
