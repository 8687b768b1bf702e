/*
 * Starts the game in a fixed order: command line, optional settings file, terminal logging, then
 * the desktop host and its frame loop, whose result becomes the exit code. A step that fails
 * prints one line and ends the process, with 2 for bad options or settings and 1 when no host
 * could be created.
 */
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/desktop_host.h"
#include "app/options.h"
#include "base/log.h"

namespace {

/// Warnings and errors reach the terminal; with --developer, everything does.
void LogToTerminal(bool everything) {
    base::Log::AddSink([everything](base::LogLevel level, std::string_view text) {
        if (!everything && level < base::LogLevel::Warning) return;
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "%s: %.*s\n", std::string(base::LogLevelName(level)).c_str(),
                     static_cast<int>(text.size()), text.data());
    });
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = app::ParseCommandLine(argc, argv, "glyphweave", GLYPHWEAVE_VERSION);
    if (!parsed.options) {
        std::fputs((parsed.message + "\n").c_str(), parsed.exitCode ? stderr : stdout);
        return parsed.exitCode;
    }
    const app::Options& options = *parsed.options;
    app::Settings settings;
    if (!options.settingsFile.empty()) {
        std::ifstream in(options.settingsFile);
        if (!in) {
            std::fprintf(stderr, "glyphweave: can't read the settings file %s\n", options.settingsFile.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto loaded = app::ParseSettings(text.str(), options.settingsFile);
        if (!loaded.settings) {
            std::fprintf(stderr, "glyphweave: %s\n", loaded.error.c_str());
            return 2;
        }
        settings = std::move(*loaded.settings);
    }
    // Added before Create so that warnings logged while the host is being built are shown too.
    LogToTerminal(options.developer);
    auto created = app::DesktopHost::Create(options, settings, false);
    if (!created.host) {
        std::fprintf(stderr, created.alreadyRunning ? "%s\n" : "glyphweave: %s\n", created.error.c_str());
        return 1;
    }
    return created.host->Run();
}
