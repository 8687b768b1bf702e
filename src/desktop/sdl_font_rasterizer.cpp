#include "desktop/sdl_font_rasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "base/log.h"

namespace desktop {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

void SdlFontRasterizer::FontCloser::operator()(_TTF_Font* font) const { TTF_CloseFont(font); }

SdlFontRasterizer::SdlFontRasterizer() {
    ready = TTF_Init() == 0;
    if (!ready)
        base::Log::Error("Cannot start the font rasteriser: {}", TTF_GetError());
}

SdlFontRasterizer::~SdlFontRasterizer() {
    fonts.clear();
    if (ready)
        TTF_Quit();
}

platform::FontId SdlFontRasterizer::OpenFont(const std::string& path, int pixelSize) {
    if (!ready || pixelSize <= 0)
        return 0;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        base::Log::Error("Cannot open the font {}: {}", path, TTF_GetError());
        return 0;
    }
    const platform::FontId id = nextId++;
    fonts.emplace(id, font);
    return id;
}

void SdlFontRasterizer::CloseFont(platform::FontId font) { fonts.erase(font); }

TTF_Font* SdlFontRasterizer::Find(platform::FontId font) const {
    const auto it = fonts.find(font);
    return it == fonts.end() ? nullptr : it->second.get();
}

platform::FontMetrics SdlFontRasterizer::Metrics(platform::FontId id) {
    TTF_Font* font = Find(id);
    if (!font)
        return {};
    return {TTF_FontAscent(font), TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

std::optional<platform::GlyphMetrics> SdlFontRasterizer::Glyph(platform::FontId id, char32_t codePoint) {
    TTF_Font* font = Find(id);
    if (!font || !TTF_GlyphIsProvided32(font, codePoint))
        return std::nullopt;
    platform::GlyphMetrics m;
    if (TTF_GlyphMetrics32(font, codePoint, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) != 0)
        return std::nullopt;
    return m;
}

int SdlFontRasterizer::Kerning(platform::FontId id, char32_t left, char32_t right) {
    TTF_Font* font = Find(id);
    return font ? TTF_GetFontKerningSizeGlyphs32(font, left, right) : 0;
}

std::optional<platform::Image> SdlFontRasterizer::Rasterize(platform::FontId id, char32_t codePoint) {
    const auto metrics = Glyph(id, codePoint);
    if (!metrics)
        return std::nullopt;
    platform::Image image;
    image.width = std::max(0, metrics->maxX - metrics->minX);
    image.height = std::max(0, metrics->maxY - metrics->minY);
    image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
    if (image.rgba.empty())
        return image;

    TTF_Font* font = Find(id);
    const Surface rendered(TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255}));
    const Surface rgba(rendered ? SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) {
        base::Log::Warning("Cannot rasterise U+{:04X}: {}", static_cast<unsigned>(codePoint), TTF_GetError());
        return std::nullopt;
    }
    // SDL_ttf puts the pen's origin at the left edge, or further right when the glyph reaches left
    // of it, and the baseline at the font's ascent; the glyph's box is cut out around those.
    const int originX = std::max(0, -metrics->minX);
    const int left = originX + metrics->minX;
    const int top = TTF_FontAscent(font) - metrics->maxY;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < image.height; ++row) {
        const int sourceRow = top + row;
        if (sourceRow < 0 || sourceRow >= rgba->h)
            continue;
        const int first = std::max(0, left);
        const int last = std::min(rgba->w, left + image.width);
        if (first >= last)
            continue;
        std::memcpy(&image.rgba[(static_cast<std::size_t>(row) * image.width + (first - left)) * 4],
                    pixels + static_cast<std::ptrdiff_t>(sourceRow) * rgba->pitch + first * 4,
                    static_cast<std::size_t>(last - first) * 4);
    }
    return image;
}

}  // namespace desktop
