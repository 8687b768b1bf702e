#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/math.h"
#include "engine/core/object.h"
#include "engine/tween/curve.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Vexmoor::Words {

/// Animates one property of its own object over scaled time, with an easing, a delay and a loop.
/// One component serves one property of one object: a new request for a property that is already
/// animating retargets the live component instead of adding another.
class UIAnimation : public engine::Component {
public:
    enum class Type : std::uint8_t { PositionX, PositionY, ScaleX, ScaleY, RotationZ, Width, Height, Color, Alpha };
    enum class LoopType : std::uint8_t { None, Repeat, Reverse };
    enum class Style : std::uint8_t { Linear, EaseIn, EaseOut, Custom };

    std::string id;  // plays or stops several animations of one object together
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 0;    // seconds
    float startDelay = 0;  // seconds
    /// Applies the start value in the frame Play is called, even with a delay.
    bool startOnFirstFrame = false;
    /// Reads the start from the property when playing.
    bool useCurrentFrom = false;
    bool playOnStart = false;
    engine::Curve animationCurve;  // the Custom easing, over normalised time
    float elapsedTime = 0;         // seconds
    float fromValue = 0, toValue = 0;
    base::Color fromColor = base::Color::White(), toColor = base::Color::White();
    bool destroyOnFinish = false;

    /// Raised with the animated object when a non-looping run ends.
    base::Event<engine::Object*>& OnAnimationFinished() { return onAnimationFinished; }
    bool IsPlaying() const { return isPlaying; }
    bool IsMarkedDestroyed() const { return isDestroyed; }

    void Play();
    /// Holds the property where it is.
    void Stop() { isPlaying = false; }
    /// Restarts the clock without resolving the target again.
    void PlayAnimation();
    /// Removes the component, and the canvas group it added.
    void DestroyAnimation();

    // Factories: each returns the animation of (object, type) set up but not playing, with
    // destroyOnFinish set. The target-only forms start from the property's value when they play.
    static UIAnimation* PositionX(engine::RectTransform& rect, float to, float duration);
    static UIAnimation* PositionX(engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation* PositionY(engine::RectTransform& rect, float to, float duration);
    static UIAnimation* PositionY(engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation* ScaleX(engine::RectTransform& rect, float to, float duration);
    static UIAnimation* ScaleX(engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation* ScaleY(engine::RectTransform& rect, float to, float duration);
    static UIAnimation* ScaleY(engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation* RotationZ(engine::RectTransform& rect, float to, float duration);
    static UIAnimation* RotationZ(engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation* Width(engine::RectTransform& rect, float to, float duration);
    static UIAnimation* Width(engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation* Height(engine::RectTransform& rect, float to, float duration);
    static UIAnimation* Height(engine::RectTransform& rect, float from, float to, float duration);
    static UIAnimation* Alpha(engine::Object& object, float to, float duration);
    static UIAnimation* Alpha(engine::Object& object, float from, float to, float duration);
    static UIAnimation* Color(engine::Graphic& graphic, base::Color to, float duration);
    static UIAnimation* Color(engine::Graphic& graphic, base::Color from, base::Color to, float duration);

    static UIAnimation* CreateAnimation(Type type, engine::Object& object, bool useCurrentFrom, float from, float to,
                                        float duration);
    static UIAnimation* CreateColorAnimation(engine::Object& object, bool useCurrentFrom, base::Color from,
                                             base::Color to, float duration);
    static UIAnimation* CreateUIAnimation(engine::Object& object, Type type, float duration, bool useCurrentFrom);
    /// The live animation of that type on the object, or a new one.
    static UIAnimation* GetUIAnimation(engine::Object& object, Type type);

    static void PlayAllById(engine::Object& object, const std::string& id);
    static void StopAllById(engine::Object& object, const std::string& id);
    /// The first of that type, also one marked destroyed; none when absent.
    static UIAnimation* GetAnimation(engine::Object& object, Type type);
    static std::vector<UIAnimation*> GetAnimationsById(engine::Object& object, const std::string& id);
    static void DestroyAllAnimations(engine::Object& object);
    /// Fades the text out, replaces it, and fades it back in, over duration seconds in all.
    static void SwapText(engine::TextGraphic& text, std::string newText, float duration);

    /// The eased fraction for a time in seconds.
    float GetLerpT(float time) const;

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Describe(engine::TypeBuilder<UIAnimation>& b);

private:
    bool ResolveTarget();
    void ReadCurrentValue();
    void ApplyValue(float time);
    void Finish();
    engine::Routine StartAfterDelay(float seconds);

    bool isPlaying = false;
    bool isDestroyed = false;
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::Graphic> graphic;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool canvasGroupAdded = false;
    engine::RoutineHandle delayRoutine;
    base::Event<engine::Object*> onAnimationFinished;
};

}  // namespace Vexmoor::Words

template <>
struct engine::EnumTraits<Vexmoor::Words::UIAnimation::Type> {
    static std::span<const engine::EnumEntry<Vexmoor::Words::UIAnimation::Type>> Entries();
};
template <>
struct engine::EnumTraits<Vexmoor::Words::UIAnimation::LoopType> {
    static std::span<const engine::EnumEntry<Vexmoor::Words::UIAnimation::LoopType>> Entries();
};
template <>
struct engine::EnumTraits<Vexmoor::Words::UIAnimation::Style> {
    static std::span<const engine::EnumEntry<Vexmoor::Words::UIAnimation::Style>> Entries();
};
