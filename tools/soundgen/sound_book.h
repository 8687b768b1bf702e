#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

/// Every sound of the game, as the notes and noises that make it. All of it keeps to the pentatonic
/// scale of C (C D E G A), so that sounds heard together never clash.
struct Effect {
    std::string name;    // the file's name without its extension
    double length;       // seconds, with the tail
    std::function<void(Signal&)> notes;
    double lowPassHz = 7000;
};

std::vector<Effect> Effects();
/// Loudness and peak that every effect is brought to (dBFS, and the limit it must stay under).
inline constexpr double kEffectLoudnessDb = -20;
inline constexpr double kEffectPeakLimit = 0.4;
/// The music, clearly below the effects.
inline constexpr double kMusicLoudnessDb = -35;
inline constexpr double kMusicPeakLimit = 0.2;

/// An effect rendered: filtered, with a little room, faded at both edges and brought to the common
/// loudness.
Signal Render(const Effect& effect);

struct MusicLoop {
    std::string name;
    Stereo sound;
};
/// The calm loop: its end runs into its start without a seam.
MusicLoop CalmLoop();

}  // namespace soundgen
