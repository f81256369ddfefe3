/*
 * Evaluates keyframe channels at a time and writes the results into a pose. For each usable
 * channel, sampleClip() has keyAt() find the two surrounding keys and blends their values.
 */
#include "platform/anim/ClipSampling.h"

#include <algorithm>

namespace hw {

namespace {

struct Key {
    std::size_t a = 0, b = 0;  // the keys either side of the time
    float t = 0;               // 0 at a .. 1 at b
};

// Needs at least one key, which sampleClip() checks, and times in ascending order. With times 0, 1
// and 3, time 2 gives a = 1, b = 2 and t = 0.5. Outside the range a and b are the same end key.
Key keyAt(const std::vector<float>& times, float time) {
    Key k;
    if (time <= times.front()) return k;
    if (time >= times.back()) {
        k.a = k.b = times.size() - 1;
        return k;
    }
    // The time lies strictly between the first and last key here, so b is at least 1 and a valid
    // index, and a is never below 0.
    k.b = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    k.a = k.b - 1;
    const float span = times[k.b] - times[k.a];
    k.t = span > 0 ? (time - times[k.a]) / span : 0;
    return k;
}

}  // namespace

void sampleClip(const ModelClip& clip, float time, Pose& pose) {
    for (const ClipChannel& ch : clip.channels) {
        if (ch.node < 0 || static_cast<std::size_t>(ch.node) >= pose.size() || ch.times.empty()) continue;
        const std::size_t width = ch.path == ChannelPath::Rotation ? 4 : 3;
        // Values are stored flat, 4 floats per rotation key and 3 otherwise: 5 rotation keys need
        // 20 floats. Any other count would make the indexing below read wrong or missing values.
        if (ch.values.size() != ch.times.size() * width) continue;
        Key k = keyAt(ch.times, time);
        // Blending a key with itself gives its own value, so stepped channels need no separate
        // path.
        if (ch.interpolation == Interpolation::Step) k.b = k.a;
        const float* a = &ch.values[k.a * width];
        const float* b = &ch.values[k.b * width];
        NodeTransform& node = pose[static_cast<std::size_t>(ch.node)];
        if (ch.path == ChannelPath::Rotation) {
            const Quat qa = Quat{a[0], a[1], a[2], a[3]}.normalized(), qb = Quat{b[0], b[1], b[2], b[3]}.normalized();
            node.rotation = k.a == k.b ? qa : slerp(qa, qb, k.t).normalized();
            continue;
        }
        const Vec3 v = lerp({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, k.t);
        (ch.path == ChannelPath::Translation ? node.translation : node.scale) = v;
    }
}

// Values outside 0 to 1 are held at the ends: on a 2 s clip 0.5 gives 1 s and 1.5 gives 2 s.
float clipTimeAt(const ModelClip& clip, float normalizedTime) {
    return std::clamp(normalizedTime, 0.0f, 1.0f) * clip.duration;
}

}  // namespace hw
