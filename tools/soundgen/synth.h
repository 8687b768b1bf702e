#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

/// One channel of sound at kSampleRate; full scale is -1 to 1.
using Signal = std::vector<float>;

struct Stereo {
    Signal left;
    Signal right;
};

std::size_t Samples(double seconds);
/// The frequency in Hz of a note name such as "C5" or "F#3" (A4 is 440 Hz).
double Pitch(std::string_view note);

/// One sine component of a struck sound: its frequency as a multiple of the note's, its level,
/// and the seconds in which it falls to 1/e.
struct Partial {
    double ratio;
    double gain;
    double decay;
};

/// A struck or plucked sound: sine partials that fade each at their own rate after a soft onset.
struct Timbre {
    std::vector<Partial> partials;
    double attack = 0.004;   // seconds of the raised-cosine onset
    double release = 0.03;   // seconds of the fade when a note is cut short
};

Timbre Chime();
Timbre Marimba();
Timbre Keys();

/// Adds one note; it rings until its partials have died away, or fades out at `length` seconds.
void AddNote(Signal& out, const Timbre& timbre, double start, double frequency, double gain, double length = 0);
/// Adds a held, soft sine with a touch of its octave and, when asked, a gentle tremolo.
void AddTone(Signal& out, double start, double length, double frequency, double gain, double tremoloHz = 0);
/// Adds a sustained pad note: a few slightly detuned band-limited voices with slow edges.
void AddPad(Signal& out, double start, double length, double frequency, double gain, double attack, double release);
/// Adds breathy noise through a band whose centre sweeps between two frequencies.
void AddSwish(Signal& out, double start, double length, double fromHz, double toHz, double gain, std::uint32_t seed);

/// Two-pole low-pass (two one-pole stages), gentle enough to leave the attack soft.
void LowPass(Signal& signal, double cutoffHz);
/// Removes what lies below the cutoff, so no sound carries a steady offset or rumble.
void HighPass(Signal& signal, double cutoffHz);

/// A small room: parallel damped combs into two diffusers. `spread` shifts the delay lengths so that
/// a second channel sounds apart from the first.
struct ReverbSettings {
    double size = 0.7;     // feedback of the combs, below 1
    double damping = 0.4;  // 0 bright to 1 dark
    double wet = 0.15;
    int spread = 0;        // samples
};
void Reverb(Signal& signal, const ReverbSettings& settings);

/// Raised-cosine fades over the first and last seconds, so that neither edge clicks.
void FadeEdges(Signal& signal, double fadeIn, double fadeOut);
void Scale(Signal& signal, double gain);
/// Cuts the signal to a length, padding with silence.
void Resize(Signal& signal, double seconds);

/// Folds everything past `period` samples back onto the start, so that a loop's ringing tails sound
/// at its beginning.
Signal Fold(const Signal& signal, std::size_t period);
/// Runs a filter chain over a loop as if it had been playing for ever: three rounds through it,
/// the last kept.
template <typename Chain>
Signal ProcessLoop(const Signal& loop, Chain&& chain) {
    Signal rounds;
    rounds.reserve(loop.size() * 3);
    for (int i = 0; i < 3; ++i) rounds.insert(rounds.end(), loop.begin(), loop.end());
    chain(rounds);
    return Signal(rounds.end() - static_cast<std::ptrdiff_t>(loop.size()), rounds.end());
}

}  // namespace soundgen
