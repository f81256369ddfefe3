// Ambient loops for the levels, played as sources placed in the world: the city's
// traffic and voices, the countryside's wind and insects, a helicopter overhead, birds.
// Each event is laid on the loop circularly (what runs past the end continues at the
// start) and noise is filtered round the loop, so each loop is seamless.
#include <algorithm>
#include <functional>

#include "Sounds.h"

namespace sounds {

namespace {

constexpr int kRate = 22050;
using BQ = Biquad::Kind;

// Adds `voice(t)` for `seconds` from `start` into the loop, wrapping round its end.
void addWrapped(Samples& s, double start, double seconds, const std::function<double(double)>& voice) {
    const std::size_t first = framesOf(start, kRate), count = framesOf(seconds, kRate);
    for (std::size_t k = 0; k < count; ++k) s[(first + k) % s.size()] += voice(static_cast<double>(k) / kRate);
}

Samples loopNoise(std::size_t n, Noise& noise, Biquad filter) {
    Samples s(n);
    for (double& v : s) v = noise.next();
    filterLoop(s, filter);
    const double scale = 1 / std::max(1e-9, rms(s));
    for (double& v : s) v *= scale;
    return s;
}

// A loop-periodic slow wander in 0..1, made of whole-cycle sines over `seconds`.
struct Wander {
    double phase[3], weight[3];
    int cycles[3];
    double seconds;
    Wander(Noise& n, double loopSeconds, int slowest) : seconds(loopSeconds) {
        for (int k = 0; k < 3; ++k)
            phase[k] = n.uniform(0, kTau), weight[k] = n.uniform(0.5, 1.0), cycles[k] = slowest * (k + 1) + k;
    }
    double operator()(double t) const {
        double v = 0, w = 0;
        for (int k = 0; k < 3; ++k) v += weight[k] * std::sin(kTau * cycles[k] * t / seconds + phase[k]), w += weight[k];
        return 0.5 + 0.5 * v / w;
    }
};

}  // namespace

Clip cityAmbience() {
    const double seconds = 16;
    const std::size_t n = framesOf(seconds, kRate);
    Noise noise(71);
    Samples s(n, 0.0);
    // The far traffic: a steady low roar.
    Samples roar = loopNoise(n, noise, Biquad(BQ::LowPass, 350, 0.7, kRate));
    Samples tyres = loopNoise(n, noise, Biquad(BQ::BandPass, 900, 0.8, kRate));
    Samples murmur = loopNoise(n, noise, Biquad(BQ::BandPass, 550, 1.2, kRate));
    const Wander swell(noise, seconds, 1), talk(noise, seconds, 23);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = 0.35 * roar[i] * (0.7 + 0.3 * swell(t)) + 0.05 * murmur[i] * talk(t);
    }
    // Cars passing in the next street: a rising and falling tyre roar with an engine note.
    for (int k = 0; k < 9; ++k) {
        const double start = noise.uniform(0, seconds), len = noise.uniform(2.5, 5.0);
        const double level = noise.uniform(0.15, 0.4), hz = noise.uniform(70, 140);
        const std::size_t offset = framesOf(noise.uniform(0, seconds), kRate);
        double phase = 0;
        addWrapped(s, start, len, [&, level, len, hz, offset, phase](double t) mutable {
            const double bell = std::pow(std::sin(std::numbers::pi * t / len), 3);
            // The note drops as the car comes by and goes.
            phase += kTau * hz * (1 + 0.04 * (0.5 - t / len)) / kRate;
            return level * bell * (0.5 * tyres[(offset + framesOf(t, kRate)) % n] + 0.25 * std::sin(phase) +
                                   0.1 * std::sin(2 * phase));
        });
    }
    // Far horns, now and then.
    for (double start : {3.3, 11.7}) {
        const double hz = noise.uniform(380, 450);
        for (int b = 0; b < (start < 5 ? 2 : 1); ++b)
            addWrapped(s, start + b * 0.28, 0.22, [hz](double t) {
                const double env = window(t, 0, 0.22, 0.02);
                double v = 0;
                for (int h = 1; h <= 5; ++h) v += std::sin(kTau * hz * h * t) / h + std::sin(kTau * hz * 1.26 * h * t) / h;
                return 0.05 * env * v;
            });
    }
    Biquad air(BQ::LowPass, 5000, 0.7, kRate);
    filterLoop(s, air);
    normalize(s, 0.6);
    return {kRate, 1, std::move(s)};
}

Clip countryAmbience() {
    const double seconds = 16;
    const std::size_t n = framesOf(seconds, kRate);
    Noise noise(83);
    Samples s(n, 0.0);
    Samples windLow = loopNoise(n, noise, Biquad(BQ::BandPass, 420, 0.9, kRate));
    Samples windHigh = loopNoise(n, noise, Biquad(BQ::BandPass, 1100, 1.4, kRate));
    Samples leaves = loopNoise(n, noise, Biquad(BQ::HighPass, 3200, 0.7, kRate));
    const Wander gust(noise, seconds, 1), flutter(noise, seconds, 7);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double g = gust(t);
        s[i] = 0.4 * windLow[i] * (0.4 + 0.6 * g) + 0.15 * windHigh[i] * g * g +
               0.08 * leaves[i] * std::pow(g, 3) * (0.6 + 0.4 * flutter(t));
    }
    // Crickets in the grass: a trill of quick pulses, a few bursts a second.
    for (double start = 0; start < seconds; start += noise.uniform(0.5, 1.4)) {
        const double hz = noise.uniform(4300, 4700), level = noise.uniform(0.01, 0.03);
        addWrapped(s, start, 0.3, [hz, level](double t) {
            const double pulses = std::max(0.0, std::sin(kTau * 32 * t));
            return level * window(t, 0, 0.3, 0.05) * pulses * std::sin(kTau * hz * t);
        });
    }
    normalize(s, 0.6);
    return {kRate, 1, std::move(s)};
}

// A helicopter hovering: the main rotor's blade slap, the tail rotor's buzz and the
// turbine's whine. Blade passes and tones make whole cycles over the 2 s loop.
Clip helicopter() {
    const double seconds = 2;
    const std::size_t n = framesOf(seconds, kRate);
    Noise noise(97);
    Samples slap(n, 0.0);
    const int passes = 36;  // 18 a second: a four-blade rotor at 270 rpm
    for (int k = 0; k < passes; ++k) {
        const double level = 1 + 0.12 * noise.next() + (k % 4 == 0 ? 0.15 : 0.0);
        addWrapped(slap, k * seconds / passes, 0.05, [level](double t) { return level * attackDecay(t, 0.002, 0.012); });
    }
    Samples body = loopNoise(n, noise, Biquad(BQ::LowPass, 700, 0.7, kRate));
    Samples thud = slap;
    Biquad thudFilter(BQ::LowPass, 120, 1.2, kRate);
    filterLoop(thud, thudFilter);
    const double thudScale = 1 / std::max(1e-9, rms(thud));
    Samples s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double tail = 0;
        for (int h = 1; h <= 6; ++h) tail += std::sin(kTau * 90 * h * t) / (h * h);  // 90 Hz: 180 cycles a loop
        s[i] = 0.9 * slap[i] * body[i] + 0.5 * thudScale * thud[i] + 0.12 * tail +
               0.05 * std::sin(kTau * 2400 * t) + 0.03 * std::sin(kTau * 4850 * t);
    }
    double mean = 0;
    for (double v : s) mean += v;
    for (double& v : s) v -= mean / static_cast<double>(n);
    normalize(s, 0.7);
    return {kRate, 1, std::move(s)};
}

// Under a hovering helicopter: the rotor's downwash, a gusting roar of air beaten by the
// blades, over the slap the rotor itself makes (played on top of helicopter()).
Clip rotorWash() {
    const double seconds = 4;
    const std::size_t n = framesOf(seconds, kRate);
    Noise noise(101);
    Samples low = loopNoise(n, noise, Biquad(BQ::LowPass, 400, 0.7, kRate));
    Samples air = loopNoise(n, noise, Biquad(BQ::BandPass, 1200, 0.6, kRate));
    const Wander gust(noise, seconds, 1);
    Samples s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double beat = 0.75 + 0.25 * std::sin(kTau * 18 * t);  // the blades' 18 passes a second
        s[i] = (0.7 * low[i] + 0.45 * air[i] * (0.6 + 0.4 * gust(t))) * beat;
    }
    normalize(s, 0.6);
    return {kRate, 1, std::move(s)};
}

// Birdsong: three kinds of call scattered over the loop with quiet between them.
Clip birds() {
    const double seconds = 12;
    const std::size_t n = framesOf(seconds, kRate);
    Noise noise(109);
    Samples s(n, 0.0);
    double start = 0.2;
    while (start < seconds) {
        const int kind = static_cast<int>(noise.uniform(0, 3));
        const double level = noise.uniform(0.25, 0.8);
        if (kind == 0) {
            // Quick rising chirps, two to four.
            const int count = 2 + static_cast<int>(noise.uniform(0, 3));
            const double lo = noise.uniform(2400, 3000), hi = lo + noise.uniform(1200, 2000);
            for (int c = 0; c < count; ++c)
                addWrapped(s, start + c * 0.13, 0.08, [=](double t) {
                    // Rising from lo to hi: the phase of a linear sweep.
                    const double phase = kTau * (lo * t + (hi - lo) * t * t / (2 * 0.08));
                    return level * std::sin(std::numbers::pi * t / 0.08) * std::sin(phase);
                });
            start += count * 0.13;
        } else if (kind == 1) {
            // A trill: one tone beating fast.
            const double hz = noise.uniform(4200, 5200), len = noise.uniform(0.3, 0.6);
            double phase = 0;
            addWrapped(s, start, len, [=](double t) mutable {
                const double beat = 0.5 + 0.5 * std::sin(kTau * 24 * t);
                phase += kTau * (hz + 150 * std::sin(kTau * 24 * t)) / kRate;
                return 0.7 * level * window(t, 0, len, 0.04) * beat * std::sin(phase);
            });
            start += len;
        } else {
            // A two-note whistle, falling.
            const double hz = noise.uniform(2800, 3500);
            for (int c = 0; c < 2; ++c) {
                const double f = c == 0 ? hz : hz * 0.84;
                double phase = 0;
                addWrapped(s, start + c * 0.2, 0.16, [=](double t) mutable {
                    phase += kTau * (f + 60 * std::sin(kTau * 6 * t)) / kRate;
                    return level * window(t, 0, 0.16, 0.03) * std::sin(phase);
                });
            }
            start += 0.4;
        }
        start += noise.uniform(0.4, 1.6);
    }
    normalize(s, 0.6);
    return {kRate, 1, std::move(s)};
}

}  // namespace sounds
