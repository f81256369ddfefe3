#include "autopilot/PathGeometry.h"

#include <algorithm>
#include <cmath>

namespace hw::autopilot {

namespace {

constexpr float kPi = 3.14159265358979f;
// How many segments past the current one the vehicle may be found on, and how far
// ahead along the road their start may lie.
constexpr std::size_t kSearchAhead = 3;
constexpr float kSearchDistance = 25.0f;

float segmentLength(const Polyline& path, std::size_t i) { return length(flat(path[i + 1] - path[i])); }

// Parameter of the projection of p on segment i (unclamped) and the distance to it.
float project(const Polyline& path, std::size_t i, const Vec3& p, float& dist) {
    Vec3 a = flat(path[i]), d = flat(path[i + 1]) - a, q = flat(p);
    float len2 = dot(d, d);
    float t = len2 > 1e-6f ? dot(q - a, d) / len2 : 1.0f;
    Vec3 nearest = a + d * std::clamp(t, 0.0f, 1.0f);
    dist = length(q - nearest);
    return t;
}

}  // namespace

PathPosition locate(const Polyline& path, PathPosition from, const Vec3& p) {
    if (path.size() < 2) return {0, 1.0f};
    const std::size_t last = path.size() - 2;
    const std::size_t first = std::min(from.segment, last);
    PathPosition best{first, 0};
    float bestDist = 1e30f;
    const PathPosition here{first, from.segment > last ? 1.0f : from.t};
    for (std::size_t i = first; i <= std::min(first + kSearchAhead, last); ++i) {
        if (i > first && distanceTo(path, here, i) > kSearchDistance) break;
        float dist = 0;
        float t = project(path, i, p, dist);
        if (dist < bestDist - 1e-4f) {
            bestDist = dist;
            best = {i, t};
        }
    }
    // Past the end of a segment that is not the last: it is the start of the next one.
    while (best.segment < last && best.t >= 1.0f) {
        float dist = 0;
        best = {best.segment + 1, project(path, best.segment + 1, p, dist)};
    }
    best.t = std::max(best.t, 0.0f);
    if (best.segment < last) best.t = std::min(best.t, 1.0f);
    return best;
}

Vec3 pointAhead(const Polyline& path, PathPosition at, float ahead) {
    if (path.empty()) return {};
    if (path.size() == 1) return path[0];
    std::size_t i = std::min(at.segment, path.size() - 2);
    float along = std::clamp(at.t, 0.0f, 1.0f) * segmentLength(path, i) + ahead;
    while (i < path.size() - 1) {
        float len = segmentLength(path, i);
        if (along <= len && len > 1e-6f) {
            Vec3 a = path[i], b = path[i + 1];
            return a + (b - a) * (along / len);
        }
        along -= len;
        ++i;
    }
    return path.back();
}

float remaining(const Polyline& path, PathPosition at) {
    if (path.size() < 2) return 0;
    return std::max(0.0f, distanceTo(path, at, path.size() - 1));
}

float distanceTo(const Polyline& path, PathPosition at, std::size_t index) {
    if (path.size() < 2) return 0;
    return distanceAlong(path.size(), at, index, [&](std::size_t k) { return segmentLength(path, k); });
}

double segmentGap(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1) {
    struct P {
        double x, z;
    };
    const P p[4] = {{a0.x, a0.z}, {a1.x, a1.z}, {b0.x, b0.z}, {b1.x, b1.z}};
    // Which side of the line u-v the point w lies on (the sign), twice the triangle's area.
    auto side = [](const P& u, const P& v, const P& w) { return (v.x - u.x) * (w.z - u.z) - (v.z - u.z) * (w.x - u.x); };
    auto apart = [](double s, double t) { return (s > 0 && t < 0) || (s < 0 && t > 0); };
    if (apart(side(p[2], p[3], p[0]), side(p[2], p[3], p[1])) && apart(side(p[0], p[1], p[2]), side(p[0], p[1], p[3])))
        return 0;
    // Not crossing: the closest approach has an end of one on it.
    auto toSegment = [](const P& w, const P& u, const P& v) {
        const double dx = v.x - u.x, dz = v.z - u.z, len2 = dx * dx + dz * dz;
        const double t = len2 > 0 ? std::clamp(((w.x - u.x) * dx + (w.z - u.z) * dz) / len2, 0.0, 1.0) : 0.0;
        const double ex = u.x + dx * t - w.x, ez = u.z + dz * t - w.z;
        return std::sqrt(ex * ex + ez * ez);
    };
    return std::min({toSegment(p[0], p[2], p[3]), toSegment(p[1], p[2], p[3]), toSegment(p[2], p[0], p[1]),
                     toSegment(p[3], p[0], p[1])});
}

float headingError(const Vec3& forward, const Vec3& to) {
    float heading = std::atan2(forward.x, forward.z);
    float wanted = std::atan2(to.x, to.z);
    return std::remainder(wanted - heading, 2.0f * kPi);
}

float pursuitSteer(const Vec3& rearAxle, const Vec3& forward, const Vec3& target, float wheelbase,
                   float maxSteerDegrees) {
    Vec3 to = flat(target - rearAxle);
    float ld = length(to);
    if (ld < 1e-3f || maxSteerDegrees <= 0) return 0;
    float alpha = headingError(flat(forward), to);
    // A target behind the vehicle: full lock towards it.
    if (std::fabs(alpha) > kPi / 2) return alpha > 0 ? 1.0f : -1.0f;
    float delta = std::atan(2.0f * wheelbase * std::sin(alpha) / ld);
    return std::clamp(delta / (maxSteerDegrees * kPi / 180.0f), -1.0f, 1.0f);
}

}  // namespace hw::autopilot
