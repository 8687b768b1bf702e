#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "engine/render/texture_atlas.h"
#include "platform/renderer.h"

namespace {

/// Holds each texture's pixels; a new texture starts as noise, as video memory does.
class PixelRenderer : public platform::IRenderer {
public:
    struct Texture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };
    std::map<platform::TextureId, Texture> textures;

    platform::TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba, bool) override {
        Texture& t = textures[next];
        t.width = width;
        t.height = height;
        t.rgba.assign(static_cast<std::size_t>(width * height * 4), 0xA5);
        if (!rgba.empty()) UpdateTexture(next, 0, 0, width, height, rgba);
        return next++;
    }
    void UpdateTexture(platform::TextureId id, int x, int y, int width, int height,
                       std::span<const std::uint8_t> rgba) override {
        Texture& t = textures.at(id);
        ASSERT_GE(x, 0);
        ASSERT_GE(y, 0);
        ASSERT_LE(x + width, t.width);
        ASSERT_LE(y + height, t.height);
        ASSERT_GE(rgba.size(), static_cast<std::size_t>(width * height * 4));
        for (int row = 0; row < height; ++row) {
            for (int i = 0; i < width * 4; ++i)
                t.rgba[static_cast<std::size_t>(((y + row) * t.width + x) * 4 + i)] = rgba[static_cast<std::size_t>(row * width * 4 + i)];
        }
    }
    void DestroyTexture(platform::TextureId id) override { textures.erase(id); }
    void BeginFrame(base::Color) override {}
    void DrawTriangles(platform::TextureId, std::span<const platform::Vertex>, std::span<const std::uint32_t>,
                       platform::ClipRect) override {}
    void EndFrame() override {}
    int Width() const override { return 100; }
    int Height() const override { return 100; }

private:
    platform::TextureId next = 1;
};

TEST(TextureAtlas, ANewPageIsClearWhereNothingWasPlacedAndHoldsWhatWas) {
    // Page heights that are and are not a whole number of the strips a page is cleared in.
    for (const int pageSize : {64, 100, 300}) {
        PixelRenderer renderer;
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
        // Everything but the picture and its one-pixel rim of repeated edges.
        EXPECT_EQ(clear, page.width * page.height - 16) << pageSize;
    }
}

}  // namespace
