#include "transport/RouteProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace hw {

namespace {
Vec3 ground(const Vec3& v) { return {v.x, 0, v.z}; }
constexpr float kMuchNearer = 0.25f;  // an earlier segment wins only at a quarter the distance
// Metres taken off a distance to a segment's box so that it stays below the distance
// measured to the segment itself, whatever the rounding of that measure.
constexpr float kRounding = 0.01f;
}  // namespace

RouteProgress::RouteProgress(std::vector<Vec3> points) : points_(std::move(points)) {
    float s = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) {
            s += hw::length(ground(points_[i] - points_[i - 1]));
            const Vec3& a = points_[i - 1];
            const Vec3& b = points_[i];
            boxes_.push_back({std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z)});
        }
        arcs_.push_back(s);
    }
}

float RouteProgress::nearestSq(std::size_t i, const Vec3& p) const {
    const Box& b = boxes_[i];
    const float dx = std::max({b.loX - p.x, 0.0f, p.x - b.hiX}), dz = std::max({b.loZ - p.z, 0.0f, p.z - b.hiZ});
    const float d = std::max(0.0f, std::sqrt(dx * dx + dz * dz) - kRounding);
    return d * d;
}

float RouteProgress::onSegment(std::size_t i, const Vec3& p, float& distanceSq) const {
    const Vec3 a = ground(points_[i]), b = ground(points_[i + 1]), q = ground(p);
    const Vec3 ab = b - a;
    const float len2 = dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec3 d = q - (a + ab * t);
    distanceSq = dot(d, d);
    return arcs_[i] + t * std::sqrt(len2);
}

float RouteProgress::along(const Vec3& p, std::size_t& segment) const {
    if (empty()) return 0;
    segment = std::min(segment, points_.size() - 2);
    // The nearest is the first segment with the least weighed distance. The one found last
    // time bounds that least distance, so a segment whose box lies farther off cannot be
    // it and is passed over without measuring.
    float bound = 0;
    onSegment(segment, p, bound);
    float best = std::numeric_limits<float>::max(), bestAlong = 0;
    std::size_t bestSeg = segment;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        if (nearestSq(i, p) / (i < segment ? kMuchNearer : 1.0f) > bound) continue;
        float d2 = 0;
        const float s = onSegment(i, p, d2);
        const float weighed = i < segment ? d2 / kMuchNearer : d2;
        if (weighed < best) {
            best = weighed;
            bestAlong = s;
            bestSeg = i;
        }
    }
    segment = bestSeg;
    return bestAlong;
}

float RouteProgress::along(const Vec3& p) const {
    std::size_t from = 0;
    return along(p, from);
}

Vec3 RouteProgress::at(float s) const {
    std::size_t hint = 0;
    return at(s, hint);
}

Vec3 RouteProgress::at(float s, std::size_t& hint) const {
    if (points_.empty()) return {};
    if (empty() || s <= 0) return points_.front();
    if (std::isnan(s)) return points_.back();
    // The first point at least `s` along (the distances only grow): on from the hint
    // while every point before it lies short of `s`, else a search by halves.
    std::size_t i = 0;
    if (hint >= 1 && hint < arcs_.size() && arcs_[hint - 1] < s) {
        i = hint;
        while (i < arcs_.size() && arcs_[i] < s) ++i;
    } else {
        i = static_cast<std::size_t>(std::lower_bound(arcs_.begin() + 1, arcs_.end(), s) - arcs_.begin());
    }
    hint = i;
    if (i == arcs_.size()) return points_.back();
    const float span = arcs_[i] - arcs_[i - 1];
    return lerp(points_[i - 1], points_[i], span > 0 ? (s - arcs_[i - 1]) / span : 0.0f);
}

std::string distanceText(float metres) {
    char buf[32];
    metres = std::max(0.0f, metres);
    if (metres < 995)
        std::snprintf(buf, sizeof buf, "%d m", static_cast<int>(std::lround(metres / 10)) * 10);
    else
        std::snprintf(buf, sizeof buf, "%.1f km", metres / 1000);
    return buf;
}

long distanceShown(float metres) {
    metres = std::max(0.0f, metres);
    if (metres < 995) return std::lround(metres / 10) * 10;
    // Tenths of a kilometre as "%.1f" rounds them: a float times ten is exact in a
    // double, and nearbyint rounds halves to even as printf does.
    return 1000000 + static_cast<long>(std::nearbyint(static_cast<double>(metres / 1000) * 10));
}

}  // namespace hw
