#include <cstdio>
#include <iostream>
#include <string>

#include "app/options.h"
#include "base/log.h"
#include "tools/playtest/playtest.h"

int main(int argc, char** argv) {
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
    for (std::string line; std::getline(std::cin, line);) {
        ++number;
        if (!run.Run(line)) {
            std::fprintf(stderr, "playtest: line %d failed: %s\n", number, line.c_str());
            ok = false;
            break;
        }
    }
    run.Finish();
    const int errors = run.LoggedErrors();
    if (errors > 0) std::fprintf(stderr, "playtest: the game logged %d error(s)\n", errors);
    return ok && errors == 0 ? 0 : 1;
}
