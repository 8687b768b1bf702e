// The most memory the shipped game holds while a new player plays a number of levels through, with
// the textures it keeps counted as resident pixels (the renderer keeps them and draws nothing).
// Prints the peak resident memory and the texture bytes still held at the end.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/played_game.h"

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::atoi(argv[1]) : 50;
    bench::PlayedGame game(base::LogLevel::Error);
    if (!game.Started("played_memory")) return 1;
    playtest::Playthrough& run = game.run;
    const bool played = run.Run("play " + std::to_string(levels));
    const std::size_t textures = game.renderer.HeldBytes();
    run.Finish();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("levels %d\npeak_kib %ld\ntexture_kib %zu\n", levels, usage.ru_maxrss, textures / 1024);
    return played && run.LoggedErrors() == 0 ? 0 : 1;
}
