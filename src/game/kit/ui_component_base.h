#pragma once

#include "base/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace Vexmoor::Words {

/// Base of the word game's interface components: the object's canvas group on demand, and three
/// canned effects (shake, pulse, twist) played through UIAnimation on scaled time.
class UIComponentBase : public engine::Component {
public:
    /// The object's canvas group, added when it has none.
    engine::CanvasGroup* CG();

    /// Swings the anchored x left and right of origX shakeAmount times, then settles on origX.
    void Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    void ShakeLeft(float origX, float animDuration, float shakeForce);
    void ShakeRight(float origX, float animDuration, float shakeForce);
    /// Grows to origScale × pulseForce and back, pulseAmount times.
    void Pulse(base::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    /// Rocks the rotation between ±twistForce degrees, then settles at 0.
    void Twist(int twistAmount, float twistForce, float twistAnimDuration);

    static void Describe(engine::TypeBuilder<UIComponentBase>& b);

protected:
    engine::RoutineHandle shakeRoutine;
    engine::RoutineHandle pulseRoutine;
    engine::RoutineHandle twistRoutine;

private:
    engine::Routine ShakeSteps(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    engine::Routine PulseSteps(base::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    engine::Routine TwistSteps(int twistAmount, float twistForce, float twistAnimDuration);
    void MoveX(float to, float duration);
    void ScaleTo(base::Vec2 scale, float duration);
    void RotateTo(float degrees, float duration);

    engine::Ref<engine::CanvasGroup> canvasGroup;
};

/// A component that answers the shake request of views that can shake, by doing nothing.
class UIAnimationBehaviour : public UIComponentBase {
public:
    void Shake() {}
    static void Describe(engine::TypeBuilder<UIAnimationBehaviour>& b) { b.Base<UIComponentBase>(); }
};

}  // namespace Vexmoor::Words
