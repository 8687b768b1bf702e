#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "app/options.h"
#include "base/log.h"
#include "desktop/sdl_window.h"
#include "tools/playtest/playtest.h"

namespace {

/// Reads the script from standard input a line at a time. It waits a tenth of a second at most
/// between looks, so that a quit signal ends the wait, where a plain blocking read would resume.
class ScriptReader {
public:
    /// The next line without its end; none at the end of the input or once a quit signal came.
    std::optional<std::string> Next() {
        while (true) {
            if (const auto end = buffered.find('\n'); end != std::string::npos) {
                std::string line = buffered.substr(0, end);
                buffered.erase(0, end + 1);
                return line;
            }
            if (ended) {
                if (buffered.empty()) return std::nullopt;
                return std::exchange(buffered, {});
            }
            if (!Fill()) return std::nullopt;
        }
    }

private:
    bool Fill() {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        while (!playtest::Playthrough::Stopped()) {
            const int ready = ::poll(&input, 1, 100);
            if (ready < 0 && errno != EINTR) break;
            if (ready <= 0) continue;
            char chunk[4096];
            const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                ended = true;
                return true;
            }
            buffered.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
        return false;
    }

    std::string buffered;
    bool ended = false;
};

}  // namespace

int main(int argc, char** argv) {
    // The monkey starts the game again after a quit; a signal in between must still end the run.
    desktop::SdlWindow::HoldQuitSignals();
    const auto parsed = app::ParseCommandLine(argc, argv, "playtest", GLYPHWEAVE_VERSION);
    if (!parsed.options) {
        std::fputs((parsed.message + "\n").c_str(), parsed.exitCode ? stderr : stdout);
        return parsed.exitCode;
    }
    // Warnings and errors reach the terminal; --developer shows everything.
    const bool everything = parsed.options->developer;
    base::ScopedLogSink terminal([everything](base::LogLevel level, std::string_view text) {
        if (!everything && level < base::LogLevel::Warning) return;
        std::fprintf(stderr, "%s: %.*s\n", std::string(base::LogLevelName(level)).c_str(), static_cast<int>(text.size()),
                     text.data());
    });
    app::Settings settings;
    if (!parsed.options->settingsFile.empty()) {
        std::FILE* file = std::fopen(parsed.options->settingsFile.c_str(), "rb");
        if (file == nullptr) {
            std::fprintf(stderr, "playtest: can't read the settings file %s\n", parsed.options->settingsFile.c_str());
            return 2;
        }
        std::string text;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
        std::fclose(file);
        auto loaded = app::ParseSettings(text, parsed.options->settingsFile);
        if (!loaded.settings) {
            std::fprintf(stderr, "playtest: %s\n", loaded.error.c_str());
            return 2;
        }
        settings = std::move(*loaded.settings);
    }
    playtest::Playthrough run(*parsed.options, settings);
    if (!run.StartError().empty()) {
        std::fprintf(stderr, run.AlreadyRunning() ? "%s\n" : "playtest: %s\n", run.StartError().c_str());
        return 1;
    }
    bool ok = true;
    int number = 0;
    ScriptReader script;
    while (const auto line = script.Next()) {
        ++number;
        if (!run.Run(*line)) {
            if (!playtest::Playthrough::Stopped())
                std::fprintf(stderr, "playtest: line %d failed: %s\n", number, line->c_str());
            ok = false;
            break;
        }
    }
    // A quit signal ends the script where it stands; the game still quits as a player would, so
    // that what it holds reaches the disk.
    const int signal = playtest::Playthrough::StopSignal();
    run.Finish();
    if (signal != 0) {
        std::fprintf(stderr, "playtest: stopped by signal %d\n", signal);
        return 128 + signal;
    }
    const int errors = run.LoggedErrors();
    if (errors > 0) std::fprintf(stderr, "playtest: the game logged %d error(s)\n", errors);
    return ok && errors == 0 ? 0 : 1;
}
