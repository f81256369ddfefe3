// Engine loops. Each is built from the firing pulses of its cylinders (uneven a little
// from cylinder to cylinder, as real engines are) exciting the resonances of the exhaust
// and body, plus what the kind adds: a diesel's injector clatter and turbo whistle, a
// truck's rough V8 beat and gear whine, a petrol car's smoother buzz and intake hiss.
//
// Everything repeats exactly over the loop: the pulses and noise are laid out on the
// loop's length and the filters run over it as if it had always been playing, so the
// end leads into the start without a seam. Frequencies here are those at pitch 1; the
// game plays the loops at 0.25 (idle) to 0.6 (full throttle).
#include <algorithm>

#include "Sounds.h"

namespace sounds {

namespace {

constexpr int kRate = 44100;
constexpr double kLoopSeconds = 1.6;

struct Resonance {
    double hz, q, gain;
};

struct EngineDesign {
    int cylinders;
    double firingHz;          // firings per second at pitch 1 (whole number per loop)
    double unevenTiming;      // firing-time spread between cylinders, fraction of a gap
    double unevenGain;        // loudness spread between cylinders
    double pulseMs;           // width of one combustion pulse
    std::vector<Resonance> body;
    double thump;             // the low firing pulse itself
    double clatter;           // diesel knock: sharp high bursts at each firing
    double clatterHz;
    double rumble;            // low broadband roar
    double rumbleHz;
    double whineHz, whine;    // turbo or gear whine (whole cycles per loop)
    double hiss;              // intake and fan hiss
    std::uint32_t seed;
};

EngineDesign designFor(EngineKind kind) {
    switch (kind) {
    case EngineKind::DieselBus:
        // A six-cylinder diesel: 120 firings/s at pitch 1 is 600 rpm at idle.
        return {6, 120, 0.05, 0.18, 0.9,
                {{260, 2.5, 1.0}, {520, 3.0, 0.55}, {1150, 4.0, 0.3}, {2300, 5.0, 0.12}},
                0.9, 0.55, 7000, 0.35, 900, 9062.5, 0.035, 0.08, 101};
    case EngineKind::ArmyTruck:
        // A big V8 diesel: the uneven bank firing gives its lumpy beat.
        return {8, 150, 0.16, 0.32, 1.1,
                {{190, 2.0, 1.0}, {410, 2.5, 0.6}, {880, 3.5, 0.35}, {1700, 4.0, 0.15}},
                1.1, 0.45, 5200, 0.5, 600, 3125, 0.05, 0.06, 202};
    case EngineKind::Car:
        // A four-cylinder petrol engine: smoother and brighter, no knock.
        return {4, 110, 0.03, 0.08, 0.6,
                {{480, 3.0, 1.0}, {960, 3.5, 0.6}, {1900, 4.5, 0.3}, {3800, 5.0, 0.12}},
                0.6, 0.05, 8000, 0.2, 1500, 0, 0.0, 0.12, 303};
    }
    return {};
}

}  // namespace

Clip engine(EngineKind kind) {
    const EngineDesign e = designFor(kind);
    const std::size_t n = framesOf(kLoopSeconds, kRate);
    Noise noise(e.seed);

    // Cylinder character: each has its own timing offset and strength, the same every cycle.
    std::vector<double> offset(e.cylinders), strength(e.cylinders);
    for (int c = 0; c < e.cylinders; ++c) {
        offset[c] = e.unevenTiming * noise.next();
        strength[c] = 1 + e.unevenGain * noise.next();
    }
    // The excitations: the pressure pulse of each firing and its high knock.
    Samples pulse(n, 0.0), knock(n, 0.0);
    const auto firings = static_cast<int>(std::lround(e.firingHz * kLoopSeconds));
    const double tau = e.pulseMs / 1000;
    for (int k = 0; k < firings; ++k) {
        const int c = k % e.cylinders;
        const double start = (k + offset[c]) / e.firingHz;
        const double amp = strength[c] * (1 + 0.07 * noise.next());
        const double knockAmp = amp * (0.7 + 0.3 * noise.next());
        const auto first = static_cast<long>(std::floor(start * kRate));
        for (long i = 0; i < static_cast<long>(kRate * tau * 8); ++i) {
            const double t = (static_cast<double>(first + i) / kRate) - start;
            if (t < 0) continue;
            const std::size_t at = static_cast<std::size_t>((first + i) % static_cast<long>(n) + n) % n;
            pulse[at] += amp * (t / tau) * std::exp(1 - t / tau);
            knock[at] += knockAmp * std::exp(-t / 0.0015) * noise.next();
        }
    }

    Samples out(n, 0.0);
    for (const Resonance& r : e.body) {
        Samples band = pulse;
        Biquad f(Biquad::Kind::BandPass, r.hz, r.q, kRate);
        filterLoop(band, f);
        for (std::size_t i = 0; i < n; ++i) out[i] += r.gain * band[i];
    }
    {
        Samples low = pulse;
        Biquad f(Biquad::Kind::LowPass, e.firingHz * 1.5, 0.8, kRate);
        filterLoop(low, f);
        for (std::size_t i = 0; i < n; ++i) out[i] += e.thump * low[i];
    }
    if (e.clatter > 0) {
        Biquad f(Biquad::Kind::BandPass, e.clatterHz, 1.2, kRate);
        filterLoop(knock, f);
        const double scale = e.clatter / std::max(1e-9, rms(knock)) * rms(out) * 0.5;
        for (std::size_t i = 0; i < n; ++i) out[i] += scale * knock[i];
    }
    // Continuous parts: rumble and hiss are noise laid over the loop, filtered round it.
    Samples rumble(n), hiss(n);
    for (std::size_t i = 0; i < n; ++i) rumble[i] = noise.next(), hiss[i] = noise.next();
    Biquad rumbleFilter(Biquad::Kind::LowPass, e.rumbleHz, 0.7, kRate);
    filterLoop(rumble, rumbleFilter);
    Biquad hissFilter(Biquad::Kind::BandPass, 6000, 0.6, kRate);
    filterLoop(hiss, hissFilter);
    const double level = rms(out);
    const double rumbleScale = e.rumble * level / std::max(1e-9, rms(rumble));
    const double hissScale = e.hiss * level / std::max(1e-9, rms(hiss));
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The firing pulses also swell the roar a little, cycle by cycle.
        const double beat = 1 + 0.3 * std::sin(kTau * e.firingHz / e.cylinders * 2 * t);
        out[i] += rumbleScale * rumble[i] * beat + hissScale * hiss[i];
        if (e.whine > 0) {
            const double wobble = 0.002 * std::sin(kTau * (1 / kLoopSeconds) * t);
            out[i] += e.whine * level * 2.5 * std::sin(kTau * e.whineHz * t * (1 + wobble));
        }
        // A slow breath in the loudness keeps the loop from sounding static.
        out[i] *= 1 + 0.06 * std::sin(kTau * 2 * t / kLoopSeconds) + 0.03 * std::sin(kTau * 5 * t / kLoopSeconds);
    }
    // Take out any DC the pulses left, over the loop.
    double mean = 0;
    for (double v : out) mean += v;
    mean /= static_cast<double>(n);
    for (double& v : out) v -= mean;
    normalize(out, 0.8);
    return {kRate, 1, std::move(out)};
}

}  // namespace sounds
