#pragma once

#include <map>
#include <memory>

#include "platform/device.h"

struct _TTF_Font;
struct hb_font_t;
struct hb_face_t;

namespace desktop {

/// Font files made into glyph pictures by SDL_ttf, with pair kerning from the font's positioning
/// tables through HarfBuzz; needs no window. Each file is read into memory once, however many
/// sizes of it are open.
class SdlFontRasterizer : public platform::IFontRasterizer {
public:
    SdlFontRasterizer();
    ~SdlFontRasterizer() override;
    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    platform::FontId OpenFont(const std::string& path, int pixelSize) override;
    void CloseFont(platform::FontId font) override;
    platform::FontMetrics Metrics(platform::FontId font) override;
    std::optional<platform::GlyphMetrics> Glyph(platform::FontId font, char32_t codePoint) override;
    int Kerning(platform::FontId font, char32_t left, char32_t right) override;
    std::optional<platform::Image> Rasterize(platform::FontId font, char32_t codePoint) override;

private:
    struct FontCloser {
        void operator()(_TTF_Font* font) const;
        void operator()(hb_font_t* font) const;
        void operator()(hb_face_t* face) const;
    };
    /// A font file read once for all its sizes; the faces read from its bytes in place.
    struct FontFile {
        std::string bytes;
        std::unique_ptr<hb_face_t, FontCloser> shapes;  // null when HarfBuzz cannot read it
    };
    struct OpenFace {
        std::unique_ptr<_TTF_Font, FontCloser> pictures;
        std::unique_ptr<hb_font_t, FontCloser> shapes;  // null when HarfBuzz cannot read the file
    };

    _TTF_Font* Find(platform::FontId font) const;
    const FontFile* File(const std::string& path);

    bool ready = false;
    std::map<std::string, FontFile> files;  // outlives the fonts read from it
    std::map<platform::FontId, OpenFace> fonts;
    platform::FontId nextId = 1;
};

}  // namespace desktop
