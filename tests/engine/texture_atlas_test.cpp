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
        engine::TextureAtlas atlas(&renderer, pageSize);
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

}  // namespace
