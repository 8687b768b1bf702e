#pragma once

#include "engine/core/object.h"
#include "engine/tween/animated_properties.h"
#include "engine/ui/canvas.h"

namespace Vexmoor::UI {

/// Lets animation tracks and tweens of kind alpha fade the canvas group on the same object, so that
/// a whole panel fades in and out as one.
class AnimatedCanvasGroup : public engine::Component, public engine::IAnimatedAlpha {
public:
    float AnimatedAlpha() const override {
        const engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
        return group ? group->Alpha() : 1.0f;
    }
    void SetAnimatedAlpha(float alpha) override {
        if (engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
    }
    static void Describe(engine::TypeBuilder<AnimatedCanvasGroup>& b) { b.Info(); }
};

}  // namespace Vexmoor::UI
