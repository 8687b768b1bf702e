#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "engine/records/describe.h"
#include "engine/render/mesh_buffer.h"
#include "engine/text/font.h"

namespace engine {

/// Where a text block sits in its rectangle.
enum class TextAnchor : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : std::uint8_t { Truncate, Overflow };

template <>
struct EnumTraits<TextAnchor> {
    static std::span<const EnumEntry<TextAnchor>> Entries();
};
template <>
struct EnumTraits<HorizontalWrapMode> {
    static std::span<const EnumEntry<HorizontalWrapMode>> Entries();
};
template <>
struct EnumTraits<VerticalWrapMode> {
    static std::span<const EnumEntry<VerticalWrapMode>> Entries();
};

/// Everything that decides how a text is laid out, in the text's local units.
struct TextSettings {
    Font* font = nullptr;
    int fontSize = 14;
    /// Pixels per local unit: glyphs are drawn at fontSize × pixelScale pixels.
    float pixelScale = 1;
    base::Rect rect;
    TextAnchor anchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool richText = false;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    base::Color color;
};

/// What a layout produced besides its triangles.
struct TextResult {
    int fontSizeUsed = 0;
    int lineCount = 0;
    base::Vec2 size;  // of the laid-out block, local units
};

/// Lays texts out: UTF-8 code points, line breaks at spaces (inside a word when a word alone is too
/// wide), nine anchors, line spacing, best fit between a smallest and largest size, and for rich
/// texts <b> and <color=#rrggbb> tags. Holds scratch space, so a reused one allocates nothing new.
class TextLayout {
public:
    /// Fills the mesh with one quad per visible glyph.
    TextResult Generate(std::string_view text, const TextSettings& settings, MeshBuffer& out);
    /// The block's size without a width limit (x) and its height at the given width (y).
    base::Vec2 PreferredSize(std::string_view text, const TextSettings& settings, float width);

private:
    struct Char {
        char32_t cp;
        base::Color color;
        bool bold;
        bool visible;  // not a line break
        float advance;  // pixels, kerning with the previous included
    };
    struct Line {
        std::size_t begin, end;  // chars
        float width;            // pixels
    };
    void Parse(std::string_view text, const TextSettings& settings);
    bool Measure(FontFace& face, float widthLimit);
    float BlockHeight(const FontFace& face, float lineSpacing, std::size_t lines) const;
    int FitSize(const TextSettings& settings);

    std::vector<Char> chars;
    std::vector<Line> lines;
};

}  // namespace engine
