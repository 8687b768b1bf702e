#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/texture_atlas.h"
#include "platform/device.h"

namespace engine {

/// One glyph of a face: its metrics and, once drawn, its place in the atlas.
struct FaceGlyph {
    platform::GlyphMetrics metrics;
    AtlasRegion region;
    bool drawn = false;
};

/// A font at one pixel size: metrics from the rasteriser, glyphs drawn into the atlas on first use.
class FontFace {
public:
    FontFace(platform::IFontRasterizer* rasterizer, platform::FontId id, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int PixelSize() const { return pixelSize; }
    const platform::FontMetrics& Metrics() const { return metrics; }
    /// Null when the font has no such glyph.
    const FaceGlyph* Glyph(char32_t codePoint);
    /// The glyph drawn into the atlas; null when it has no picture (a space) or no glyph.
    const FaceGlyph* Drawn(char32_t codePoint);
    int Kerning(char32_t left, char32_t right);

private:
    platform::IFontRasterizer* rasterizer;
    platform::FontId id;
    int pixelSize;
    platform::FontMetrics metrics;
    std::unordered_map<char32_t, std::optional<FaceGlyph>> glyphs;
};

/// A font file. Glyphs are drawn at the size they are shown, so each pixel size has its own face.
class Font {
public:
    std::string path;     // what the rasteriser opens
    std::string address;  // what scene data names it by

    /// Null when there is no rasteriser or the file can't be opened.
    FontFace* Face(int pixelSize);

private:
    std::map<int, std::unique_ptr<FontFace>> faces;
    bool failed = false;
};

/// A font file (".ttf", ".otf") at a path; the rasteriser reads it when a size is first asked for.
std::shared_ptr<Font> LoadFont(const std::string& path, const std::string& bytes);

}  // namespace engine
