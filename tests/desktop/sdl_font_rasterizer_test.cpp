#include "desktop/sdl_font_rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace desktop {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

/// How many pixels of the image are at least half covered.
int InkedPixels(const platform::Image& image) {
    int inked = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        inked += image.rgba[i] >= 128 ? 1 : 0;
    return inked;
}

TEST(SdlFontRasterizer, RasterisesGlyphsAsWhiteOnTransparentInTheirBoxes) {
    SdlFontRasterizer fonts;
    const platform::FontId font = fonts.OpenFont(kFont, 48);
    ASSERT_NE(font, 0u);
    const platform::FontMetrics metrics = fonts.Metrics(font);
    EXPECT_GT(metrics.ascent, 0);
    EXPECT_LT(metrics.descent, 0);
    EXPECT_GE(metrics.lineSkip, metrics.ascent - metrics.descent);

    // 'j' reaches left of its origin and below the baseline, so its box is cut from further in.
    for (const char32_t letter : {U'A', U'j', U'g'}) {
        const auto glyph = fonts.Glyph(font, letter);
        ASSERT_TRUE(glyph.has_value());
        const auto image = fonts.Rasterize(font, letter);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, glyph->maxX - glyph->minX);
        EXPECT_EQ(image->height, glyph->maxY - glyph->minY);
        EXPECT_GT(InkedPixels(*image), image->width * image->height / 5) << static_cast<char>(letter);
        for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
            if (image->rgba[i + 3] == 255) {
                ASSERT_EQ(image->rgba[i] & image->rgba[i + 1] & image->rgba[i + 2], 255);
            }
        }
        // The ink comes within a pixel of every edge of the box (the metrics are rounded outwards):
        // nothing of the glyph was cut off or shifted.
        const auto inkAt = [&](int x, int y) {
            return image->rgba[(static_cast<std::size_t>(y) * image->width + x) * 4 + 3] > 0;
        };
        bool top = false, bottom = false, left = false, right = false;
        for (int x = 0; x < image->width; ++x) {
            top |= inkAt(x, 0) || inkAt(x, 1);
            bottom |= inkAt(x, image->height - 1) || inkAt(x, image->height - 2);
        }
        for (int y = 0; y < image->height; ++y) {
            left |= inkAt(0, y) || inkAt(1, y);
            right |= inkAt(image->width - 1, y) || inkAt(image->width - 2, y);
        }
        EXPECT_TRUE(top && bottom && left && right) << static_cast<char>(letter);
    }

    const auto space = fonts.Rasterize(font, U' ');
    ASSERT_TRUE(space.has_value());
    EXPECT_GT(fonts.Glyph(font, U' ')->advance, 0);
    EXPECT_FALSE(fonts.Glyph(font, U'\U0001F600').has_value());
    EXPECT_LT(fonts.Kerning(font, U'A', U'V'), 0);
    EXPECT_EQ(fonts.Kerning(font, U'l', U'l'), 0);

    fonts.CloseFont(font);
    EXPECT_FALSE(fonts.Rasterize(font, U'A').has_value());
    EXPECT_EQ(fonts.OpenFont("/nonexistent.ttf", 48), 0u);
}

}  // namespace
}  // namespace desktop
