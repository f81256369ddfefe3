// Writes the game's sound clips into assets/sounds/ (or the folder given as the first
// argument): 22050 Hz mono 16-bit WAV files, synthesised from sines and noise with fixed
// seeds, so every run writes the same bytes.
//
//   make_sounds [folder]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/WavWriter.h"

#ifndef HAULWAY_ASSETS_DIR
#define HAULWAY_ASSETS_DIR "assets"
#endif

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2 * std::numbers::pi;

using Samples = std::vector<double>;

std::size_t frames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }
double at(std::size_t i) { return static_cast<double>(i) / kRate; }

// xorshift32: the same sequence on every platform.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double next() {  // -1 .. 1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

// One-pole filters, enough to colour noise.
struct LowPass {
    double a, y = 0;
    explicit LowPass(double cutoffHz) : a(1 - std::exp(-kTau * cutoffHz / kRate)) {}
    double operator()(double x) { return y += a * (x - y); }
};
struct HighPass {
    LowPass low;
    explicit HighPass(double cutoffHz) : low(cutoffHz) {}
    double operator()(double x) { return x - low(x); }
};

void normalize(Samples& s, double peak) {
    double m = 0;
    for (double v : s) m = std::max(m, std::abs(v));
    if (m > 0)
        for (double& v : s) v *= peak / m;
}

// Short fades so no clip starts or ends with a click.
void fadeEdges(Samples& s, double in, double out) {
    const std::size_t a = std::min(frames(in), s.size()), b = std::min(frames(out), s.size());
    for (std::size_t i = 0; i < a; ++i) s[i] *= static_cast<double>(i) / a;
    for (std::size_t i = 0; i < b; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / b;
}

// Loops: every partial is a whole number of cycles over the clip, so the end meets the start.
Samples engine() {
    Samples s(frames(1.0));
    const double partials[][2] = {{55, 1.0}, {110, 0.55}, {165, 0.35}, {220, 0.22}, {275, 0.12}, {330, 0.08}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        double v = 0;
        for (auto& p : partials) v += p[1] * std::sin(kTau * p[0] * t);
        // The cylinders' throb: 12 beats a second, also whole in one second.
        v *= 0.8 + 0.2 * std::sin(kTau * 12 * t);
        s[i] = v;
    }
    normalize(s, 0.7);
    return s;
}

Samples click() {
    Samples s(frames(0.035));
    Noise n(7);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        s[i] = std::exp(-t * 180) * (0.7 * std::sin(kTau * 2200 * t) + 0.3 * n.next());
    }
    normalize(s, 0.6);
    fadeEdges(s, 0.0005, 0.004);
    return s;
}

Samples letter() {
    Samples s(frames(0.03));
    Noise n(11);
    HighPass hp(1500);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        s[i] = std::exp(-t * 260) * (0.6 * hp(n.next()) + 0.4 * std::sin(kTau * 1250 * t));
    }
    normalize(s, 0.5);
    fadeEdges(s, 0.0005, 0.004);
    return s;
}

Samples door() {
    Samples s(frames(1.05));
    Noise n(23);
    HighPass hp(900);
    LowPass lp(5000);
    const double clunkAt = 0.78;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        // Pneumatic hiss: quick rise, slow fall, cut as the door shuts.
        const double hissEnv = std::min(1.0, t / 0.04) * std::exp(-t * 2.2) * (t < clunkAt ? 1.0 : std::exp(-(t - clunkAt) * 40));
        double v = 0.5 * hissEnv * lp(hp(n.next()));
        if (t >= clunkAt) {
            const double c = t - clunkAt;
            v += std::exp(-c * 28) * (0.9 * std::sin(kTau * 85 * c) + 0.4 * std::sin(kTau * 190 * c)) +
                 0.25 * std::exp(-c * 90) * n.next();
        }
        s[i] = v;
    }
    normalize(s, 0.8);
    fadeEdges(s, 0.002, 0.02);
    return s;
}

Samples crash() {
    Samples s(frames(0.9));
    Noise n(31);
    LowPass lp(3500);
    const double metal[][2] = {{437, 0.35}, {781, 0.25}, {1233, 0.18}, {1907, 0.1}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        double v = std::exp(-t * 9) * lp(n.next());
        v += 1.1 * std::exp(-t * 14) * std::sin(kTau * (60 - 20 * t) * t);  // the thump
        for (auto& m : metal) v += m[1] * std::exp(-t * 6) * std::sin(kTau * m[0] * t);
        s[i] = v;
    }
    normalize(s, 0.85);
    fadeEdges(s, 0.001, 0.05);
    return s;
}

Samples blast() {
    Samples s(frames(1.5));
    Noise n(47);
    LowPass rumble(400), crackle(2500);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        phase += kTau * (70 * std::exp(-t * 2.5) + 28) / kRate;  // the boom falls in pitch
        double v = 1.2 * std::exp(-t * 3.2) * std::sin(phase);
        v += 0.9 * std::exp(-t * 2.4) * rumble(n.next()) * 3.0;
        v += 0.35 * std::exp(-t * 7) * crackle(n.next());
        s[i] = v * std::min(1.0, t / 0.004);
    }
    normalize(s, 0.9);
    fadeEdges(s, 0.0, 0.1);
    return s;
}

Samples brake() {
    Samples s(frames(0.8));
    Noise n(59);
    HighPass hp(2500);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = at(i);
        const double env = std::min(1.0, t / 0.06) * std::min(1.0, (0.8 - t) / 0.15);
        const double squeal = std::sin(kTau * 2150 * t + 1.5 * std::sin(kTau * 9 * t)) +
                              0.3 * std::sin(kTau * 4300 * t + 3.0 * std::sin(kTau * 9 * t));
        s[i] = env * (0.45 * squeal + 0.5 * hp(n.next()) * std::exp(-t * 3));
    }
    normalize(s, 0.6);
    return s;
}

// Eight seconds, four chords of two seconds (C, Am, F, G): a soft pad, a bass note and a
// plucked arpeggio. Every note's tail that runs past the end is added at the start, so
// the loop is seamless.
Samples background() {
    const double length = 8.0;
    Samples s(frames(length));
    auto add = [&](double start, double seconds, const std::function<double(double)>& voice) {
        const std::size_t first = frames(start), n = frames(seconds);
        for (std::size_t k = 0; k < n; ++k) s[(first + k) % s.size()] += voice(at(k));
    };
    const double chords[4][3] = {{261.63, 329.63, 392.00},   // C
                                 {220.00, 261.63, 329.63},   // Am
                                 {174.61, 220.00, 261.63},   // F
                                 {196.00, 246.94, 293.66}};  // G
    for (int c = 0; c < 4; ++c) {
        const double start = 2.0 * c;
        for (double f : chords[c]) {
            add(start, 2.4, [f](double t) {
                const double env = std::min(1.0, t / 0.35) * std::min(1.0, std::max(0.0, (2.4 - t) / 0.6));
                return 0.10 * env * (std::sin(kTau * f * t) + 0.25 * std::sin(kTau * 2 * f * t));
            });
        }
        const double root = chords[c][0] / 2;
        add(start, 2.0, [root](double t) {
            return 0.22 * std::exp(-t * 1.2) * std::min(1.0, t / 0.01) * std::sin(kTau * root * t);
        });
        const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int k = 0; k < 8; ++k) {
            const double f = chords[c][pattern[k]] * 2;
            add(start + 0.25 * k, 0.6, [f](double t) {
                return 0.12 * std::exp(-t * 7) * std::min(1.0, t / 0.004) *
                       (std::sin(kTau * f * t) + 0.2 * std::sin(kTau * 3 * f * t));
            });
        }
    }
    normalize(s, 0.5);
    return s;
}

bool write(const std::filesystem::path& dir, const std::string& name, const Samples& s) {
    std::vector<std::int16_t> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767));
    std::string error;
    if (!hw::writeWav16(dir / (name + ".wav"), kRate, 1, pcm, error)) {
        std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
        return false;
    }
    std::printf("%-10s %6.3f s\n", name.c_str(), static_cast<double>(s.size()) / kRate);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : std::filesystem::path(HAULWAY_ASSETS_DIR) / "sounds";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "make_sounds: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    const std::pair<const char*, Samples (*)()> clips[] = {
        {"engine", engine}, {"click", click}, {"door", door},         {"crash", crash},
        {"blast", blast},   {"letter", letter}, {"background", background}, {"brake", brake}};
    bool ok = true;
    for (auto& [name, make] : clips) ok = write(dir, name, make()) && ok;
    return ok ? 0 : 1;
}
