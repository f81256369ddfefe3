// The game's music, written as notes and rendered by a small synthesiser: pads of
// detuned saws, a plucked bass, a keys arpeggio, a lead, and drums (kick, snare, hats).
// Stereo, 32 kHz. Each piece is played on a loop: notes that ring past the end are
// carried round to the start, and the last bars lead back into the first.
#include <algorithm>
#include <array>

#include "Sounds.h"

namespace sounds {

namespace {

constexpr int kRate = 32000;
using BQ = Biquad::Kind;

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// A saw with its aliasing smoothed at the wrap (polyBLEP).
struct Saw {
    double phase = 0, step = 0;
    double next() {
        double v = 2 * phase - 1;
        if (phase < step) {
            const double t = phase / step;
            v -= t + t - t * t - 1;
        } else if (phase > 1 - step) {
            const double t = (phase - 1) / step;
            v -= t * t + t + t + 1;
        }
        phase += step;
        if (phase >= 1) phase -= 1;
        return v;
    }
};

class Mix {
public:
    explicit Mix(double seconds) : n_(framesOf(seconds, kRate)), l_(n_, 0.0), r_(n_, 0.0) {}
    double seconds() const { return static_cast<double>(n_) / kRate; }

    // Renders `voice` from `start` for `length` seconds, panned -1 (left) .. 1 (right).
    template <class V> void add(double start, double length, double pan, V&& voice) {
        const std::size_t first = framesOf(start, kRate), count = framesOf(length, kRate);
        const double gl = std::cos((pan + 1) * std::numbers::pi / 4), gr = std::sin((pan + 1) * std::numbers::pi / 4);
        for (std::size_t k = 0; k < count; ++k) {
            const double v = voice(static_cast<double>(k) / kRate);
            const std::size_t at = (first + k) % n_;
            l_[at] += gl * v;
            r_[at] += gr * v;
        }
    }
    // A stereo voice: returns {left, right}.
    template <class V> void addStereo(double start, double length, V&& voice) {
        const std::size_t first = framesOf(start, kRate), count = framesOf(length, kRate);
        for (std::size_t k = 0; k < count; ++k) {
            const auto [a, b] = voice(static_cast<double>(k) / kRate);
            const std::size_t at = (first + k) % n_;
            l_[at] += a;
            r_[at] += b;
        }
    }
    // A short echo that gives the mix some room, run round the loop.
    void room(double seconds, double feedback, double wet) {
        const std::size_t d = framesOf(seconds, kRate);
        Samples el(n_, 0.0), er(n_, 0.0);
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < n_; ++i) {
                const std::size_t j = (i + n_ - d) % n_;
                el[i] = l_[j] + feedback * er[j];  // ping-pong between the sides
                er[i] = r_[j] + feedback * el[j];
            }
        for (std::size_t i = 0; i < n_; ++i) l_[i] += wet * er[i], r_[i] += wet * el[i];
    }
    Clip finish(double peak) {
        Samples out(n_ * 2);
        for (std::size_t i = 0; i < n_; ++i) out[2 * i] = l_[i], out[2 * i + 1] = r_[i];
        // Gentle limiting of the few highest peaks, then level.
        double m = 0;
        for (double v : out) m = std::max(m, std::abs(v));
        for (double& v : out) v = std::tanh(1.3 * v / m) / std::tanh(1.3);
        normalize(out, peak);
        return {kRate, 2, std::move(out)};
    }

private:
    std::size_t n_;
    Samples l_, r_;
};

// --- instruments ----------------------------------------------------------------------

void pad(Mix& m, double start, double length, const std::vector<int>& notes, double level, double cutoff) {
    int voice = 0;
    for (int note : notes) {
        const double pan = (voice++ % 2 ? 0.45 : -0.45);
        for (double detune : {-0.09, 0.08}) {
            Saw saw{0.0, midiHz(note + detune) / kRate};
            saw.phase = std::fmod(0.37 * (note + detune * 10), 1.0);
            Biquad lp(BQ::LowPass, cutoff, 0.7, kRate);
            const double release = 0.8;
            m.add(start, length + release, detune < 0 ? pan : -pan, [=](double t) mutable {
                const double env = std::min(1.0, t / 0.6) * (t > length ? std::exp(-(t - length) / 0.3) : 1.0);
                return level * env * lp(saw.next());
            });
        }
    }
}

void bass(Mix& m, double start, double length, int note, double level) {
    Saw saw{0.0, midiHz(note) / kRate};
    Biquad lp(BQ::LowPass, 700, 1.1, kRate);
    const double f = midiHz(note);
    m.add(start, length + 0.1, 0, [=](double t) mutable {
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.35) * (t > length ? std::exp(-(t - length) / 0.03) : 1.0);
        return level * env * (0.6 * lp(saw.next()) + 0.6 * std::sin(kTau * f * t));
    });
}

void keys(Mix& m, double start, int note, double level, double pan) {
    const double f = midiHz(note);
    m.add(start, 1.6, pan, [=](double t) {
        const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.45);
        return level * env *
               (std::sin(kTau * f * t) + 0.45 * std::exp(-t / 0.15) * std::sin(kTau * 2 * f * t) +
                0.2 * std::exp(-t / 0.08) * std::sin(kTau * 3 * f * t) + 0.08 * std::sin(kTau * 4.01 * f * t));
    });
}

void lead(Mix& m, double start, double length, int note, double level, double pan) {
    const double f = midiHz(note);
    Biquad lp(BQ::LowPass, 2600, 0.8, kRate);
    double phase = 0;
    m.add(start, length + 0.25, pan, [=](double t) mutable {
        const double vibrato = 1 + 0.004 * std::sin(kTau * 5.2 * t) * std::min(1.0, t / 0.3);
        phase += f * vibrato / kRate;
        const double p = phase - std::floor(phase);
        // A soft square: odd harmonics, rounded.
        const double sq = std::tanh(4 * std::sin(kTau * p)) * 0.7 + 0.3 * std::sin(kTau * p);
        const double env = std::min(1.0, t / 0.02) * (0.8 + 0.2 * std::exp(-t / 0.2)) *
                           (t > length ? std::exp(-(t - length) / 0.08) : 1.0);
        return level * env * lp(sq);
    });
}

void kick(Mix& m, double start, double level) {
    m.add(start, 0.4, 0, [=](double t) {
        const double f = 45 + 85 * std::exp(-t / 0.03);
        return level * std::exp(-t / 0.14) * std::sin(kTau * f * t - 5 * std::exp(-t / 0.03) * 0.03 * kTau) +
               level * 0.3 * std::exp(-t / 0.004);
    });
}

void snare(Mix& m, double start, double level, Noise& noise) {
    Biquad band(BQ::BandPass, 2000, 0.7, kRate);
    Noise n(static_cast<std::uint32_t>(noise.uniform(1, 1e6)) + 7u);
    m.add(start, 0.3, 0.1, [=](double t) mutable {
        return level * (0.8 * std::exp(-t / 0.07) * band(n.next()) * 2.2 + 0.5 * std::exp(-t / 0.04) * std::sin(kTau * 185 * t));
    });
}

void hat(Mix& m, double start, double level, bool open, Noise& noise) {
    Biquad hp(BQ::HighPass, 7500, 0.7, kRate);
    Noise n(static_cast<std::uint32_t>(noise.uniform(1, 1e6)) + 11u);
    const double decay = open ? 0.12 : 0.025;
    m.add(start, open ? 0.4 : 0.1, -0.3, [=](double t) mutable { return level * std::exp(-t / decay) * hp(n.next()); });
}

// --- pieces --------------------------------------------------------------------------

struct Chord {
    int root;               // bass note (midi)
    std::vector<int> tones; // pad notes
};

// A melody over the chords, one phrase a pass of the progression: chord tones on the
// strong beats, steps of the scale between, repeated with a changed ending.
std::vector<std::pair<double, int>> melody(const std::vector<Chord>& chords, const std::array<int, 7>& scale,
                                           int beatsPerChord, Noise& noise) {
    std::vector<std::pair<double, int>> out;  // (beat, note); note < 0 is a rest
    auto nearestScale = [&](int note) {
        int best = note, dist = 99;
        for (int o = -2; o <= 2; ++o)
            for (int s : scale) {
                const int c = s + 12 * (5 + o);
                if (std::abs(c - note) < dist) dist = std::abs(c - note), best = c;
            }
        return best;
    };
    int prev = chords[0].tones.back() + 12;
    for (std::size_t c = 0; c < chords.size(); ++c) {
        for (int b = 0; b < beatsPerChord; ++b) {
            const double beat = static_cast<double>(c * beatsPerChord + b);
            if (b == beatsPerChord - 1 && noise.next() > 0.2) {
                out.push_back({beat, -1});
                continue;
            }
            int note;
            if (b % 2 == 0) {
                // A chord tone near the last note.
                int best = prev, dist = 99;
                for (int t : chords[c].tones)
                    for (int o : {12, 24}) {
                        const int cand = t + o;
                        const int d = std::abs(cand - prev) + (cand == prev ? 3 : 0);
                        if (d < dist && cand >= 64 && cand <= 86) dist = d, best = cand;
                    }
                note = best;
            } else {
                note = nearestScale(prev + (noise.next() > 0 ? 2 : -2));
            }
            out.push_back({beat, note});
            if (noise.next() > 0.55 && b % 2 == 1) out.push_back({beat + 0.5, nearestScale(note + (noise.next() > 0 ? 1 : -2))});
            prev = note;
        }
    }
    return out;
}

}  // namespace

// The menus: calm and hopeful, 86 beats a minute in D major, pads and keys first, then
// bass and light drums join, a lead sings over the middle, and it thins out again.
Clip menuMusic() {
    const double bpm = 86, beat = 60 / bpm;
    const std::vector<Chord> prog = {
        {38, {62, 66, 69, 73}},  // Dmaj7
        {35, {59, 62, 66, 69}},  // Bm7
        {31, {59, 62, 67, 71}},  // Gmaj7
        {33, {61, 64, 69, 67}},  // A7sus-ish
    };
    const int barsPerChord = 2, beatsPerChord = barsPerChord * 4;
    const int passes = 5;  // 5 x 4 chords x 2 bars = 40 bars, about 112 s
    Mix m(passes * static_cast<double>(prog.size()) * beatsPerChord * beat);
    Noise noise(131);
    const std::array<int, 7> scale = {2, 4, 6, 7, 9, 11, 1};  // D major
    const auto tune = melody(prog, scale, beatsPerChord, noise);
    const auto tune2 = melody(prog, scale, beatsPerChord, noise);
    for (int p = 0; p < passes; ++p) {
        const bool full = p >= 1 && p <= 3, withLead = p == 2 || p == 3;
        for (std::size_t c = 0; c < prog.size(); ++c) {
            const double t0 = (p * static_cast<double>(prog.size()) + c) * beatsPerChord * beat;
            const Chord& ch = prog[c];
            pad(m, t0, beatsPerChord * beat, ch.tones, 0.05, full ? 1500 : 1000);
            // Keys: a broken chord in eighths.
            const int pattern[8] = {0, 2, 1, 3, 2, 1, 3, 2};
            for (int k = 0; k < beatsPerChord * 2; ++k) {
                const int note = ch.tones[pattern[k % 8]] + 12;
                keys(m, t0 + k * beat / 2, note, (k % 2 ? 0.06 : 0.085), (k % 2 ? 0.35 : -0.2));
            }
            if (full) {
                for (int b = 0; b < beatsPerChord; ++b) {
                    const int note = (b % 4 == 3) ? ch.root + 7 : ch.root;
                    bass(m, t0 + b * beat, beat * 0.9, note, 0.2);
                    if (b % 4 == 0) kick(m, t0 + b * beat, 0.35);
                    if (b % 4 == 2) snare(m, t0 + b * beat, 0.12, noise);
                    hat(m, t0 + b * beat + beat / 2, 0.05, false, noise);
                }
            }
        }
        if (withLead) {
            const auto& t = p == 2 ? tune : tune2;
            const double t0 = p * static_cast<double>(prog.size()) * beatsPerChord * beat;
            for (std::size_t k = 0; k < t.size(); ++k) {
                if (t[k].second < 0) continue;
                const double next = k + 1 < t.size() ? t[k + 1].first : t[k].first + 1;
                lead(m, t0 + t[k].first * beat, (next - t[k].first) * beat * 0.92, t[k].second, 0.07, 0.1);
            }
        }
    }
    m.room(beat * 0.75, 0.3, 0.25);
    return m.finish(0.7);
}

// Driving: up-tempo, 116 beats a minute in A minor. Verse (Am F C G) and chorus
// (F G Em Am), driving eighth-note bass, full drums with fills, a lead on the choruses.
Clip drivingMusic() {
    const double bpm = 116, beat = 60 / bpm;
    const std::vector<Chord> verse = {
        {33, {57, 60, 64, 69}},  // Am
        {29, {57, 60, 65, 69}},  // F
        {36, {55, 60, 64, 67}},  // C
        {31, {55, 59, 62, 67}},  // G
    };
    const std::vector<Chord> chorus = {
        {29, {57, 60, 65, 69}},  // F
        {31, {55, 59, 62, 67}},  // G
        {28, {55, 59, 64, 67}},  // Em
        {33, {57, 60, 64, 69}},  // Am
    };
    // Sections of 4 chords x 2 bars: intro, verse, chorus, verse, chorus, break, chorus x2, outro.
    enum Part { Intro, Verse, Chorus, Break, Outro };
    const std::vector<Part> form = {Intro, Verse, Chorus, Verse, Chorus, Break, Chorus, Chorus, Verse, Outro};
    const int beatsPerChord = 8;
    const double sectionBeats = 4.0 * beatsPerChord;
    Mix m(static_cast<double>(form.size()) * sectionBeats * beat);  // 10 x 16 bars of 4/4... about 166 s
    Noise noise(151);
    const std::array<int, 7> scale = {9, 11, 0, 2, 4, 5, 7};  // A minor
    const auto hook = melody(chorus, scale, beatsPerChord, noise);
    const auto answer = melody(verse, scale, beatsPerChord, noise);
    for (std::size_t s = 0; s < form.size(); ++s) {
        const Part part = form[s];
        const auto& prog = (part == Chorus) ? chorus : verse;
        const double s0 = static_cast<double>(s) * sectionBeats * beat;
        for (std::size_t c = 0; c < prog.size(); ++c) {
            const double t0 = s0 + static_cast<double>(c) * beatsPerChord * beat;
            const Chord& ch = prog[c];
            pad(m, t0, beatsPerChord * beat, ch.tones, part == Break ? 0.06 : 0.04, part == Chorus ? 2200 : 1400);
            const bool drums = part == Verse || part == Chorus || (part == Outro && c < 2) || (part == Intro && c >= 2);
            for (int b = 0; b < beatsPerChord; ++b) {
                const double tb = t0 + b * beat;
                if (part != Break && part != Intro)
                    for (int e = 0; e < 2; ++e)
                        bass(m, tb + e * beat / 2, beat * 0.42, ch.root + ((b % 4 == 3 && e == 1) ? 12 : 0), 0.2);
                if (part == Intro || part == Break) {
                    if (b % 2 == 0) bass(m, tb, beat * 1.8, ch.root, 0.15);
                }
                if (drums) {
                    if (b % 2 == 0 || (part == Chorus && b == 7)) kick(m, tb, 0.45);
                    if (part == Chorus && b % 4 == 3) kick(m, tb + beat / 2, 0.3);
                    if (b % 2 == 1) snare(m, tb, 0.2, noise);
                    for (int e = 0; e < 2; ++e) hat(m, tb + e * beat / 2, e ? 0.04 : 0.06, part == Chorus && e == 1 && b % 2 == 1, noise);
                }
                // A snare fill into the next section.
                if (drums && c == prog.size() - 1 && b == beatsPerChord - 1)
                    for (int f = 0; f < 4; ++f) snare(m, tb + f * beat / 4, 0.1 + 0.04 * f, noise);
            }
            if (part == Verse || part == Break) {
                const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
                for (int k = 0; k < beatsPerChord * 2; ++k)
                    keys(m, t0 + k * beat / 2, ch.tones[pattern[k % 8]] + 12, part == Break ? 0.07 : 0.045, k % 2 ? 0.4 : -0.4);
            }
        }
        if (part == Chorus || (part == Verse && s >= 3)) {
            const auto& tune = part == Chorus ? hook : answer;
            for (std::size_t k = 0; k < tune.size(); ++k) {
                if (tune[k].second < 0) continue;
                const double next = k + 1 < tune.size() ? tune[k + 1].first : tune[k].first + 1;
                lead(m, s0 + tune[k].first * beat, (next - tune[k].first) * beat * 0.9, tune[k].second,
                     part == Chorus ? 0.08 : 0.05, part == Chorus ? 0.0 : 0.25);
            }
        }
    }
    m.room(beat * 0.5, 0.28, 0.18);
    return m.finish(0.7);
}

}  // namespace sounds
