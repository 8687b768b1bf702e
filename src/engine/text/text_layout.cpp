/*
 * Turns a text into textured quads in three steps: Parse strips the tags and fills chars, Measure
 * gives each char its advance and splits them into lines, and Generate places the lines in the
 * rectangle. Layout runs in pixels, and positions are divided by pixelScale when they go into the
 * mesh or a result. The chars and lines vectors are shared scratch space: Parse must come before
 * Measure, and each Measure overwrites the advances and lines of the one before.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"

namespace engine {

std::span<const EnumEntry<TextAnchor>> EnumTraits<TextAnchor>::Entries() {
    static constexpr EnumEntry<TextAnchor> entries[] = {
        {"UpperLeft", TextAnchor::UpperLeft},   {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},   {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return entries;
}
std::span<const EnumEntry<HorizontalWrapMode>> EnumTraits<HorizontalWrapMode>::Entries() {
    static constexpr EnumEntry<HorizontalWrapMode> entries[] = {{"Wrap", HorizontalWrapMode::Wrap},
                                                                {"Overflow", HorizontalWrapMode::Overflow}};
    return entries;
}
std::span<const EnumEntry<VerticalWrapMode>> EnumTraits<VerticalWrapMode>::Entries() {
    static constexpr EnumEntry<VerticalWrapMode> entries[] = {{"Truncate", VerticalWrapMode::Truncate},
                                                              {"Overflow", VerticalWrapMode::Overflow}};
    return entries;
}

namespace {

int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

/// "#rrggbb" or "#rrggbbaa".
bool ParseHexColor(std::string_view text, base::Color& out) {
    // Seven characters leave alpha at 255, nine supply it. In "#ff8000" the pairs start at 1, 3
    // and 5, and i / 2 maps them to channels 0, 1 and 2, giving 255, 128 and 0.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    unsigned channel[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i + 1 < text.size(); i += 2) {
        const int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channel[i / 2] = static_cast<unsigned>(hi * 16 + lo);
    }
    out = base::Color::FromRgba8(channel[0], channel[1], channel[2], channel[3]);
    return true;
}

// Rounds to whole pixels and never below 1: size 14 at scale 1.5 gives 21, while size 1 at scale
// 0.25 still gives 1.
int PixelSize(int fontSize, float pixelScale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale)));
}

/// The faux-bold offset: a bold glyph is drawn twice, this many pixels apart.
float BoldOffset(const FontFace& face) { return std::max(1.0f, static_cast<float>(face.PixelSize()) / 24.0f); }

}  // namespace

void TextLayout::Parse(std::string_view text, const TextSettings& settings) {
    chars.clear();
    // A stack of open colours. The settings' colour lies at the bottom and is never popped, so
    // back() is valid throughout.
    std::vector<base::Color> colors{settings.color};
    int bold = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (settings.richText && text[at] == '<') {
            // An unclosed bracket or an unknown tag falls through and is shown as ordinary text,
            // one code point at a time.
            const std::size_t close = text.find('>', at);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(at + 1, close - at - 1);
                base::Color color;
                bool known = true;
                if (tag == "b") ++bold;
                else if (tag == "/b") bold = std::max(0, bold - 1);
                else if (tag.starts_with("color=") && ParseHexColor(tag.substr(6), color)) colors.push_back(color.WithAlpha(color.a * settings.color.a));
                else if (tag == "/color" && colors.size() > 1) colors.pop_back();
                else known = false;
                if (known) {
                    at = close + 1;
                    continue;
                }
            }
        }
        const char32_t cp = base::NextCodePoint(text, at);
        // A line break stays in the list as an invisible char, since Measure needs it to end the
        // line. The advance is filled in there too.
        chars.push_back({cp, colors.back(), bold > 0, cp != U'\n', 0});
    }
}

// Returns false when a word had to be split inside itself, which FitSize takes as a size that is
// too large.
bool TextLayout::Measure(FontFace& face, float widthLimit) {
    lines.clear();
    const float boldOffset = BoldOffset(face);
    char32_t previous = 0;
    for (Char& c : chars) {
        if (!c.visible) {
            c.advance = 0;
            // Forgetting the previous glyph keeps kerning from reaching across a line break.
            previous = 0;
            continue;
        }
        const FaceGlyph* glyph = face.Glyph(c.cp);
        c.advance = glyph ? static_cast<float>(glyph->metrics.advance) : 0;
        if (c.bold) c.advance += boldOffset;
        // Kerning with the previous glyph is folded into this char's advance, so line widths
        // include it; Generate separates it again to position the picture.
        if (previous != 0 && glyph) c.advance += static_cast<float>(face.Kerning(previous, c.cp));
        previous = glyph ? c.cp : 0;
    }
    bool fitsWidth = true;
    std::size_t begin = 0;
    // The <= lets an empty text through once, so it yields one line of zero width.
    while (begin <= chars.size()) {
        float width = 0;
        std::size_t i = begin, lastSpace = std::string_view::npos;
        float widthAtSpace = 0;
        bool broke = false;
        for (; i < chars.size(); ++i) {
            const Char& c = chars[i];
            if (!c.visible) break;
            if (c.cp == U' ') {
                lastSpace = i;
                widthAtSpace = width;
            }
            // With advances of 10 and a limit of 35, "ab cd" reaches 30 after the space, and c
            // would make 40, so the line ends at the space with width 20. Requiring i > begin puts
            // at least one char on each line, without which a very narrow limit would loop
            // forever. The 0.01 absorbs float rounding, and a space itself never forces a break.
            if (width + c.advance > widthLimit + 0.01f && i > begin && c.cp != U' ') {
                if (lastSpace != std::string_view::npos && lastSpace > begin) {
                    lines.push_back({begin, lastSpace, widthAtSpace});
                    begin = lastSpace + 1;
                } else {
                    // There is no usable space, so the line ends before this char, which then
                    // opens the next line.
                    lines.push_back({begin, i, width});
                    begin = i;
                    fitsWidth = false;  // a word broken inside itself
                }
                broke = true;
                break;
            }
            width += c.advance;
        }
        if (broke) continue;
        lines.push_back({begin, i, width});
        if (i >= chars.size()) break;
        begin = i + 1;  // past the line break
        // A text that ends in a line break gets an empty last line, which counts towards its
        // height.
        if (begin == chars.size()) {
            lines.push_back({begin, begin, 0});
            break;
        }
    }
    // Trailing spaces of a wrapped line take no room.
    for (Line& line : lines) {
        // A break consumes only one space. If two stand there, the first is still inside the line
        // and is removed here with its width, so that centred and right-aligned lines sit
        // correctly.
        while (line.end > line.begin && chars[line.end - 1].cp == U' ') {
            line.width -= chars[line.end - 1].advance;
            --line.end;
        }
    }
    return fitsWidth;
}

// Line spacing stretches only the steps between lines. With lineSkip 20, ascent 15, descent -5 and
// spacing 1, three lines take 2 × 20 + 20 = 60 pixels.
float TextLayout::BlockHeight(const FontFace& face, float lineSpacing, std::size_t count) const {
    if (count == 0) return 0;
    const platform::FontMetrics& m = face.Metrics();
    return static_cast<float>(count - 1) * static_cast<float>(m.lineSkip) * lineSpacing +
           static_cast<float>(m.ascent - m.descent);
}

// Binary search for the largest size that fits, on the premise that a larger size never fits where
// a smaller one doesn't. Between 10 and 40 it tries 25 first, then 33 if that fits or 17 if not.
// When nothing fits, the smallest size is returned. The last size tried need not be the result, so
// the caller has to measure again.
int TextLayout::FitSize(const TextSettings& s) {
    int low = std::max(1, s.minSize), high = std::max(low, s.maxSize), best = low;
    while (low <= high) {
        const int mid = (low + high) / 2;
        FontFace* face = s.font->Face(PixelSize(mid, s.pixelScale));
        if (face == nullptr) return s.fontSize;
        const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
        const float limit = wrap ? s.rect.width * s.pixelScale : 1e30f;
        bool fits = Measure(*face, limit);
        fits = fits && BlockHeight(*face, s.lineSpacing, lines.size()) <= s.rect.height * s.pixelScale + 0.5f;
        // Without wrapping the limit is too large for Measure to report a misfit, so the line
        // widths are checked here.
        if (!wrap) fits = fits && std::all_of(lines.begin(), lines.end(), [&](const Line& l) { return l.width <= s.rect.width * s.pixelScale + 0.5f; });
        if (fits) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

TextResult TextLayout::Generate(std::string_view text, const TextSettings& s, MeshBuffer& out) {
    TextResult result;
    // Also guards the later divisions by pixelScale.
    if (s.font == nullptr || s.pixelScale <= 0) return result;
    Parse(text, s);
    const int size = s.bestFit ? FitSize(s) : s.fontSize;
    FontFace* face = s.font->Face(PixelSize(size, s.pixelScale));
    if (face == nullptr) return result;
    result.fontSizeUsed = size;
    const float scale = s.pixelScale;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    Measure(*face, wrap ? s.rect.width * scale : 1e30f);

    const platform::FontMetrics& m = face->Metrics();
    const float lineStep = static_cast<float>(m.lineSkip) * s.lineSpacing;
    std::size_t shown = lines.size();
    // Drops whole lines from the bottom until the block fits, with half a pixel of tolerance. When
    // not even one line fits, shown reaches 0 and no quads are added.
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        while (shown > 0 && BlockHeight(*face, s.lineSpacing, shown) > s.rect.height * scale + 0.5f) --shown;
    }
    const float blockHeight = BlockHeight(*face, s.lineSpacing, shown);
    const int anchor = static_cast<int>(s.anchor);
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1.
    const int column = anchor % 3, row = anchor / 3;
    // The block's top edge, in pixels from the rectangle's bottom.
    const float rectHeight = s.rect.height * scale;
    // Y grows upwards. A block of 40 in a rectangle of 100 has its top at 100, 70 or 40 for upper,
    // middle and lower.
    const float top = row == 0 ? rectHeight : (row == 1 ? (rectHeight + blockHeight) * 0.5f : blockHeight);
    const float boldOffset = BoldOffset(*face);
    float widest = 0;
    for (std::size_t li = 0; li < shown; ++li) {
        const Line& line = lines[li];
        widest = std::max(widest, line.width);
        const float rectWidth = s.rect.width * scale;
        // A line wider than the rectangle starts at a negative pen when centred or right-aligned,
        // so a centred one sticks out equally on both sides.
        float pen = column == 0 ? 0 : (column == 1 ? (rectWidth - line.width) * 0.5f : rectWidth - line.width);
        const float baseline = top - static_cast<float>(m.ascent) - static_cast<float>(li) * lineStep;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Char& c = chars[i];
            const float advance = c.advance;
            const FaceGlyph* glyph = face->Drawn(c.cp);
            if (glyph != nullptr) {
                const auto& g = glyph->metrics;
                // Recovers the kerning that Measure folded in: an advance of 12 from a bold glyph
                // of 13 with offset 1 leaves -2. The picture has to shift by it, because the pen
                // moves only after drawing.
                const float kern = advance - static_cast<float>(g.advance) - (c.bold ? boldOffset : 0);
                const float x0 = pen + kern + static_cast<float>(g.minX);
                // The picture's top lies at baseline + maxY, so its bottom is one region height
                // lower: baseline 70, maxY 12 and height 16 give 66.
                const float y0 = baseline + static_cast<float>(g.maxY) - static_cast<float>(glyph->region.height);
                const int copies = c.bold ? 2 : 1;
                // Set for each glyph, since neighbours may lie on different atlas pages.
                out.SetTexture(glyph->region.texture);
                for (int k = 0; k < copies; ++k) {
                    const float x = x0 + static_cast<float>(k) * boldOffset;
                    const base::Vec2 p0{s.rect.x + x / scale, s.rect.y + y0 / scale};
                    const base::Vec2 p1{p0.x + static_cast<float>(glyph->region.width) / scale,
                                        p0.y + static_cast<float>(glyph->region.height) / scale};
                    const base::Rect& uv = glyph->region.uv;
                    // The lower corners take uv.yMax() and the upper ones uv.y, because v runs
                    // down the picture while y runs up.
                    const MeshVertex quad[4] = {{{p0.x, p0.y}, c.color, {uv.x, uv.yMax()}},
                                                {{p0.x, p1.y}, c.color, {uv.x, uv.y}},
                                                {{p1.x, p1.y}, c.color, {uv.xMax(), uv.y}},
                                                {{p1.x, p0.y}, c.color, {uv.xMax(), uv.yMax()}}};
                    out.AddQuad(quad);
                }
            }
            // Spaces and missing glyphs draw nothing but still move the pen by their advance.
            pen += advance;
        }
    }
    result.lineCount = static_cast<int>(shown);
    result.size = {widest / scale, blockHeight / scale};
    return result;
}

// Uses fontSize even when bestFit is set.
base::Vec2 TextLayout::PreferredSize(std::string_view text, const TextSettings& s, float width) {
    if (s.font == nullptr || s.pixelScale <= 0) return {};
    Parse(text, s);
    FontFace* face = s.font->Face(PixelSize(s.fontSize, s.pixelScale));
    if (face == nullptr) return {};
    Measure(*face, 1e30f);
    float widest = 0;
    // Must be taken before the second Measure, which replaces these unlimited lines with the
    // wrapped ones used for the height.
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    Measure(*face, wrap ? width * s.pixelScale : 1e30f);
    return {widest / s.pixelScale, BlockHeight(*face, s.lineSpacing, lines.size()) / s.pixelScale};
}

}  // namespace engine
