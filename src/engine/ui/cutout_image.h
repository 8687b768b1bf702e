#pragma once

#include <cstdint>
#include <optional>

#include "base/math.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A flat colour over its rectangle with one rounded rectangle left open: the rectangle of another
/// object, followed wherever it moves. Touches in the opening pass through to what lies below.
/// Without an opening (none set, or its object hidden) it covers the whole rectangle.
class CutoutImage : public Graphic {
public:
    Ref<RectTransform> hole;
    /// Canvas units; capped at half the opening's shorter side.
    float cornerRadius = 0;
    /// Canvas units added around the opening on every side.
    float padding = 0;

    /// The opening in this graphic's local units; none when there is no shown opening.
    std::optional<base::Rect> HoleRect() const;
    bool HitTest(base::Vec2 screenPoint) const override;

    void OnLateFrame() override;
    static void Describe(TypeBuilder<CutoutImage>& b);

protected:
    void PopulateMesh(MeshBuffer& mesh) override;

private:
    std::optional<base::Rect> drawnHole;
};

}  // namespace engine
