/*
 * Opens a font at each pixel size on demand and caches what the rasteriser returns. A Font owns
 * one FontFace per size, and a face looks up metrics first and puts a glyph's picture into the
 * shared atlas only when Drawn asks for it.
 */
#include "engine/text/font.h"

#include "base/log.h"
#include "engine/core/application.h"

namespace engine {

FontFace::FontFace(platform::IFontRasterizer* rasterizer_, platform::FontId id_, int pixelSize_)
    : rasterizer(rasterizer_), id(id_), pixelSize(pixelSize_), metrics(rasterizer_->Metrics(id_)) {}

// The face owns the font id, so the rasteriser has to outlive it.
FontFace::~FontFace() { rasterizer->CloseFont(id); }

const FaceGlyph* FontFace::Glyph(char32_t codePoint) {
    auto found = glyphs.find(codePoint);
    if (found == glyphs.end()) {
        std::optional<FaceGlyph> glyph;
        // A missing glyph is stored as an empty optional, so the rasteriser is asked only once per
        // code point.
        if (const auto m = rasterizer->Glyph(id, codePoint)) glyph = FaceGlyph{*m, {}, false};
        found = glyphs.emplace(codePoint, glyph).first;
    }
    return found->second ? &*found->second : nullptr;
}

const FaceGlyph* FontFace::Drawn(char32_t codePoint) {
    const FaceGlyph* known = Glyph(codePoint);
    if (known == nullptr) return nullptr;
    // Glyph has just made sure that this entry exists and holds a value, so the dereference can't
    // fail.
    auto& glyph = *glyphs[codePoint];
    if (!glyph.drawn) {
        // Set before rasterising, so a blank or failed glyph isn't tried again on each use.
        glyph.drawn = true;
        const auto& m = glyph.metrics;
        if (m.maxX > m.minX && m.maxY > m.minY) {
            if (const auto image = rasterizer->Rasterize(id, codePoint)) {
                glyph.region = TextureAtlas::Current().Add(image->width, image->height, image->rgba);
            }
        }
    }
    return glyph.region.page >= 0 ? &glyph : nullptr;
}

int FontFace::Kerning(char32_t left, char32_t right) { return rasterizer->Kerning(id, left, right); }

FontFace* Font::Face(int pixelSize) {
    if (const auto found = faces.find(pixelSize); found != faces.end()) return found->second.get();
    // A failure at one size stops further sizes from being opened, while faces already open are
    // still returned above. A missing application isn't remembered, so a later call can succeed.
    if (failed || !Application::Exists()) return nullptr;
    auto* rasterizer = Application::Current().Platform().fonts;
    if (rasterizer == nullptr) {
        failed = true;
        base::Log::Warning("Font {}: no font rasteriser on this device", address.empty() ? path : address);
        return nullptr;
    }
    const platform::FontId id = rasterizer->OpenFont(path, pixelSize);
    if (id == 0) {
        failed = true;
        base::Log::Error("Font {}: can't be opened", path);
        return nullptr;
    }
    auto face = std::make_unique<FontFace>(rasterizer, id, pixelSize);
    return faces.emplace(pixelSize, std::move(face)).first->second.get();
}

std::shared_ptr<Font> LoadFont(const std::string& path, const std::string&) {
    auto font = std::make_shared<Font>();
    font->path = path;
    return font;
}

}  // namespace engine
