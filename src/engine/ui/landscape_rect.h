#pragma once

#include "base/math.h"
#include "engine/core/object.h"

namespace engine {

/// Where a rectangle sits in its parent: what a template authors for it.
struct RectPlacement {
    base::Vec2 anchorMin{0.5f, 0.5f};
    base::Vec2 anchorMax{0.5f, 0.5f};
    base::Vec2 pivot{0.5f, 0.5f};
    base::Vec2 anchoredPosition;
    base::Vec2 sizeDelta{100, 100};

    static RectPlacement Of(const RectTransform& rect);
    void ApplyTo(RectTransform& rect) const;
    static void Describe(TypeBuilder<RectPlacement>& b);
};

/// Places its rectangle otherwise while the window is wider than tall, and as authored again when it
/// is not: one template lays a screen out for a portrait and for a landscape window, and the window
/// may be turned or resized at any time.
class LandscapeRect : public Component {
public:
    RectPlacement landscape;

    /// Whether the canvas a rectangle is drawn in, as large as the window, is wider than tall.
    static bool InLandscape(const RectTransform& rect);
    bool Applied() const { return applied; }

    void OnCreated() override;
    void OnEnabled() override { Apply(); }
    void OnLateFrame() override { Apply(); }
    static void Describe(TypeBuilder<LandscapeRect>& b);

private:
    void Apply();

    RectPlacement portrait;
    bool applied = false;
};

}  // namespace engine
