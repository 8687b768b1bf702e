// The most memory the shipped game holds while a new player plays a number of levels through, with
// the textures it keeps counted as resident pixels (the renderer keeps them and draws nothing).
// Prints the peak resident memory and the texture bytes still held at the end.
//
// Between levels the player pauses (10 s of game time unless a second argument says otherwise), as
// a person takes that long at least to read a board. Each analytics adapter sends one event a
// second: played without pauses, near the end of 1,000 levels 6,500 to 8,100 events waited in
// each adapter sampled, a backlog that no player builds.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/played_game.h"

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::atoi(argv[1]) : 50;
    const std::string pause = argc > 2 ? argv[2] : "10";
    bench::PlayedGame game(base::LogLevel::Error);
    if (!game.Started("played_memory")) return 1;
    playtest::Playthrough& run = game.run;
    bool played = true;
    for (int level = 0; level < levels && played; ++level) played = run.Run("play 1") && run.Run("wait " + pause);
    const std::size_t textures = game.renderer.HeldBytes();
    run.Finish();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("levels %d\npeak_kib %ld\ntexture_kib %zu\n", levels, usage.ru_maxrss, textures / 1024);
    return played && run.LoggedErrors() == 0 ? 0 : 1;
}
