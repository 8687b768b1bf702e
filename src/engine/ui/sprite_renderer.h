#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

/// A picture placed among the scene's objects rather than in the interface. The game draws it like
/// an image, in two dimensions, over its rectangle, tinted by its colour.
class SpriteRenderer : public Image {
public:
    SpriteRenderer() { raycastTarget = false; }
    static void Describe(TypeBuilder<SpriteRenderer>& b) { b.Base<Image>(); }
};

/// A text mesh among the scene's objects that reads <b> and <color=#rrggbb> tags, overflowing its
/// rectangle as the plain text mesh does.
class RichTextMesh : public TextGraphic {
public:
    RichTextMesh() {
        richText = true;
        horizontalOverflow = HorizontalWrapMode::Overflow;
        verticalOverflow = VerticalWrapMode::Overflow;
    }
    static void Describe(TypeBuilder<RichTextMesh>& b) { b.Base<TextGraphic>(); }
};

}  // namespace engine
