/*
 * Works out the coefficients that Biquad applies sample by sample, and provides the whole-buffer
 * helpers that set a clip's level, soften its ends and measure its loudness.
 */
#include "Dsp.h"

#include <algorithm>

namespace sounds {

void Biquad::set(Kind kind, double hz, double q, int rate, double gainDb) {
    // The cap keeps the frequency below half the rate: at 22050 Hz, a request for 12000 Hz becomes
    // 9922.5.
    const double w = kTau * std::min(hz, rate * 0.45) / rate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (kind) {
    case Kind::LowPass:
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case Kind::HighPass:
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case Kind::BandPass:  // 0 dB at the centre
        b0 = alpha, b1 = 0, b2 = -alpha;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case Kind::Peak: {
        const double a = std::pow(10.0, gainDb / 40);
        b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
        a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
        break;
    }
    }
    // Dividing by a0 here saves doing it for each sample. The filter's history is left untouched.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

void normalize(Samples& s, double peak) {
    double m = 0;
    for (double v : s) m = std::max(m, std::abs(v));
    // A silent or empty buffer has no peak to divide by and stays as it is.
    if (m > 0)
        for (double& v : s) v *= peak / m;
}

void fadeEdges(Samples& s, int rate, double in, double out) {
    const std::size_t a = std::min(framesOf(in, rate), s.size()), b = std::min(framesOf(out, rate), s.size());
    // A zero-length fade skips its loop, so nothing is divided by zero. In clips shorter than both
    // fades, the ramps overlap and multiply.
    for (std::size_t i = 0; i < a; ++i) s[i] *= static_cast<double>(i) / a;
    for (std::size_t i = 0; i < b; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / b;
}

double rms(const Samples& s) {
    if (s.empty()) return 0;
    double sum = 0;
    for (double v : s) sum += v * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

}  // namespace sounds
