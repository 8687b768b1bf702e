#pragma once

#include <array>
#include <cstddef>

#include "synth.h"

namespace soundgen {

/// Decibels relative to full scale; silence reads as -200.
double Decibels(double amplitude);

/// The largest absolute sample.
double Peak(const Signal& signal);
/// How loud a sound seems at its loudest: the highest root mean square over any 100 ms (hops of
/// 10 ms; a shorter sound counts as padded with silence), after a 100 Hz high-pass so that rumble the
/// ear hardly hears does not count. In dBFS.
double Loudness(const Signal& signal);
/// Root mean square of the first (or last) seconds, in dBFS: near silence for an edge that won't click.
double EdgeLevel(const Signal& signal, double seconds, bool atEnd);

/// How the sound's tonal energy falls on the twelve pitch classes (C = 0, C# = 1, ... B = 11), as
/// shares that add up to 1: its spectrum from C3 to C8, sampled every fifth of a semitone through a
/// Hann window, each sample counted to the nearest note.
std::array<double, 12> PitchClasses(const Signal& signal);

/// How a loop joins. The jump from its last sample to its first is set against the steps that the
/// sound itself takes (their 99.9th percentile); the change of level across the join (the half-seconds
/// on either side) is set against the largest change across any other moment of the loop more than a
/// second away (in 10 ms hops), so that a downbeat at the start counts as music and a fade or a gap
/// does not.
struct LoopJoin {
    double joinStep = 0;
    double typicalLargeStep = 0;
    double joinLevelChangeDb = 0;
    double largestOtherLevelChangeDb = 0;
    double levelAtJoinDb = 0;
};
LoopJoin MeasureJoin(const Signal& loop);

}  // namespace soundgen
