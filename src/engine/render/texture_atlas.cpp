/*
 * Packs pictures into texture pages by keeping a skyline for each page: spans that record the
 * first free row above a stretch of columns. Add offers the picture to the pages in order through
 * Place, opens another with NewPage when none has room, uploads the pixels with their rim and
 * returns the region. Space is never given back; the textures live until the atlas is destroyed.
 * Without a renderer the packing still runs, but textures stay 0 and nothing is uploaded.
 */
#include "engine/render/texture_atlas.h"

#include <algorithm>

#include "engine/core/application.h"

namespace engine {
namespace {
constexpr int kRim = 1;
constexpr int kClearRows = 64;
}

TextureAtlas::TextureAtlas() : TextureAtlas(Application::Exists() ? Application::Current().Platform().renderer : nullptr) {}

TextureAtlas::TextureAtlas(platform::IRenderer* renderer_, int pageWidth_, int pageHeight_)
    : renderer(renderer_), pageWidth(pageWidth_), pageHeight(pageHeight_) {}

TextureAtlas::~TextureAtlas() {
    if (renderer == nullptr) return;
    for (const Page& page : pages) {
        if (page.texture != 0) renderer->DestroyTexture(page.texture);
    }
}

TextureAtlas& TextureAtlas::Current() { return Application::Current().State<TextureAtlas>(); }

TextureAtlas::Page& TextureAtlas::NewPage(int width, int height) {
    Page page;
    page.width = width;
    page.height = height;
    // An empty page is one span over its whole width with row 0 free. Place relies on the spans
    // covering the width without gaps.
    page.skyline.push_back({0, width, 0});
    if (renderer != nullptr) {
        page.texture = renderer->CreateTexture(width, height, {}, true);
        // Cleared a strip at a time: one buffer as large as the page would double the memory that a
        // new page takes at its peak.
        const int rows = std::min(height, kClearRows);
        // For a page 2048 wide this is 2048 * 64 * 4 bytes, or 512 KiB, against 8 MiB for all 1024
        // rows.
        const std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows) * 4, 0);
        // The last strip may be shorter: a height of 100 is cleared as 64 rows and then 36. A
        // texture that couldn't be made skips the loop.
        for (int y = 0; y < height && page.texture != 0; y += rows)
            renderer->UpdateTexture(page.texture, 0, y, width, std::min(rows, height - y), clear);
    }
    pages.push_back(std::move(page));
    // The reference holds only until another page is added, since the vector may then move its
    // pages.
    return pages.back();
}

bool TextureAtlas::Place(Page& page, int w, int h, int& x, int& y) {
    // Bottom-left: of the places whose left edge is a span's, the one whose top is lowest, then the
    // leftmost.
    auto& skyline = page.skyline;
    // An index past the end means that no place has been found yet.
    std::size_t best = skyline.size();
    int bestTop = 0;
    for (std::size_t i = 0; i < skyline.size(); ++i) {
        // Spans run left to right, so every later one would stick out further.
        if (skyline[i].x + w > page.width) break;
        int top = 0;
        for (std::size_t j = i; j < skyline.size() && skyline[j].x < skyline[i].x + w; ++j)
            top = std::max(top, skyline[j].top);
        // Too high here, but a later start may rest on lower spans.
        if (top + h > page.height) continue;
        // The strict comparison keeps the leftmost of equally low places.
        if (best == skyline.size() || top < bestTop) {
            best = i;
            bestTop = top;
        }
    }
    if (best == skyline.size()) return false;
    x = skyline[best].x;
    y = bestTop;
    // The picture's span replaces what it covers; a span it covers in part keeps the rest.
    const int right = x + w;
    // Take a page 10 wide with spans (x 0, width 4, top 5) and (4, 6, 2), and a picture 5 by 3. It
    // lands at x = 4, y = 2, so right is 9. The second span shrinks to (9, 1, 2), the new span (4,
    // 5, 5) goes in before it, and merging equal tops leaves (0, 9, 5) and (9, 1, 2).
    std::size_t end = best;
    while (end < skyline.size() && skyline[end].x + skyline[end].width <= right) ++end;
    if (end < skyline.size() && skyline[end].x < right) {
        skyline[end].width -= right - skyline[end].x;
        skyline[end].x = right;
    }
    skyline.erase(skyline.begin() + static_cast<std::ptrdiff_t>(best), skyline.begin() + static_cast<std::ptrdiff_t>(end));
    skyline.insert(skyline.begin() + static_cast<std::ptrdiff_t>(best), Span{x, w, y + h});
    // Neighbours of one height are one span, so that the search stays short.
    for (std::size_t i = 1; i < skyline.size();) {
        if (skyline[i - 1].top == skyline[i].top) {
            skyline[i - 1].width += skyline[i].width;
            // The next span moves into index i, so i must not advance, or a third span of the same
            // height would be missed.
            skyline.erase(skyline.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return true;
}

AtlasRegion TextureAtlas::Add(int width, int height, std::span<const std::uint8_t> rgba) {
    // A negative size counts as empty. An empty picture still takes a 2 by 2 cell for its rim, but
    // uploads nothing.
    width = std::max(width, 0);
    height = std::max(height, 0);
    const int w = width + 2 * kRim, h = height + 2 * kRim;
    int x = 0, y = 0, pageIndex = -1;
    for (std::size_t i = 0; i < pages.size() && pageIndex < 0; ++i) {
        if (Place(pages[i], w, h, x, y)) pageIndex = static_cast<int>(i);
    }
    if (pageIndex < 0) {
        // The page is at least as large as the picture with its rim, so the Place below can't
        // fail. A picture 3000 wide gets a page 3002 wide.
        Page& page = NewPage(std::max(pageWidth, w), std::max(pageHeight, h));
        Place(page, w, h, x, y);
        pageIndex = static_cast<int>(pages.size()) - 1;
    }
    const Page& page = pages[static_cast<std::size_t>(pageIndex)];
    // Too few bytes for the stated size skip the upload, which would read past the end; the
    // reserved region is returned all the same.
    if (renderer != nullptr && page.texture != 0 && width > 0 && height > 0 &&
        rgba.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        // The picture with its edge pixels repeated once around it.
        scratch.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        for (int row = 0; row < h; ++row) {
            // For a height of 4, rows 0 to 5 read source rows 0, 0, 1, 2, 3, 3, which repeats the
            // first and last row as the rim. Columns work the same way.
            const int sy = std::clamp(row - kRim, 0, height - 1);
            for (int col = 0; col < w; ++col) {
                const int sx = std::clamp(col - kRim, 0, width - 1);
                const std::size_t from = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(sx)) * 4;
                const std::size_t to = (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)) * 4;
                std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(from), 4, scratch.begin() + static_cast<std::ptrdiff_t>(to));
            }
        }
        renderer->UpdateTexture(page.texture, x, y, w, h, scratch);
    }
    AtlasRegion region;
    region.texture = page.texture;
    region.page = pageIndex;
    // The region leaves out the rim, so callers see only the picture's own pixels.
    region.x = x + kRim;
    region.y = y + kRim;
    region.width = width;
    region.height = height;
    const float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
    region.uv = {static_cast<float>(region.x) / pw, static_cast<float>(region.y) / ph, static_cast<float>(width) / pw,
                 static_cast<float>(height) / ph};
    return region;
}

const AtlasRegion& TextureAtlas::White() {
    // Page -1 marks a block that hasn't been added yet.
    if (white.page < 0) {
        const std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
        white = Add(4, 4, pixels);
    }
    return white;
}

}  // namespace engine
