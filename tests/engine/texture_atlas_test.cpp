#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "engine/render/texture_atlas.h"
#include "platform/renderer.h"
#include "tests/support/pixel_renderer.h"

namespace {

using test::PixelRenderer;

TEST(TextureAtlas, ANewPageIsClearWhereNothingWasPlacedAndHoldsWhatWas) {
    // Page heights that are and are not a whole number of the strips a page is cleared in.
    for (const int pageSize : {64, 100, 300}) {
        PixelRenderer renderer(100, 100);
        engine::TextureAtlas atlas(&renderer, pageSize, pageSize);
        const std::vector<std::uint8_t> red{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
        const engine::AtlasRegion region = atlas.Add(2, 2, red);
        ASSERT_EQ(renderer.textures.size(), 1u) << pageSize;
        const auto& page = renderer.textures.begin()->second;
        int placed = 0, clear = 0;
        for (int y = 0; y < page.height; ++y) {
            for (int x = 0; x < page.width; ++x) {
                const auto* p = &page.rgba[static_cast<std::size_t>((y * page.width + x) * 4)];
                const bool inside = x >= region.x && x < region.x + 2 && y >= region.y && y < region.y + 2;
                if (inside && p[0] == 255 && p[1] == 0 && p[3] == 255) ++placed;
                if (p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0) ++clear;
            }
        }
        EXPECT_EQ(placed, 4) << pageSize;
        EXPECT_EQ(renderer.refusedUpdates, 0) << pageSize;
        // Everything but the picture and its one-pixel rim of repeated edges.
        EXPECT_EQ(clear, page.width * page.height - 16) << pageSize;
    }
}

TEST(TextureAtlas, PicturesOfManySizesKeepTheirOwnPixelsAndFillThePagesTightly) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sizes;  // without the one-pixel rim each picture gets
        int pageWidth, pageHeight;
        std::size_t mostPages;
    };
    std::vector<Case> cases;
    // Equal squares that, with their rims, tile two pages exactly.
    cases.push_back({"squares", std::vector<std::pair<int, int>>(64, {30, 30}), 256, 128, 2});
    // Tall and flat pictures in turn, as art and glyphs arrive, filling three quarters of a page.
    Case mixed{"tall and flat", {}, 256, 256, 2};
    for (int i = 0; i < 6; ++i) {
        mixed.sizes.push_back({14, 200});
        for (int j = 0; j < 5; ++j) mixed.sizes.push_back({22, 22});
    }
    cases.push_back(mixed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PixelRenderer renderer(100, 100);
        engine::TextureAtlas atlas(&renderer, c.pageWidth, c.pageHeight);
        std::vector<engine::AtlasRegion> regions;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            const auto [w, h] = c.sizes[i];
            std::vector<std::uint8_t> pixels;
            for (int p = 0; p < w * h; ++p) pixels.insert(pixels.end(), {static_cast<std::uint8_t>(i + 1), 7, 9, 255});
            regions.push_back(atlas.Add(w, h, pixels));
        }
        EXPECT_LE(renderer.textures.size(), c.mostPages);
        for (std::size_t i = 0; i < regions.size(); ++i) {
            const engine::AtlasRegion& region = regions[i];
            const auto& page = renderer.textures.at(region.texture);
            // The rim repeats the picture's edge, so the whole box is the picture's colour.
            int own = 0;
            for (int y = region.y - 1; y <= region.y + region.height; ++y) {
                for (int x = region.x - 1; x <= region.x + region.width; ++x) {
                    own += page.rgba[static_cast<std::size_t>((y * page.width + x) * 4)] == i + 1 ? 1 : 0;
                }
            }
            EXPECT_EQ(own, (region.width + 2) * (region.height + 2)) << "picture " << i << " was drawn over";
        }
    }
}

}  // namespace
