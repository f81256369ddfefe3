// Short effects: UI click, typed letter, bus door, crash, blast, brake and tyre squeal.
#include <algorithm>

#include "Sounds.h"

namespace sounds {

namespace {

constexpr int kRate = 22050;
using BQ = Biquad::Kind;

double at(std::size_t i, int rate = kRate) { return static_cast<double>(i) / rate; }

}  // namespace

// A crisp, dry button click: a bright tick over a short wooden body.
Clip click() {
    const int rate = 44100;
    Samples s(framesOf(0.06, rate));
    Noise n(7);
    Biquad tick(BQ::BandPass, 4200, 1.5, rate), body(BQ::BandPass, 1400, 4, rate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i, rate);
        const double x = n.next();
        s[i] = std::exp(-t / 0.0025) * tick(x) * 1.4 + std::exp(-t / 0.012) * body(x) * 0.9 +
               0.25 * std::exp(-t / 0.008) * std::sin(kTau * 620 * t);
    }
    normalize(s, 0.6);
    fadeEdges(s, rate, 0.0002, 0.01);
    return {rate, 1, std::move(s)};
}

Clip letter() {
    Samples s(framesOf(0.03, kRate));
    Noise n(11);
    Biquad hp(BQ::HighPass, 1500, 0.7, kRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        s[i] = std::exp(-t * 260) * (0.6 * hp(n.next()) + 0.4 * std::sin(kTau * 1250 * t));
    }
    normalize(s, 0.5);
    fadeEdges(s, kRate, 0.0005, 0.004);
    return {kRate, 1, std::move(s)};
}

// The bus door: the valve's hiss as the air goes, the leaf's rubbery travel, and the
// thump and rattle as it meets its stop (about when the 1.2 s door animation ends).
Clip door() {
    Samples s(framesOf(1.45, kRate));
    Noise n(23);
    Biquad hissBand(BQ::BandPass, 4200, 0.8, kRate), hissLow(BQ::HighPass, 1200, 0.7, kRate);
    Biquad whoosh(BQ::BandPass, 700, 1.2, kRate);
    Biquad thumpBody(BQ::LowPass, 260, 0.9, kRate), rattle(BQ::BandPass, 2300, 6, kRate);
    const double thumpAt = 1.05;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        const double x = n.next();
        // Hiss: a sharp valve opening, a sustained blow that sags, cut off by the stop.
        const double hissEnv = (std::min(1.0, t / 0.015) * (0.65 + 0.35 * std::exp(-t / 0.12)) *
                                std::exp(-t / 1.4)) * (t < thumpAt ? 1.0 : std::exp(-(t - thumpAt) / 0.03));
        double v = 0.55 * hissEnv * hissBand(hissLow(x));
        // The leaf swinging through the air and its rollers.
        v += 0.25 * window(t, 0.1, thumpAt + 0.02, 0.35) * whoosh(x);
        if (t >= thumpAt) {
            const double c = t - thumpAt;
            v += 1.3 * std::exp(-c / 0.05) * std::sin(kTau * (95 - 30 * c) * c);
            v += 0.9 * std::exp(-c / 0.012) * thumpBody(x);
            v += 0.35 * std::exp(-c / 0.09) * rattle(x);
        } else {
            (void)thumpBody(0), (void)rattle(0);
        }
        s[i] = v;
    }
    normalize(s, 0.8);
    fadeEdges(s, kRate, 0.001, 0.05);
    return {kRate, 1, std::move(s)};
}

// A heavy vehicle hitting something: the low body blow, metal crumpling (ringing panels
// struck again and again in the first fifth of a second), glass breaking and debris.
Clip crash() {
    const int rate = 44100;
    Samples s(framesOf(1.8, rate));
    Noise n(31);
    struct Panel {
        Biquad ring;
        double decay, level;
    };
    std::vector<Panel> panels;
    for (double hz : {310.0, 477.0, 689.0, 1043.0, 1520.0, 2290.0, 3310.0})
        panels.push_back({Biquad(BQ::BandPass, hz, 14, rate), n.uniform(0.12, 0.4), n.uniform(0.6, 1.0)});
    Biquad impactLow(BQ::LowPass, 180, 0.8, rate), impactBand(BQ::LowPass, 3000, 0.7, rate);
    Biquad glassBand(BQ::HighPass, 3500, 0.7, rate), debrisBand(BQ::BandPass, 1800, 1.0, rate);
    // Moments of the crumple: a dense burst of hits, then a few late ones.
    std::vector<std::pair<double, double>> hits;
    for (int k = 0; k < 14; ++k) hits.push_back({n.uniform(0.0, 0.22), n.uniform(0.3, 1.0)});
    for (int k = 0; k < 5; ++k) hits.push_back({n.uniform(0.25, 0.7), n.uniform(0.15, 0.4)});
    hits.push_back({0.0, 1.2});
    // Glass: many small pieces, each a short bright ping.
    struct Ping {
        double at, hz, level;
    };
    std::vector<Ping> glass;
    for (int k = 0; k < 60; ++k)
        glass.push_back({0.02 + 0.9 * std::pow(n.uniform(0, 1), 2.0), n.uniform(2800, 7500), n.uniform(0.1, 0.5)});
    // Debris: loose pieces dropping and bouncing, thinning out.
    std::vector<std::pair<double, double>> debris;
    for (int k = 0; k < 26; ++k) debris.push_back({0.15 + 1.4 * std::pow(n.uniform(0, 1), 1.6), n.uniform(0.2, 1.0)});
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i, rate);
        const double x = n.next();
        double strike = 0;
        for (auto& [when, level] : hits)
            if (t >= when) strike += level * std::exp(-(t - when) / 0.006);
        double v = 0;
        // The blow: a falling low thud and a short broadband crack.
        v += 1.6 * std::exp(-t / 0.09) * std::sin(kTau * (55 + 40 * std::exp(-t / 0.05)) * t);
        v += 2.0 * std::exp(-t / 0.06) * impactLow(x);
        v += 0.9 * std::exp(-t / 0.03) * impactBand(x);
        // Panels ring each time they are struck.
        for (auto& p : panels) v += p.level * 2.2 * p.ring(x * strike) * std::exp(-t / (p.decay * 3));
        double g = 0;
        for (const Ping& p : glass)
            if (t >= p.at && t < p.at + 0.05)
                g += p.level * std::exp(-(t - p.at) / 0.008) * std::sin(kTau * p.hz * (t - p.at));
        v += 0.5 * g + 0.25 * window(t, 0.02, 1.0, 0.2) * glassBand(x) * std::exp(-t / 0.25);
        // Debris settling.
        double bits = 0;
        for (auto& [when, level] : debris)
            if (t >= when) bits += level * std::exp(-(t - when) / 0.012);
        v += 0.6 * debrisBand(x) * bits * std::exp(-t / 0.8);
        s[i] = v;
    }
    normalize(s, 0.9);
    fadeEdges(s, rate, 0.0005, 0.15);
    return {rate, 1, std::move(s)};
}

Clip blast() {
    Samples s(framesOf(1.8, kRate));
    Noise n(47);
    Biquad rumble(BQ::LowPass, 300, 0.7, kRate), crackle(BQ::BandPass, 2500, 0.8, kRate);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        phase += kTau * (70 * std::exp(-t * 2.5) + 28) / kRate;  // the boom falls in pitch
        double v = 1.2 * std::exp(-t * 3.2) * std::sin(phase);
        v += 3.0 * std::exp(-t * 2.0) * rumble(n.next());
        v += 0.5 * std::exp(-t * 7) * crackle(n.next()) * (n.next() > 0.6 ? 2.0 : 0.4);
        s[i] = v * std::min(1.0, t / 0.003);
    }
    normalize(s, 0.9);
    fadeEdges(s, kRate, 0.0, 0.2);
    return {kRate, 1, std::move(s)};
}

// Braking: the air valve's short sigh and the pads' low groan as they bite.
Clip brake() {
    Samples s(framesOf(0.9, kRate));
    Noise n(59);
    Biquad air(BQ::BandPass, 3000, 0.9, kRate), groan(BQ::BandPass, 180, 6, kRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        const double x = n.next();
        double v = 0.45 * attackDecay(t, 0.01, 0.12) * air(x);
        const double bite = window(t, 0.05, 0.9, 0.25);
        v += bite * (1.8 * groan(x) + 0.08 * std::sin(kTau * 182 * t + 0.8 * std::sin(kTau * 7 * t)));
        s[i] = v;
    }
    normalize(s, 0.55);
    fadeEdges(s, kRate, 0.002, 0.1);
    return {kRate, 1, std::move(s)};
}

// Tyres sliding: the rubber's stick-slip squeal, a tone that wavers as the grip comes
// and goes, over the rasp of the tread. Loops seamlessly: every tone and wobble makes
// whole cycles over the loop, and the noise runs round it.
Clip squeal() {
    const double seconds = 2.0;
    Samples s(framesOf(seconds, kRate));
    Noise n(61);
    Samples rasp(s.size());
    for (double& v : rasp) v = n.next();
    Biquad raspBand(BQ::BandPass, 1800, 1.5, kRate);
    filterLoop(rasp, raspBand);
    const double raspScale = 1 / std::max(1e-9, rms(rasp));
    // Grip: a slow random wander made of whole-cycle sines.
    double wanderPhase[4], wanderDepth[4];
    for (int k = 0; k < 4; ++k) wanderPhase[k] = n.uniform(0, kTau), wanderDepth[k] = n.uniform(8, 22);
    const double base = 1150;  // Hz, whole cycles in 2 s
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        double f = base;
        for (int k = 0; k < 4; ++k) f += wanderDepth[k] * std::sin(kTau * (k + 1) * 1.5 * t + wanderPhase[k]);
        f += 35 * std::sin(kTau * 11 * t);  // the shudder of the tread
        phase += kTau * f / kRate;
        const double strength = 0.8 + 0.2 * std::sin(kTau * 2.5 * t);
        s[i] = strength * (std::sin(phase) + 0.35 * std::sin(2 * phase + 0.5) + 0.12 * std::sin(3 * phase)) +
               0.35 * raspScale * 0.3 * rasp[i];
    }
    normalize(s, 0.6);
    return {kRate, 1, std::move(s)};
}

}  // namespace sounds
