#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "platform/device.h"
#include "platform/file_system.h"

namespace desktop {

class SdlWindow;

struct DeviceOptions {
    std::string version;
    bool debug = false;
    /// Reports the internet as unreachable and checks nothing.
    bool offline = false;
    /// Hands links to the desktop's opener; a window that no one sees keeps them to itself.
    bool openLinks = true;
};

/// The English name of the language of a POSIX locale such as "de_DE.UTF-8"; "English" when it
/// names none.
std::string LanguageFromLocale(std::string_view locale);

/// True when a URL may be handed to the system's opener: http, https or mailto, with no
/// control characters or spaces.
bool IsOpenableUrl(std::string_view url);

/// Facts about this computer, and the few things it does for the game.
class DesktopDevice : public platform::IDevice {
public:
    /// `files` keeps the install's unique id; `window`, when given, supplies density and safe area.
    /// Both outlive the device.
    DesktopDevice(DeviceOptions options, platform::IFileSystem& files, const SdlWindow* window);
    ~DesktopDevice() override;
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    std::string ApplicationVersion() override { return options.version; }
    std::string ProductName() override { return "Glyphweave"; }
    std::string ApplicationIdentifier() override { return "org.glyphweave.game"; }
    std::string PlatformName() override { return "Linux"; }
    std::string DeviceModel() override;
    platform::DeviceKind Kind() override { return platform::DeviceKind::Desktop; }
    std::string Manufacturer() override;
    std::string OperatingSystem() override;
    std::string Language() override;
    std::string DeviceUniqueId() override;
    bool IsDebugBuild() override { return options.debug; }
    /// The last answer of a check that runs every few seconds on a thread of its own.
    bool IsInternetReachable() override;
    /// Takes the network away or gives it back while the game runs, as a player does who switches
    /// the connection off; back on, the route is looked at once and then watched.
    void SetOffline(bool offline);

    float ScreenDpi() override;
    base::Rect SafeArea() override;

    bool OpenUrl(const std::string& url) override;
    void Haptic(bool) override {}

    std::optional<platform::Image> DecodeImage(std::span<const std::uint8_t> fileBytes) override;
    /// The process's resident memory.
    std::int64_t ReservedMemoryBytes() override;

private:
    void WatchNetwork(std::stop_token stop);
    void ReapOpeners();

    DeviceOptions options;
    platform::IFileSystem& files;
    const SdlWindow* window;

    std::mutex idMutex;
    std::string uniqueId;

    std::atomic<bool> offline;
    std::atomic<bool> reachable{false};
    std::mutex watchMutex;
    std::condition_variable_any watchWake;
    std::jthread watcher;

    std::vector<pid_t> openers;  // xdg-open children not yet reaped
};

}  // namespace desktop
