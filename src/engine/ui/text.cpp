/*
 * Setters store a property and mark the mesh, and mostly the layout too, as out of date; they
 * generate no text themselves. PopulateMesh and PreferredSize both gather the fields through
 * Settings(), so drawing and measuring work from the same values. Filling the mesh also leaves its
 * result in lastResult, which is where the line count comes from.
 */
#include "engine/ui/text.h"

#include "engine/ui/canvas.h"

namespace engine {

void TextGraphic::Describe(TypeBuilder<TextGraphic>& b) {
    b.Base<Graphic>();
    b.Field("text", &TextGraphic::text);
    b.Field("font", &TextGraphic::font);
    b.Field("fontSize", &TextGraphic::fontSize);
    b.Field("alignment", &TextGraphic::alignment);
    b.Field("horizontalOverflow", &TextGraphic::horizontalOverflow);
    b.Field("verticalOverflow", &TextGraphic::verticalOverflow);
    b.Field("lineSpacing", &TextGraphic::lineSpacing);
    b.Field("bestFit", &TextGraphic::bestFit);
    b.Field("minSize", &TextGraphic::minSize);
    b.Field("maxSize", &TextGraphic::maxSize);
    b.Field("richText", &TextGraphic::richText);
}

void TextGraphic::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void TextGraphic::SetText(std::string value) {
    // Setting the same string again, as a label updated each frame may do, costs no new mesh or
    // layout.
    if (text == value) return;
    text = std::move(value);
    Changed();
}
void TextGraphic::SetFont(std::shared_ptr<Font> value) {
    font = std::move(value);
    Changed();
}
void TextGraphic::SetFontSize(int value) {
    if (fontSize == value) return;
    fontSize = value;
    Changed();
}
void TextGraphic::SetAlignment(TextAnchor value) {
    alignment = value;
    SetVerticesDirty();
}
void TextGraphic::SetHorizontalOverflow(HorizontalWrapMode value) {
    horizontalOverflow = value;
    Changed();
}
void TextGraphic::SetBestFit(bool value, int minSize_, int maxSize_) {
    bestFit = value;
    minSize = minSize_;
    maxSize = maxSize_;
    Changed();
}

TextSettings TextGraphic::Settings() const {
    TextSettings s;
    s.font = font.get();
    s.fontSize = fontSize;
    const Canvas* canvas = GetCanvas();
    s.pixelScale = canvas ? canvas->ScaleFactor() : CanvasScale();
    if (const RectTransform* rect = RectT()) s.rect = rect->Rect();
    s.anchor = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.bestFit = bestFit;
    s.minSize = minSize;
    s.maxSize = maxSize;
    s.color = color;
    return s;
}

void TextGraphic::PopulateMesh(MeshBuffer& mesh) { lastResult = layout.Generate(text, Settings(), mesh); }

int TextGraphic::LineCount() {
    // The returned mesh is dropped: the call is here so that a pending rebuild runs PopulateMesh
    // and renews lastResult before the count is read.
    Mesh();
    return lastResult.lineCount;
}

float TextGraphic::PreferredSize(int axis) const {
    const TextSettings s = Settings();
    // The rectangle's current width goes in for both axes, so the preferred height is right only
    // once the width is settled.
    const base::Vec2 size = layout.PreferredSize(text, s, s.rect.width);
    return axis == 0 ? size.x : size.y;
}

}  // namespace engine
