#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "app/options.h"
#include "base/log.h"
#include "tests/support/pixel_renderer.h"
#include "tools/playtest/playtest.h"

namespace bench {

/// The shipped game as the played benchmarks run it: offline, on a fixed seed, its draw lists
/// handed to a renderer that keeps the textures' pixels and draws nothing, and the log lines of a
/// chosen level and above on the terminal.
struct PlayedGame {
    explicit PlayedGame(base::LogLevel shown)
        : terminal([shown](base::LogLevel level, std::string_view text) {
              if (level >= shown) std::fprintf(stderr, "%s\n", std::string(text).c_str());
          }),
          run(Options(), {}, &renderer) {}

    /// False, with the reason on the terminal, when the game did not start.
    bool Started(const char* program) const {
        if (run.StartError().empty()) return true;
        std::fprintf(stderr, "%s: %s\n", program, run.StartError().c_str());
        return false;
    }

    base::ScopedLogSink terminal;
    test::PixelRenderer renderer;
    playtest::Playthrough run;

private:
    static app::Options Options() {
        app::Options options;
        options.seed = 20270101;
        options.offline = true;
        return options;
    }
};

}  // namespace bench
