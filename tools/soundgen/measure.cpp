/*
 * Turns a rendered signal into levels and shares that can be held against limits. Levels are
 * averaged as squares and become decibels only at the last step, where one shared floor stands for
 * silence. Running sums of squares let Loudness and MeasureJoin read the energy of a window with
 * one subtraction. Render and CalmLoop choose their final gain from Loudness, so a change to its
 * filter or window changes the level of every sound they make.
 */
#include "measure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

double MeanSquare(const Signal& signal, std::size_t first, std::size_t count) {
    double sum = 0;
    for (std::size_t i = first; i < first + count && i < signal.size(); ++i) sum += static_cast<double>(signal[i]) * signal[i];
    return count == 0 ? 0 : sum / static_cast<double>(count);
}

// Takes the values by copy because nth_element reorders them. The list must not be empty, or
// size() - 1 wraps. The rank is rounded down: 501 values at 0.999 give 499.5, so rank 499, the
// second largest.
double Percentile(std::vector<double> values, double fraction) {
    const auto rank = static_cast<std::ptrdiff_t>(static_cast<double>(values.size() - 1) * fraction);
    std::nth_element(values.begin(), values.begin() + rank, values.end());
    return values[static_cast<std::size_t>(rank)];
}

}  // namespace

// The floor keeps zero out of the logarithm and meets the curve without a jump, as 1e-10 is -200
// dB.
double Decibels(double amplitude) { return amplitude <= 1e-10 ? -200 : 20 * std::log10(amplitude); }

double Peak(const Signal& signal) {
    double peak = 0;
    for (const float x : signal) peak = std::max(peak, static_cast<double>(std::fabs(x)));
    return peak;
}

double Loudness(const Signal& signal) {
    Signal heard = signal;
    HighPass(heard, 100);
    const std::size_t window = Samples(0.1);
    const std::size_t hop = Samples(0.01);
    // Running sums keep this linear in the length, for the music too.
    std::vector<double> squares(heard.size() + 1, 0);
    for (std::size_t i = 0; i < heard.size(); ++i) squares[i + 1] = squares[i] + static_cast<double>(heard[i]) * heard[i];
    double loudest = 0;
    // The test for zero lets a sound shorter than one window, even an empty one, be measured once.
    for (std::size_t start = 0; start == 0 || start + window <= heard.size(); start += hop) {
        const std::size_t end = std::min(start + window, heard.size());
        // Dividing by the full window, not by end - start, is what pads a short sound with
        // silence: a steady tone half a window long reads 3 dB lower.
        loudest = std::max(loudest, (squares[end] - squares[start]) / static_cast<double>(window));
    }
    return Decibels(std::sqrt(loudest));
}

double EdgeLevel(const Signal& signal, double seconds, bool atEnd) {
    const std::size_t count = std::min(Samples(seconds), signal.size());
    const std::size_t first = atEnd ? signal.size() - count : 0;
    return Decibels(std::sqrt(MeanSquare(signal, first, count)));
}

std::array<double, 12> PitchClasses(const Signal& signal) {
    constexpr int kLowest = 48;   // C3
    constexpr int kHighest = 108; // C8
    constexpr int kPerSemitone = 5;
    const std::size_t n = signal.size();
    Signal windowed(n);
    for (std::size_t i = 0; i < n; ++i)
        windowed[i] = static_cast<float>(signal[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n))));
    std::array<double, 12> classes{};
    // Starting and ending two steps beyond the outer notes gives each note five samples: C3 gets
    // 47.6, 47.8, 48, 48.2 and 48.4, which all round to 48 and so to class 0.
    for (int step = kLowest * kPerSemitone - kPerSemitone / 2; step <= kHighest * kPerSemitone + kPerSemitone / 2; ++step) {
        const double midi = static_cast<double>(step) / kPerSemitone;
        const double hz = 440 * std::pow(2.0, (midi - 69) / 12);
        // Goertzel's recurrence: the power of one frequency in a few operations a sample.
        const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / kSampleRate);
        double previous = 0;
        double beforePrevious = 0;
        for (const float x : windowed) {
            const double current = x + coefficient * previous - beforePrevious;
            beforePrevious = previous;
            previous = current;
        }
        const double power = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
        classes[static_cast<std::size_t>(std::lround(midi)) % 12] += power;
    }
    double total = 0;
    for (const double c : classes) total += c;
    // Silence leaves the total at zero, and the shares then stay zero instead of adding up to 1.
    if (total > 0)
        for (double& c : classes) c /= total;
    return classes;
}

LoopJoin MeasureJoin(const Signal& loop) {
    LoopJoin join;
    const std::size_t n = loop.size();
    const std::size_t half = Samples(0.5);
    // A loop under two seconds has no room for the comparison, so all fields stay zero.
    if (n < 4 * half) return join;
    std::vector<double> steps;
    steps.reserve(n);
    for (std::size_t i = 1; i < n; ++i) steps.push_back(std::fabs(static_cast<double>(loop[i]) - loop[i - 1]));
    join.typicalLargeStep = Percentile(steps, 0.999);
    join.joinStep = std::fabs(static_cast<double>(loop.front()) - loop.back());

    // Sums of squares over the loop played twice, so that a window may run across the join.
    std::vector<double> squares(2 * n + 1, 0);
    for (std::size_t i = 0; i < 2 * n; ++i) squares[i + 1] = squares[i] + static_cast<double>(loop[i % n]) * loop[i % n];
    const auto level = [&](std::size_t from) {
        return Decibels(std::sqrt((squares[from + half] - squares[from]) / static_cast<double>(half)));
    };
    // Compares the half-second after a moment with the one before it, so `at` must be at least
    // `half`.
    const auto change = [&](std::size_t at) { return std::fabs(level(at) - level(at - half)); };
    for (std::size_t at = 3 * half; at + 2 * half <= n; at += Samples(0.01))
        join.largestOtherLevelChangeDb = std::max(join.largestOtherLevelChangeDb, change(at));
    // Index n is the first sample of the second playing, so this compares the loop's opening with
    // its ending.
    join.joinLevelChangeDb = change(n);
    // Starting a quarter of a second early centres the window on the join.
    join.levelAtJoinDb = level(n - half / 2);
    return join;
}

}  // namespace soundgen
