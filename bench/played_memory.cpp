// The most memory the shipped game holds while a new player plays a number of levels through, with
// the textures it keeps counted as resident pixels (the renderer keeps them and draws nothing).
// Prints the peak resident memory and the texture bytes still held at the end.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/log.h"
#include "bench/support/bench_support.h"
#include "tools/playtest/playtest.h"

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::atoi(argv[1]) : 50;
    base::ScopedLogSink terminal([](base::LogLevel level, std::string_view text) {
        if (level >= base::LogLevel::Error) std::fprintf(stderr, "%s\n", std::string(text).c_str());
    });
    app::Options options;
    options.seed = 20270101;
    options.offline = true;
    bench::PixelKeepingRenderer renderer;
    playtest::Playthrough run(options, {}, &renderer);
    if (!run.StartError().empty()) {
        std::fprintf(stderr, "played_memory: %s\n", run.StartError().c_str());
        return 1;
    }
    const bool played = run.Run("play " + std::to_string(levels));
    const std::size_t textures = renderer.HeldBytes();
    run.Finish();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("levels %d\npeak_kib %ld\ntexture_kib %zu\n", levels, usage.ru_maxrss, textures / 1024);
    return played && run.LoggedErrors() == 0 ? 0 : 1;
}
