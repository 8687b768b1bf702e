// What each frame of one whole played level costs in the shipped game, up to its draw list: from the
// Next of the level-complete popup before it, through the board and the words found, to its own
// level-complete popup shown.
// Prints the median, the 99th percentile and the worst frame, and the most draw calls of any frame.
// The draw lists go to a renderer that keeps the textures' pixels and draws nothing: what a device
// spends drawing them is not the game's frame.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/played_game.h"

namespace {

double Percentile(std::vector<double> sorted, double fraction) {
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

int main(int argc, char** argv) {
    // The levels played first, so that the measured one is past the tutorial's lessons.
    const int before = argc > 1 ? std::atoi(argv[1]) : 5;
    bench::PlayedGame game(base::LogLevel::Warning);
    if (!game.Started("level_frames")) return 1;
    playtest::Playthrough& run = game.run;
    if (!run.Run("play " + std::to_string(before))) return 1;
    run.RecordFrames(true);
    const bool played = run.Run("play 1") && run.Run("wait 2");
    run.RecordFrames(false);
    run.Finish();
    const auto& frames = run.RecordedFrames();
    if (!played || frames.empty()) return 1;
    std::vector<double> costs;
    std::size_t drawCalls = 0;
    for (const auto& frame : frames) {
        costs.push_back(frame.cost * 1000.0);
        drawCalls = std::max(drawCalls, frame.drawCalls);
    }
    std::printf("frames %zu\nmedian_ms %.4f\np99_ms %.4f\nmax_ms %.4f\nmax_draw_calls %zu\n", costs.size(),
                Percentile(costs, 0.5), Percentile(costs, 0.99), Percentile(costs, 1.0), drawCalls);
    return run.LoggedErrors() == 0 ? 0 : 1;
}
