#pragma once
// The building blocks of the sound generator: a seeded noise source, filters, envelopes
// and buffer helpers. Everything is plain double arithmetic with fixed seeds, so every
// run writes the same samples.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace sounds {

constexpr double kTau = 2 * std::numbers::pi;

using Samples = std::vector<double>;

/// A rendered clip: mono, or stereo interleaved (left, right).
struct Clip {
    int rate = 22050;
    int channels = 1;
    Samples samples;
    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

inline std::size_t framesOf(double seconds, int rate) {
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

/// xorshift32: the same sequence on every platform.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double next() {  // -1 .. 1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }
    double uniform(double lo, double hi) { return lo + (hi - lo) * (next() * 0.5 + 0.5); }

private:
    std::uint32_t state_;
};

/// One-pole low-pass, for smoothing and colouring noise.
struct OnePole {
    double a = 1, y = 0;
    OnePole() = default;
    OnePole(double cutoffHz, int rate) { set(cutoffHz, rate); }
    void set(double cutoffHz, int rate) { a = 1 - std::exp(-kTau * cutoffHz / rate); }
    double operator()(double x) { return y += a * (x - y); }
};

/// A second-order section (the usual audio cookbook shapes).
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass, Peak };
    Biquad() = default;
    Biquad(Kind kind, double hz, double q, int rate, double gainDb = 0) { set(kind, hz, q, rate, gainDb); }
    void set(Kind kind, double hz, double q, int rate, double gainDb = 0);
    double operator()(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Attack-decay envelope: rises linearly over `attack` s, then falls exponentially
/// with time constant `decay` s.
inline double attackDecay(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

/// 0 before `start`, rising over `fade` s to 1, holding, falling over `fade` to 0 at `end`.
inline double window(double t, double start, double end, double fade) {
    if (t <= start || t >= end) return 0;
    return std::fmin(1.0, std::fmin((t - start) / fade, (end - t) / fade));
}

/// Scales the clip so its largest sample is `peak`.
void normalize(Samples& s, double peak);
/// Short linear fades so a one-off clip neither starts nor ends with a click.
void fadeEdges(Samples& s, int rate, double in, double out);
/// Root mean square of the samples.
double rms(const Samples& s);

/// Runs `filter` over a loop of samples as if it had been playing forever: two passes,
/// keeping the second, so the filter's memory at the start is what the end leaves.
template <class F> void filterLoop(Samples& s, F&& filter) {
    for (double v : s) (void)filter(v);
    for (double& v : s) v = filter(v);
}

}  // namespace sounds
