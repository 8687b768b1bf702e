/*
 * Builds sounds by adding voices into a signal and then shaping the result in place. Each Add
 * function converts its start and length to samples, grows the signal if needed and adds to what
 * is there, so voices may overlap and come in any order. The filters, reverb, fades and scaling
 * overwrite their input, and there the order of calls changes the result. The filter and reverb
 * state lives inside one call, so each signal starts from silence.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kNyquistGuard = 0.45 * kSampleRate;  // partials above this are left out, so nothing aliases

// An S-shaped rise from 0 to 1 that reaches 0.5 halfway and has no corner at either end. A length
// of zero means no edge at all and is tested first, which also avoids a division by zero.
double RaisedCosine(double t, double length) {
    if (length <= 0 || t >= length) return 1;
    if (t <= 0) return 0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

/// Held-note edges: rise over `attack`, stay, fall over `release` before `length`.
double HeldEnvelope(double t, double length, double attack, double release) {
    return RaisedCosine(t, attack) * RaisedCosine(length - t, release);
}

// Never shortens, so a brief note cannot cut off a longer one added before it.
void Grow(Signal& out, std::size_t size) {
    if (out.size() < size) out.resize(size, 0.0F);
}

/// One cycle of a band-limited wave, read with linear interpolation.
class Wavetable {
public:
    explicit Wavetable(double frequency, double phaseSeed) : table(kSize + 1) {
        // Harmonics stop below 5000 Hz, so low notes get more of them: C4 at about 261.6 Hz has
        // 19, the last near 4971 Hz.
        for (int n = 1; n * frequency < 5000 && n * frequency < kNyquistGuard; ++n) {
            const double gain = 1 / std::pow(n, 1.6);
            // Scattered harmonic phases keep the wave's peaks low for the same loudness.
            const double phase = phaseSeed * n * 2.3;
            for (std::size_t i = 0; i < kSize; ++i)
                table[i] += static_cast<float>(gain * std::sin(kTwoPi * n * static_cast<double>(i) / kSize + phase));
        }
        // The extra entry repeats the first, so At can read index + 1 at the end of the cycle
        // without wrapping.
        table[kSize] = table[0];
    }

    // The phase must lie in [0, 1), since the index is not checked. Just below 1, it interpolates
    // between entry 4095 and the repeated entry 4096.
    float At(double phase) const {
        const double position = phase * kSize;
        const auto index = static_cast<std::size_t>(position);
        const double fraction = position - static_cast<double>(index);
        return static_cast<float>(table[index] + (table[index + 1] - table[index]) * fraction);
    }

private:
    static constexpr std::size_t kSize = 4096;
    std::vector<float> table;
};

/// A small, repeatable noise source.
class Noise {
public:
    // A state of zero would stay zero through every shift and xor, so that seed is replaced by a
    // nonzero one.
    explicit Noise(std::uint32_t seed) : state(seed == 0 ? 0x9e3779b9U : seed) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2 to the power 31 and taking away 1 maps the 32-bit state onto -1 to 1.
        return static_cast<float>(state) / 2147483648.0F - 1.0F;
    }

private:
    std::uint32_t state;
};

}  // namespace

// Negative times count as zero, and rounding to the nearest sample keeps a product just under a
// whole number from losing one.
std::size_t Samples(double seconds) { return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate)); }

// Reads a capital letter, an optional # or b and an octave. "A4" gives 12 * 5 + 9 = 69 and so 440
// Hz; "C5" gives 72, about 523.25 Hz. A note without an octave throws as well, from stoi.
double Pitch(std::string_view note) {
    // Counted from C because octave numbers change at C, which is why A and B hold the highest
    // values.
    static constexpr std::array<int, 7> kSteps{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.empty() || note[0] < 'A' || note[0] > 'G') throw std::invalid_argument("bad note " + std::string(note));
    int semitone = kSteps[static_cast<std::size_t>(note[0] - 'A')];
    std::size_t at = 1;
    if (at < note.size() && (note[at] == '#' || note[at] == 'b')) semitone += note[at++] == '#' ? 1 : -1;
    const int octave = std::stoi(std::string(note.substr(at)));
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The partial at 4.2 times the pitch is no whole multiple, which lends the tone a metallic edge,
// and it dies away first.
Timbre Chime() { return {{{1, 1, 0.55}, {2.0, 0.32, 0.3}, {3.0, 0.1, 0.16}, {4.2, 0.05, 0.08}}, 0.005, 0.04}; }

Timbre Marimba() { return {{{1, 1, 0.11}, {3.93, 0.18, 0.025}, {0.5, 0.06, 0.08}}, 0.003, 0.02}; }

Timbre Keys() { return {{{1, 1, 1.4}, {2, 0.22, 0.7}, {3, 0.06, 0.35}, {5.02, 0.015, 0.12}}, 0.012, 0.25}; }

// With a positive length, the note is held that long and closed by the release. Otherwise it rings
// for seven times its longest decay, by when it has fallen to about a thousandth, so it needs no
// closing edge. Chime thus takes up 3.85 s.
void AddNote(Signal& out, const Timbre& timbre, double start, double frequency, double gain, double length) {
    double longest = 0;
    for (const auto& p : timbre.partials) longest = std::max(longest, p.decay);
    const double ring = length > 0 ? length : 7 * longest;
    const std::size_t first = Samples(start);
    const std::size_t count = Samples(ring);
    Grow(out, first + count);
    for (const auto& p : timbre.partials) {
        const double hz = frequency * p.ratio;
        if (hz >= kNyquistGuard) continue;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double edges = RaisedCosine(t, timbre.attack) * (length > 0 ? RaisedCosine(ring - t, timbre.release) : 1);
            out[first + i] += static_cast<float>(gain * p.gain * edges * std::exp(-t / p.decay) * std::sin(kTwoPi * hz * t));
        }
    }
}

void AddTone(Signal& out, double start, double length, double frequency, double gain, double tremoloHz) {
    const std::size_t first = Samples(start);
    const std::size_t count = Samples(length);
    Grow(out, first + count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Starts at full level and dips to 0.65 and back at the tremolo rate.
        const double tremolo = tremoloHz > 0 ? 1 - 0.35 * (0.5 - 0.5 * std::cos(kTwoPi * tremoloHz * t)) : 1;
        // A third for the rise and half for the fall leave the two edges no chance to overlap in a
        // short tone. At 0.2 s they last 0.03 s and 0.1 s.
        const double edges = HeldEnvelope(t, length, std::min(0.03, length / 3), std::min(0.12, length / 2));
        const double wave = std::sin(kTwoPi * frequency * t) + 0.12 * std::sin(2 * kTwoPi * frequency * t);
        out[first + i] += static_cast<float>(gain * edges * tremolo * wave);
    }
}

// Two slightly detuned copies drift in and out of step, which gives the pad slow movement: around
// C4 they lie about 1.7 Hz apart. Each is added at half the gain.
void AddPad(Signal& out, double start, double length, double frequency, double gain, double attack, double release) {
    static constexpr std::array<double, 2> kDetuneCents{-6, 5};
    const std::size_t first = Samples(start);
    const std::size_t count = Samples(length);
    Grow(out, first + count);
    for (std::size_t v = 0; v < kDetuneCents.size(); ++v) {
        const double hz = frequency * std::pow(2.0, kDetuneCents[v] / 1200);
        // The seed differs by voice and by note, so the peaks of the stacked waves are less likely
        // to line up.
        const Wavetable wave(hz, 0.37 * static_cast<double>(v + 1) + frequency * 1e-3);
        double phase = 0.5 * static_cast<double>(v);
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            out[first + i] += static_cast<float>(gain * 0.5 * HeldEnvelope(t, length, attack, release) * wave.At(phase));
            phase += hz / kSampleRate;
            // Brings the phase back into [0, 1), the range that At needs.
            phase -= std::floor(phase);
        }
    }
}

void AddSwish(Signal& out, double start, double length, double fromHz, double toHz, double gain, std::uint32_t seed) {
    const std::size_t first = Samples(start);
    const std::size_t count = Samples(length);
    Grow(out, first + count);
    Noise noise(seed);
    // A state-variable band-pass: its centre moves every sample, which this form takes calmly.
    double low = 0;
    double band = 0;
    constexpr double kDamping = 0.9;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Glides by equal ratios, as pitch is heard: from 500 to 1800 Hz the midpoint is about 949
        // Hz, not 1150. Both frequencies must be above zero.
        const double centre = fromHz * std::pow(toHz / fromHz, t / length);
        const double f = 2 * std::sin(std::numbers::pi * centre / kSampleRate);
        // The three updates depend on their order: `high` uses the previous low and band, then
        // band uses the new high and low the new band.
        const double high = noise.Next() - low - kDamping * band;
        band += f * high;
        low += f * band;
        // Rises over 40% of the length, falls over the rest, like a breath.
        const double shape = t < 0.4 * length ? RaisedCosine(t, 0.4 * length) : RaisedCosine(length - t, 0.6 * length);
        out[first + i] += static_cast<float>(gain * shape * band);
    }
}

// Each stage moves its output a fixed share of the way towards the input. Running it twice doubles
// the slope, and also the loss at the cutoff, to roughly 6 dB.
void LowPass(Signal& signal, double cutoffHz) {
    const double a = 1 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
    for (int stage = 0; stage < 2; ++stage) {
        double y = 0;
        for (float& x : signal) {
            y += a * (x - y);
            x = static_cast<float>(y);
        }
    }
}

// Follows the slow part of the signal and subtracts it. One pass only, so the slope is gentler
// than that of LowPass.
void HighPass(Signal& signal, double cutoffHz) {
    const double a = 1 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
    double low = 0;
    for (float& x : signal) {
        low += a * (x - low);
        x = static_cast<float>(x - low);
    }
}

// Four combs run side by side and their sum passes through two diffusers in turn, which blur the
// separate echoes. The signal is not lengthened, so a tail that runs past its end is lost, and the
// caller must leave room for it. The size is the feedback factor and must stay below 1 for the
// echoes to die away.
void Reverb(Signal& signal, const ReverbSettings& settings) {
    static constexpr std::array<std::size_t, 4> kCombs{1277, 1361, 1493, 1607};
    static constexpr std::array<std::size_t, 2> kDiffusers{557, 241};
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0;
    };
    std::vector<Comb> combs;
    for (const std::size_t length : kCombs) combs.push_back({std::vector<float>(length + static_cast<std::size_t>(settings.spread)), 0, 0});
    std::vector<Comb> diffusers;
    for (const std::size_t length : kDiffusers) diffusers.push_back({std::vector<float>(length + static_cast<std::size_t>(settings.spread / 3)), 0, 0});
    const auto feedback = static_cast<float>(settings.size);
    const auto damping = static_cast<float>(settings.damping);
    for (float& x : signal) {
        const float in = x * 0.25F;
        float sum = 0;
        for (auto& c : combs) {
            const float delayed = c.line[c.at];
            // Averages each echo with the one before it, so high frequencies fade faster than low
            // ones; more damping darkens the tail sooner.
            c.store = delayed * (1 - damping) + c.store * damping;
            c.line[c.at] = in + c.store * feedback;
            c.at = (c.at + 1) % c.line.size();
            sum += delayed;
        }
        for (auto& d : diffusers) {
            const float delayed = d.line[d.at];
            d.line[d.at] = sum + delayed * 0.5F;
            d.at = (d.at + 1) % d.line.size();
            sum = delayed - sum;
        }
        x += static_cast<float>(settings.wet) * sum;
    }
}

void FadeEdges(Signal& signal, double fadeIn, double fadeOut) {
    const std::size_t count = signal.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The first and last samples are exactly zero when their fade has a length, and a fade of
        // zero leaves its edge untouched.
        const double fromStart = static_cast<double>(i) / kSampleRate;
        const double toEnd = static_cast<double>(count - 1 - i) / kSampleRate;
        signal[i] *= static_cast<float>(RaisedCosine(fromStart, fadeIn) * RaisedCosine(toEnd, fadeOut));
    }
}

void Scale(Signal& signal, double gain) {
    for (float& x : signal) x = static_cast<float>(x * gain);
}

void Resize(Signal& signal, double seconds) { signal.resize(Samples(seconds), 0.0F); }

// Sample i lands on i modulo the period, so with a 48 s period a tail at 49 s is added at 1 s. The
// period must not be zero unless the signal is empty.
Signal Fold(const Signal& signal, std::size_t period) {
    Signal loop(period, 0.0F);
    for (std::size_t i = 0; i < signal.size(); ++i) loop[i % period] += signal[i];
    return loop;
}

}  // namespace soundgen
