#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/math.h"
#include "platform/renderer.h"

namespace engine {

/// A place in an atlas page: the texture, the pixel box and its texture coordinates.
struct AtlasRegion {
    platform::TextureId texture = 0;
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;  // pixels, from the page's top left
    base::Rect uv;                            // 0 to 1, from the top left: x, y is the first texel's corner
};

/// Packs pictures and glyphs into shared texture pages, each as low as it can lie on what is
/// already there, so that a screen draws in a few calls. Each picture gets a one-pixel rim copied
/// from its edge, so that linear filtering never reaches into a neighbour. Lives in the running
/// application.
class TextureAtlas {
public:
    // Half as high as wide: the pictures of a screen still fit one page, and a device without video
    // memory keeps every page whole in the process, however little of it is used.
    static constexpr int kPageWidth = 2048;
    static constexpr int kPageHeight = 1024;

    TextureAtlas();
    explicit TextureAtlas(platform::IRenderer* renderer, int pageWidth = kPageWidth, int pageHeight = kPageHeight);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// The atlas of the running application.
    static TextureAtlas& Current();

    /// Copies RGBA pixels (rows from the top) into a page; a picture larger than a page gets its own.
    AtlasRegion Add(int width, int height, std::span<const std::uint8_t> rgba);
    /// A white block whose centre any untextured triangle can sample.
    const AtlasRegion& White();

private:
    /// A stretch of the page's columns and the first row free above all of them.
    struct Span {
        int x = 0, width = 0, top = 0;
    };
    struct Page {
        platform::TextureId texture = 0;
        int width = 0, height = 0;
        std::vector<Span> skyline;  // left to right, across the whole width
    };
    bool Place(Page& page, int w, int h, int& x, int& y);
    Page& NewPage(int width, int height);

    platform::IRenderer* renderer = nullptr;
    int pageWidth = kPageWidth;
    int pageHeight = kPageHeight;
    std::vector<Page> pages;
    AtlasRegion white;
    std::vector<std::uint8_t> scratch;
};

}  // namespace engine
