#pragma once

#include <optional>
#include <span>
#include <cstdint>
#include <string>
#include <vector>

#include "base/math.h"

namespace platform {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Glyph metrics in pixels at the font's size; y grows upwards from the baseline.
struct GlyphMetrics {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
};

struct FontMetrics {
    int ascent = 0, descent = 0, lineSkip = 0;
};

using FontId = std::uint32_t;  // 0 is no font

/// Turns font files into glyph pictures.
class IFontRasterizer {
public:
    virtual ~IFontRasterizer() = default;
    virtual FontId OpenFont(const std::string& path, int pixelSize) = 0;
    virtual void CloseFont(FontId font) = 0;
    virtual FontMetrics Metrics(FontId font) = 0;
    virtual std::optional<GlyphMetrics> Glyph(FontId font, char32_t codePoint) = 0;
    virtual int Kerning(FontId font, char32_t left, char32_t right) = 0;
    /// A white glyph on transparent, RGBA, the size of the glyph's box.
    virtual std::optional<Image> Rasterize(FontId font, char32_t codePoint) = 0;
};

/// What kind of device the game runs on.
enum class DeviceKind : std::uint8_t { Unknown, Handheld, Console, Desktop };

/// Facts about the device and the few things it does for the application.
class IDevice {
public:
    virtual ~IDevice() = default;

    virtual std::string ApplicationVersion() = 0;
    virtual std::string ProductName() = 0;
    /// The application's identifier in the store, such as "org.example.game"; empty when it has none.
    virtual std::string ApplicationIdentifier() { return {}; }
    virtual std::string PlatformName() = 0;   // "Linux", "Android", ...
    virtual std::string DeviceModel() = 0;
    virtual DeviceKind Kind() = 0;
    /// The maker's name as the operating system reports it; empty when it reports none.
    virtual std::string Manufacturer() = 0;
    virtual std::string OperatingSystem() = 0;
    virtual std::string Language() = 0;        // "English"
    virtual std::string DeviceUniqueId() = 0;  // stable for this install
    virtual bool IsDebugBuild() = 0;
    virtual bool IsInternetReachable() = 0;

    virtual float ScreenDpi() = 0;
    /// In pixels, origin at the bottom left as the UI counts.
    virtual base::Rect SafeArea() = 0;

    /// Opens a link in the device's browser or mail program, with no shell involved.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual void Haptic(bool success) = 0;

    virtual std::optional<Image> DecodeImage(std::span<const std::uint8_t> fileBytes) = 0;

    /// The memory the application holds now, in bytes; 0 when the device cannot tell.
    virtual std::int64_t ReservedMemoryBytes() { return 0; }
};

}  // namespace platform
