#pragma once

#include <memory>
#include <string>

#include "engine/render/asset_field.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

/// A text drawn over the rectangle, laid out by the shared text layout. The three text
/// components differ only in their defaults; their mesh (one quad a glyph) is what effects read.
class TextGraphic : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    const std::shared_ptr<Font>& GetFont() const { return font; }
    void SetFont(std::shared_ptr<Font> value);
    void SetFontSize(int value);
    void SetAlignment(TextAnchor value);
    void SetHorizontalOverflow(HorizontalWrapMode value);
    /// Picks the largest size between the two that fits the rectangle.
    void SetBestFit(bool value, int minSize, int maxSize);
    /// The size best fit chose at the last layout.
    int FontSizeUsed() const { return lastResult.fontSizeUsed; }
    int LineCount();

    float MinSize(int) const override { return 0; }
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return -1; }

    static void Describe(TypeBuilder<TextGraphic>& b);

protected:
    void PopulateMesh(MeshBuffer& mesh) override;
    void OnCanvasScaleChanged() override { SetVerticesDirty(); }
    TextSettings Settings() const;
    void Changed();

    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    bool richText = false;

private:
    mutable TextLayout layout;
    TextResult lastResult;
};

/// The plain UI text.
class Text : public TextGraphic {
public:
    static void Describe(TypeBuilder<Text>& b) { b.Base<TextGraphic>(); }
};

/// A text mesh placed among the scene's objects; the game draws it like UI text, in two dimensions,
/// and it overflows its rectangle by default.
class TextMesh : public TextGraphic {
public:
    TextMesh() {
        horizontalOverflow = HorizontalWrapMode::Overflow;
        verticalOverflow = VerticalWrapMode::Overflow;
    }
    static void Describe(TypeBuilder<TextMesh>& b) { b.Base<TextGraphic>(); }
};

/// The UI text with <b> and <color=#rrggbb> tags read by default.
class RichText : public TextGraphic {
public:
    RichText() { richText = true; }
    static void Describe(TypeBuilder<RichText>& b) { b.Base<TextGraphic>(); }
};

}  // namespace engine
