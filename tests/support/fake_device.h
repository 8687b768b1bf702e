#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/device.h"

namespace test {

/// A device whose facts a test sets; links it opens and taps it makes are kept.
class FakeDevice : public platform::IDevice {
public:
    bool debugBuild = false;
    bool reachable = true;
    float dpi = 160;
    base::Rect safeArea{0, 0, 1080, 1920};
    platform::DeviceKind kind = platform::DeviceKind::Handheld;
    std::string model = "Test device";
    std::string manufacturer = "Test maker";
    std::string operatingSystem = "Test OS";
    std::string language = "English";
    std::string platformName = "Test";
    std::vector<std::string> openedUrls;
    int haptics = 0;
    std::int64_t reservedMemory = 0;
    std::map<std::string, std::string> androidSystemSettings;

    std::string version = "1.0.0";
    std::string ApplicationVersion() override { return version; }
    std::string ProductName() override { return "Glyphweave"; }
    std::string PlatformName() override { return platformName; }
    std::string DeviceModel() override { return model; }
    platform::DeviceKind Kind() override { return kind; }
    std::string Manufacturer() override { return manufacturer; }
    std::string OperatingSystem() override { return operatingSystem; }
    std::string Language() override { return language; }
    std::string DeviceUniqueId() override { return "0123456789abcdef0123456789abcdef"; }
    bool IsDebugBuild() override { return debugBuild; }
    bool IsInternetReachable() override { return reachable; }
    float ScreenDpi() override { return dpi; }
    base::Rect SafeArea() override { return safeArea; }
    /// False stands for a device with no program for the link: it is refused and not kept.
    bool opensLinks = true;
    bool OpenUrl(const std::string& url) override {
        if (!opensLinks) return false;
        openedUrls.push_back(url);
        return true;
    }
    void Haptic(bool) override { ++haptics; }
    std::int64_t ReservedMemoryBytes() override { return reservedMemory; }
    /// Any bytes make a 2 × 2 white picture: tests of layout and drawing need no real pixels.
    std::optional<platform::Image> DecodeImage(std::span<const std::uint8_t> bytes) override {
        if (bytes.empty()) return std::nullopt;
        return platform::Image{2, 2, std::vector<std::uint8_t>(16, 255)};
    }
    std::optional<std::string> AndroidSystemSetting(const std::string& name) override {
        const auto found = androidSystemSettings.find(name);
        if (found == androidSystemSettings.end()) return std::nullopt;
        return found->second;
    }
};

}  // namespace test
