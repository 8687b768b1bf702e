#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "engine/core/application.h"

namespace desktop {
class SdlWindow;
}

namespace app {

/// The game on this computer: the desktop back end, the application on it, and its frame loop.
class DesktopHost {
public:
    struct Result {
        std::unique_ptr<DesktopHost> host;
        std::string error;  // one line
        bool alreadyRunning = false;  // another copy plays in the data folder; `error` says so
    };
    static constexpr const char* kAlreadyRunning = "Glyphweave is already running with this data folder.";
    /// Headless: a hidden window on the offscreen driver, for screenshots with no display. A clock,
    /// input or renderer given here replaces the system's (the test tool's stepped clock and scripted
    /// input; a benchmark's renderer that takes the draw lists and draws nothing).
    static Result Create(const Options& options, const Settings& settings, bool headless,
                         platform::IClock* clock = nullptr, platform::IInput* input = nullptr,
                         platform::IRenderer* renderer = nullptr);
    ~DesktopHost();

    engine::Application& App() { return *application; }
    desktop::SdlWindow& Window() { return *window; }
    platform::Platform& Platform() { return devices; }
    /// Runs frames until the player quits; then ends the application as a quit should.
    int Run();
    /// Takes the network away from the device and its transfers, or gives it back, while the game
    /// runs; the stand-ins of the store and the adverts see it as the device's reachability.
    void SetOffline(bool offline);

    /// The back end's pieces; defined where they are made.
    struct Parts;

private:
    DesktopHost() = default;
    std::unique_ptr<Parts> parts;
    std::unique_ptr<desktop::SdlWindow> window;
    platform::Platform devices;
    std::unique_ptr<engine::Application> application;
};

}  // namespace app
