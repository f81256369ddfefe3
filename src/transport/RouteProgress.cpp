#include "transport/RouteProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace hw {

namespace {
Vec3 ground(const Vec3& v) { return {v.x, 0, v.z}; }
constexpr float kMuchNearer = 0.25f;  // an earlier segment wins only at a quarter the distance
}  // namespace

RouteProgress::RouteProgress(std::vector<Vec3> points) : points_(std::move(points)) {
    float s = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) s += hw::length(ground(points_[i] - points_[i - 1]));
        arcs_.push_back(s);
    }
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
    float best = std::numeric_limits<float>::max(), bestAlong = 0;
    std::size_t bestSeg = segment;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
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
    if (points_.empty()) return {};
    if (empty() || s <= 0) return points_.front();
    for (std::size_t i = 1; i < points_.size(); ++i)
        if (s <= arcs_[i]) {
            const float span = arcs_[i] - arcs_[i - 1];
            return lerp(points_[i - 1], points_[i], span > 0 ? (s - arcs_[i - 1]) / span : 0.0f);
        }
    return points_.back();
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
