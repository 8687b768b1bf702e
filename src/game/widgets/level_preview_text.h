#pragma once

#include "engine/ui/text.h"

namespace Glyphweave {

/// A text for level previews whose characters stand evenly on a circle, upright, the first at the
/// top and the next ones counter-clockwise.
class LevelPreviewText : public engine::Text {
public:
    float radius = 0;  // canvas units

    static void Describe(engine::TypeBuilder<LevelPreviewText>& b);

protected:
    void PopulateMesh(engine::MeshBuffer& mesh) override;
};

/// Shrinks its object uniformly until it fits inside its parent's rectangle; it never enlarges.
class ScaleToFit : public engine::Component {
public:
    void OnFirstFrame() override { Fit(); }
    /// Sizes settle in layout; a change is taken up in the late step that follows.
    void OnLateFrame() override;
    void Fit();

    static void Describe(engine::TypeBuilder<ScaleToFit>&) {}

private:
    base::Vec2 lastSize{-1, -1};
    base::Vec2 lastParentSize{-1, -1};
};

}  // namespace Glyphweave
