/*
 * Runs shake, pulse and twist as coroutines that hand UIAnimation a new target, then sleep for the
 * length of that step. The tweens start from the property's present value, so a new target takes
 * over from wherever the last one got to. Each effect keeps its own routine handle, so different
 * effects can overlap while restarting one replaces its earlier run.
 */
#include "game/kit/ui_component_base.h"

#include "base/log.h"
#include "game/kit/ui_animation.h"

namespace Vexmoor::Words {

void UIComponentBase::Describe(engine::TypeBuilder<UIComponentBase>&) {}

engine::CanvasGroup* UIComponentBase::CG() {
    // A group already on the object is reused before a new one is added, and the reference is
    // looked up again once it no longer resolves.
    if (engine::CanvasGroup* cached = canvasGroup.Get()) return cached;
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = GetObject().AddComponent<engine::CanvasGroup>();
    canvasGroup = group;
    return group;
}

void UIComponentBase::MoveX(float to, float duration) {
    engine::RectTransform* rect = RectT();
    if (rect == nullptr) {
        base::Log::Error("[UIAnimation] PositionX on {}: the object has no rectangle transform", Name());
        return;
    }
    UIAnimation::PositionX(*rect, to, duration)->Play();
}

void UIComponentBase::ScaleTo(base::Vec2 scale, float duration) {
    // Scale and rotation work on any transform, so the object's own is animated directly.
    UIAnimation::CreateAnimation(UIAnimation::Type::ScaleX, GetObject(), true, 0, scale.x, duration)->Play();
    // Each axis needs its own animation because one UIAnimation drives a single property. The
    // start value of 0 is only a placeholder, as the true flag makes the tween start from the
    // current scale.
    UIAnimation::CreateAnimation(UIAnimation::Type::ScaleY, GetObject(), true, 0, scale.y, duration)->Play();
}

void UIComponentBase::RotateTo(float degrees, float duration) {
    UIAnimation::CreateAnimation(UIAnimation::Type::RotationZ, GetObject(), true, 0, degrees, duration)->Play();
}

void UIComponentBase::ShakeLeft(float origX, float animDuration, float shakeForce) {
    MoveX(origX - shakeForce, animDuration);
}

void UIComponentBase::ShakeRight(float origX, float animDuration, float shakeForce) {
    MoveX(origX + shakeForce, animDuration);
}

void UIComponentBase::Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
    // Ending the previous run first keeps two routines from steering x in turn.
    StopRoutine(shakeRoutine);
    shakeRoutine = StartRoutine(ShakeSteps(origX, shakeAmount, shakeForce, shakeAnimDuration));
}

// With origX 100, shakeAmount 3 and shakeForce 10, x goes to 90, 110, 90 and then back to 100.
engine::Routine UIComponentBase::ShakeSteps(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
    for (int i = 0; i < shakeAmount; ++i) {
        if (i % 2 == 0) {
            ShakeLeft(origX, shakeAnimDuration, shakeForce);
        } else {
            ShakeRight(origX, shakeAnimDuration, shakeForce);
        }
        co_await engine::WaitSeconds{shakeAnimDuration};
    }
    // The settling move is not awaited, so the handle is cleared while that last tween is still
    // running.
    MoveX(origX, shakeAnimDuration);
    shakeRoutine = {};
}

void UIComponentBase::Pulse(base::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration) {
    StopRoutine(pulseRoutine);
    pulseRoutine = StartRoutine(PulseSteps(origScale, pulseAmount, pulseForce, pulseAnimDuration));
}

engine::Routine UIComponentBase::PulseSteps(base::Vec2 origScale, int pulseAmount, float pulseForce,
                                            float pulseAnimDuration) {
    // One pulse is two equal tweens, so pulseAnimDuration covers both growing and shrinking.
    const float half = pulseAnimDuration / 2;
    for (int i = 0; i < pulseAmount; ++i) {
        ScaleTo(origScale * pulseForce, half);
        co_await engine::WaitSeconds{half};
        ScaleTo(origScale, half);
        co_await engine::WaitSeconds{half};
    }
    pulseRoutine = {};
}

void UIComponentBase::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
    StopRoutine(twistRoutine);
    twistRoutine = StartRoutine(TwistSteps(twistAmount, twistForce, twistAnimDuration));
}

// The opening swing is not counted in twistAmount: with 2 and a force of 15 the angles are -15,
// 15, -15, then 0.
engine::Routine UIComponentBase::TwistSteps(int twistAmount, float twistForce, float twistAnimDuration) {
    RotateTo(-twistForce, twistAnimDuration);
    co_await engine::WaitSeconds{twistAnimDuration};
    float last = -twistForce;
    for (int i = 0; i < twistAmount; ++i) {
        last = i % 2 == 0 ? twistForce : -twistForce;
        RotateTo(last, twistAnimDuration);
        co_await engine::WaitSeconds{twistAnimDuration};
    }
    RotateTo(0, twistAnimDuration);
    twistRoutine = {};
}

}  // namespace Vexmoor::Words
