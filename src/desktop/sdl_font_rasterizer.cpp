/*
 * Measures glyphs and draws them as white RGBA pictures, with kerning between pairs. OpenFont
 * reads a file once and gives out an id, through which the other calls find two readers of the
 * same bytes: SDL_ttf for metrics and pictures, HarfBuzz for pair kerning. An unknown id yields an
 * empty or zero result. Both readers point into the stored bytes, so these must stay in place
 * until the last font is closed.
 */
#include "desktop/sdl_font_rasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <harfbuzz/hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/log.h"

namespace desktop {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

void SdlFontRasterizer::FontCloser::operator()(_TTF_Font* font) const { TTF_CloseFont(font); }
void SdlFontRasterizer::FontCloser::operator()(hb_font_t* font) const { hb_font_destroy(font); }
void SdlFontRasterizer::FontCloser::operator()(hb_face_t* face) const { hb_face_destroy(face); }

namespace {

/// The font as HarfBuzz reads it, scaled as SDL_ttf scales it: one em is `pixelSize` pixels,
/// positions in 1/64 pixel.
hb_font_t* ShapingFont(hb_face_t* face, int pixelSize) {
    hb_font_t* font = hb_font_create(face);
    // At 20 pixels one em is 1280 units, so dividing a position by 64 gives pixels again.
    hb_font_set_scale(font, pixelSize * 64, pixelSize * 64);
    return font;
}

/// How far shaping the pair moves the right letter from where the left one's advance puts it.
int PairKerning(hb_font_t* font, char32_t left, char32_t right) {
    hb_buffer_t* buffer = hb_buffer_create();
    const std::uint32_t text[] = {left, right};
    hb_buffer_add_utf32(buffer, text, 2, 0, 2);
    // Script and direction are worked out from the two letters; shaping needs both to choose the
    // font's rules.
    hb_buffer_guess_segment_properties(buffer);
    // With no feature list the defaults apply, and kerning is among them.
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    int kerning = 0;
    // A ligature shapes the pair into one glyph: there is no pair to move.
    if (count == 2) {
        // After shaping, the field named codepoint holds a glyph index, which is what the advance
        // lookup expects.
        const hb_position_t nominal = hb_font_get_glyph_h_advance(font, glyphs[0].codepoint);
        // A pair may be tightened by a shorter first advance or by shifting the second glyph, so
        // both are added. A shaped advance of 576 against a nominal 640 with no offset gives -64,
        // or -1 pixel.
        kerning = static_cast<int>(std::lround((positions[0].x_advance - nominal + positions[1].x_offset) / 64.0));
    }
    hb_buffer_destroy(buffer);
    return kerning;
}

}  // namespace

SdlFontRasterizer::SdlFontRasterizer() {
    ready = TTF_Init() == 0;
    if (!ready)
        base::Log::Error("Cannot start the font rasteriser: {}", TTF_GetError());
}

SdlFontRasterizer::~SdlFontRasterizer() {
    // Fonts go first because they read from the bytes in `files`, and both go before SDL_ttf
    // itself is shut down.
    fonts.clear();
    files.clear();
    if (ready)
        TTF_Quit();
}

const SdlFontRasterizer::FontFile* SdlFontRasterizer::File(const std::string& path) {
    if (const auto found = files.find(path); found != files.end())
        return &found->second;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A file that cannot be read is not remembered, so the next request tries the disk again.
    if (!in || bytes.str().empty())
        return nullptr;
    // Nodes of a std::map do not move, so the returned pointer and the addresses inside `bytes`
    // hold while more files are added.
    FontFile& file = files[path];
    // The bytes must reach their final place before HarfBuzz sees them: the read-only blob refers
    // to this memory and does not copy it.
    file.bytes = std::move(bytes).str();
    hb_blob_t* blob = hb_blob_create_or_fail(file.bytes.data(), static_cast<unsigned>(file.bytes.size()),
                                             HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    if (blob) {
        file.shapes.reset(hb_face_create(blob, 0));
        // The face holds its own reference to the blob, so only this function's reference is given
        // up.
        hb_blob_destroy(blob);
    }
    return &file;
}

platform::FontId SdlFontRasterizer::OpenFont(const std::string& path, int pixelSize) {
    if (!ready || pixelSize <= 0)
        return 0;
    const FontFile* file = File(path);
    // The argument 1 makes SDL_ttf close the stream wrapper itself; the font's bytes remain owned
    // by `files`.
    TTF_Font* font = file ? TTF_OpenFontRW(SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size())),
                                           1, pixelSize)
                          : nullptr;
    if (!font) {
        base::Log::Error("Cannot open the font {}: {}", path, file ? TTF_GetError() : "it cannot be read");
        return 0;
    }
    // Ids start at 1, which leaves 0 to mean failure, and a closed id is not handed out again.
    const platform::FontId id = nextId++;
    OpenFace& opened = fonts[id];
    opened.pictures.reset(font);
    if (file->shapes)
        opened.shapes.reset(ShapingFont(file->shapes.get(), pixelSize));
    return id;
}

// The file's bytes stay loaded, so opening another size later needs no disk access.
void SdlFontRasterizer::CloseFont(platform::FontId font) { fonts.erase(font); }

TTF_Font* SdlFontRasterizer::Find(platform::FontId font) const {
    const auto it = fonts.find(font);
    return it == fonts.end() ? nullptr : it->second.pictures.get();
}

platform::FontMetrics SdlFontRasterizer::Metrics(platform::FontId id) {
    TTF_Font* font = Find(id);
    if (!font)
        return {};
    return {TTF_FontAscent(font), TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

std::optional<platform::GlyphMetrics> SdlFontRasterizer::Glyph(platform::FontId id, char32_t codePoint) {
    TTF_Font* font = Find(id);
    // Asked first because a font would otherwise answer with its placeholder for a missing glyph.
    if (!font || !TTF_GlyphIsProvided32(font, codePoint))
        return std::nullopt;
    platform::GlyphMetrics m;
    if (TTF_GlyphMetrics32(font, codePoint, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) != 0)
        return std::nullopt;
    return m;
}

int SdlFontRasterizer::Kerning(platform::FontId id, char32_t left, char32_t right) {
    const auto it = fonts.find(id);
    if (it == fonts.end())
        return 0;
    // FreeType reads only the old 'kern' table; most fonts keep their pairs in GPOS now.
    if (it->second.shapes)
        return PairKerning(it->second.shapes.get(), left, right);
    return TTF_GetFontKerningSizeGlyphs32(it->second.pictures.get(), left, right);
}

// The picture is exactly the glyph's box, without the bearing or the line height around it; the
// caller places it with the values from Glyph.
std::optional<platform::Image> SdlFontRasterizer::Rasterize(platform::FontId id, char32_t codePoint) {
    const auto metrics = Glyph(id, codePoint);
    if (!metrics)
        return std::nullopt;
    platform::Image image;
    image.width = std::max(0, metrics->maxX - metrics->minX);
    image.height = std::max(0, metrics->maxY - metrics->minY);
    image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
    // A space has an advance but no ink: it succeeds with an empty picture, while a null result
    // means a missing glyph or a failure.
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
    // With a minX of -2 the origin is at 2 and the box starts at column 0; with a minX of 3 the
    // origin is at 0 and the box starts at column 3.
    const int left = originX + metrics->minX;
    // An ascent of 20 and a maxY of 15 put the box's first row at 5.
    const int top = TTF_FontAscent(font) - metrics->maxY;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < image.height; ++row) {
        const int sourceRow = top + row;
        if (sourceRow < 0 || sourceRow >= rgba->h)
            continue;
        // The box is clipped to the rendered surface on both sides; whatever falls outside keeps
        // the transparent fill from above.
        const int first = std::max(0, left);
        const int last = std::min(rgba->w, left + image.width);
        if (first >= last)
            continue;
        // The picture's rows are packed, but the surface may pad its own, so the source advances
        // by pitch and each row is copied separately.
        std::memcpy(&image.rgba[(static_cast<std::size_t>(row) * image.width + (first - left)) * 4],
                    pixels + static_cast<std::ptrdiff_t>(sourceRow) * rgba->pitch + first * 4,
                    static_cast<std::size_t>(last - first) * 4);
    }
    return image;
}

}  // namespace desktop
