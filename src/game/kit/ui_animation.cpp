/*
 * Animates one property of a UI object over time. The factories find or add a component for the
 * object and property, fill in its values and return it unstarted; Play then resolves the target,
 * takes the start value and begins at once or after a delay. OnFrame adds up time, ApplyValue
 * turns it into a property value through GetLerpT, and Finish ends, reverses or repeats the run.
 * Factory-made animations remove themselves when a run without a loop ends, so a returned pointer
 * is good for setup and not for keeping.
 */
#include "game/kit/ui_animation.h"

#include <algorithm>
#include <utility>

#include "base/log.h"
#include "engine/core/time.h"

namespace Vexmoor::Words {

using engine::Object;

namespace {
bool NeedsRect(UIAnimation::Type type) {
    using T = UIAnimation::Type;
    return type == T::PositionX || type == T::PositionY || type == T::Width || type == T::Height;
}
}  // namespace

void UIAnimation::Describe(engine::TypeBuilder<UIAnimation>& b) {
    b.Field("id", &UIAnimation::id)
        .Field("type", &UIAnimation::type)
        .Field("loopType", &UIAnimation::loopType)
        .Field("style", &UIAnimation::style)
        .Field("duration", &UIAnimation::duration)
        .Field("startDelay", &UIAnimation::startDelay)
        .Field("startOnFirstFrame", &UIAnimation::startOnFirstFrame)
        .Field("useCurrentFrom", &UIAnimation::useCurrentFrom)
        .Field("playOnStart", &UIAnimation::playOnStart)
        .Field("animationCurve", &UIAnimation::animationCurve)
        .Field("fromValue", &UIAnimation::fromValue)
        .Field("toValue", &UIAnimation::toValue)
        .Field("fromColor", &UIAnimation::fromColor)
        .Field("toColor", &UIAnimation::toColor)
        .Field("destroyOnFinish", &UIAnimation::destroyOnFinish);
}

// Finds the part the type works on, anew at each Play, so changing the type between runs is
// allowed. False means nothing can be animated, and Play gives up after the logged error.
bool UIAnimation::ResolveTarget() {
    Object& object = GetObject();
    if (NeedsRect(type)) {
        rectT = object.Rect();
        if (rectT) return true;
        base::Log::Error("[UIAnimation] {} on {}: the object has no rectangle transform", engine::EnumName(type),
                         object.Name());
        return false;
    }
    if (type == Type::Color) {
        graphic = object.GetComponent<engine::Graphic>();
        if (graphic) return true;
        base::Log::Error("[UIAnimation] Color on {}: the object has no UI graphic", object.Name());
        return false;
    }
    if (type == Type::Alpha) {
        canvasGroup = object.GetComponent<engine::CanvasGroup>();
        // A group is added when there is none, with raycast blocking off, and canvasGroupAdded
        // marks it as this animation's to remove. A group that was there before is left in place
        // by DestroyAnimation.
        if (!canvasGroup) {
            auto* added = object.AddComponent<engine::CanvasGroup>();
            added->SetBlocksRaycasts(false);
            canvasGroup = added;
            canvasGroupAdded = true;
        }
        if (canvasGroup) return true;
        base::Log::Error("[UIAnimation] Alpha on {}: the object has no canvas group", object.Name());
        return false;
    }
    return true;
}

// Dereferences the targets unchecked, so ResolveTarget must have succeeded for the same type just
// before.
void UIAnimation::ReadCurrentValue() {
    const engine::Transform& transform = GetTransform();
    switch (type) {
        case Type::PositionX: fromValue = rectT->AnchoredPosition().x; break;
        case Type::PositionY: fromValue = rectT->AnchoredPosition().y; break;
        case Type::ScaleX: fromValue = transform.LocalScale().x; break;
        case Type::ScaleY: fromValue = transform.LocalScale().y; break;
        case Type::RotationZ: fromValue = transform.LocalEulerAngles().z; break;
        case Type::Width: fromValue = rectT->SizeDelta().x; break;
        case Type::Height: fromValue = rectT->SizeDelta().y; break;
        case Type::Color: fromColor = graphic->Color(); break;
        case Type::Alpha: fromValue = canvasGroup->Alpha(); break;
    }
}

// The order matters: the target is needed to read the start value, and that value must be in place
// before ApplyValue(0) shows it. An earlier delayed start is stopped, so calling Play twice gives
// one run counted from the second call.
void UIAnimation::Play() {
    if (!ResolveTarget()) return;
    if (useCurrentFrom) ReadCurrentValue();
    // Shows the start value before the first frame or during the delay. With a duration of 0 or
    // less it shows the end value, because GetLerpT then works with full progress.
    if (startOnFirstFrame) ApplyValue(0);
    StopRoutine(delayRoutine);
    if (startDelay > 0) {
        // Halts a run already under way, which OnFrame would otherwise keep advancing while the
        // delay passes.
        isPlaying = false;
        delayRoutine = StartRoutine(StartAfterDelay(startDelay));
        return;
    }
    PlayAnimation();
}

engine::Routine UIAnimation::StartAfterDelay(float seconds) {
    co_await engine::WaitSeconds{seconds};
    PlayAnimation();
}

void UIAnimation::PlayAnimation() {
    isPlaying = true;
    elapsedTime = 0;
}

void UIAnimation::DestroyAnimation() {
    // Marks the component as gone at once, so GetUIAnimation won't hand it out while it is still
    // attached to the object.
    isDestroyed = true;
    isPlaying = false;
    if (canvasGroupAdded) {
        if (engine::CanvasGroup* group = canvasGroup.Get()) Object::Destroy(group);
        canvasGroupAdded = false;
    }
    Object::Destroy(this);
}

// Time beyond the duration counts as the end, and a duration of 0 or less gives 1 instead of
// dividing by zero. At 0.25 of 0.5 seconds t is 0.5: EaseIn gives 0.125, a slow start, and EaseOut
// 0.875, a fast one. A custom curve may return values outside 0 to 1.
float UIAnimation::GetLerpT(float time) const {
    const float t = duration <= 0 ? 1.0f : std::min(time, duration) / duration;
    switch (style) {
        case Style::Linear: return t;
        case Style::EaseIn: return t * t * t;
        case Style::EaseOut: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Style::Custom: return animationCurve.Evaluate(t);
    }
    return t;
}

void UIAnimation::ApplyValue(float time) {
    const float t = GetLerpT(time);
    if (type == Type::Color) {
        // Clamped, so a curve that overshoots can't push the channels past the end colour. The
        // other types aren't clamped: from 0 to 100 at 1.1 gives 110.
        if (engine::Graphic* target = graphic.Get()) target->SetColor(base::Color::Lerp(fromColor, toColor, base::Clamp01(t)));
        return;
    }
    const float value = fromValue + (toValue - fromValue) * t;
    engine::Transform& transform = GetTransform();
    engine::RectTransform* rect = rectT.Get();
    switch (type) {
        case Type::PositionX:
            if (rect) rect->SetAnchoredPosition({value, rect->AnchoredPosition().y});
            break;
        case Type::PositionY:
            if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, value});
            break;
        case Type::ScaleX: {
            // Just the one axis is replaced, so ScaleX and ScaleY can run on the same object
            // together.
            base::Vec3 scale = transform.LocalScale();
            scale.x = value;
            transform.SetLocalScale(scale);
            break;
        }
        case Type::ScaleY: {
            base::Vec3 scale = transform.LocalScale();
            scale.y = value;
            transform.SetLocalScale(scale);
            break;
        }
        case Type::RotationZ: {
            base::Vec3 euler = transform.LocalEulerAngles();
            euler.z = value;
            transform.SetLocalEulerAngles(euler);
            break;
        }
        case Type::Width:
            if (rect) rect->SetSizeDelta({value, rect->SizeDelta().y});
            break;
        case Type::Height:
            if (rect) rect->SetSizeDelta({rect->SizeDelta().x, value});
            break;
        case Type::Alpha:
            if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(value);
            break;
        case Type::Color: break;
    }
}

void UIAnimation::OnFirstFrame() {
    if (playOnStart) Play();
}

// The value is applied before the end test, so the last step lands on the end: with a duration of
// 0.35, time going from 0.34 to 0.36 is cut to 0.35 and t is 1.
void UIAnimation::OnFrame() {
    if (!isPlaying) return;
    elapsedTime += static_cast<float>(engine::Time::DeltaTime());
    ApplyValue(elapsedTime);
    if (elapsedTime >= duration) Finish();
}

void UIAnimation::Finish() {
    isPlaying = false;
    switch (loopType) {
        case LoopType::None: {
            // Destroyed before the listeners run: a listener that asks for the same type on this
            // object then gets a new component and not the finished one. SwapText depends on this.
            if (destroyOnFinish) DestroyAnimation();
            if (onAnimationFinished.HasListeners()) onAnimationFinished.Raise(&GetObject());
            return;
        }
        case LoopType::Reverse:
            // Play would otherwise read the current value over the swapped start. A run from 0 to
            // 100 continues from 100 to 0, then 0 to 100, with the start delay applied each time.
            // Looping passes don't raise the finished event.
            useCurrentFrom = false;
            std::swap(fromValue, toValue);
            std::swap(fromColor, toColor);
            Play();
            return;
        case LoopType::Repeat: Play(); return;
    }
}

// Reuses the first live animation of the type, so a new request takes over a running one instead
// of both writing the property. A reused component keeps its style, delay and loop settings unless
// the caller sets them again.
UIAnimation* UIAnimation::GetUIAnimation(Object& object, Type type) {
    std::vector<UIAnimation*> all;
    object.GetComponents(all);
    for (UIAnimation* animation : all) {
        if (!animation->isDestroyed && animation->type == type) return animation;
    }
    auto* added = object.AddComponent<UIAnimation>();
    added->type = type;
    return added;
}

UIAnimation* UIAnimation::CreateUIAnimation(Object& object, Type type, float duration, bool useCurrentFrom) {
    UIAnimation* animation = GetUIAnimation(object, type);
    animation->duration = duration;
    animation->useCurrentFrom = useCurrentFrom;
    // Set even on a reused component, so an animation that was already on the object is also
    // removed once a run without a loop ends.
    animation->destroyOnFinish = true;
    return animation;
}

// The from argument is ignored when the current value is to be used; that value is read later, in
// Play.
UIAnimation* UIAnimation::CreateAnimation(Type type, Object& object, bool useCurrentFrom, float from, float to,
                                          float duration) {
    UIAnimation* animation = CreateUIAnimation(object, type, duration, useCurrentFrom);
    if (!useCurrentFrom) animation->fromValue = from;
    animation->toValue = to;
    return animation;
}

UIAnimation* UIAnimation::CreateColorAnimation(Object& object, bool useCurrentFrom, base::Color from, base::Color to,
                                               float duration) {
    UIAnimation* animation = CreateUIAnimation(object, Type::Color, duration, useCurrentFrom);
    if (!useCurrentFrom) animation->fromColor = from;
    animation->toColor = to;
    return animation;
}


// In this family the short form starts from the value found at Play, so its 0 is a placeholder;
// the longer form takes an explicit start. PositionX(rect, 100, 0.5) moves from the present place
// to 100 in half a second.
UIAnimation* UIAnimation::PositionX(engine::RectTransform& rect, float to, float d) {
    return CreateAnimation(Type::PositionX, rect.GetObject(), true, 0, to, d);
}
UIAnimation* UIAnimation::PositionX(engine::RectTransform& rect, float from, float to, float d) {
    return CreateAnimation(Type::PositionX, rect.GetObject(), false, from, to, d);
}
UIAnimation* UIAnimation::PositionY(engine::RectTransform& rect, float to, float d) {
    return CreateAnimation(Type::PositionY, rect.GetObject(), true, 0, to, d);
}
UIAnimation* UIAnimation::PositionY(engine::RectTransform& rect, float from, float to, float d) {
    return CreateAnimation(Type::PositionY, rect.GetObject(), false, from, to, d);
}
UIAnimation* UIAnimation::ScaleX(engine::RectTransform& rect, float to, float d) {
    return CreateAnimation(Type::ScaleX, rect.GetObject(), true, 0, to, d);
}
UIAnimation* UIAnimation::ScaleX(engine::RectTransform& rect, float from, float to, float d) {
    return CreateAnimation(Type::ScaleX, rect.GetObject(), false, from, to, d);
}
UIAnimation* UIAnimation::ScaleY(engine::RectTransform& rect, float to, float d) {
    return CreateAnimation(Type::ScaleY, rect.GetObject(), true, 0, to, d);
}
UIAnimation* UIAnimation::ScaleY(engine::RectTransform& rect, float from, float to, float d) {
    return CreateAnimation(Type::ScaleY, rect.GetObject(), false, from, to, d);
}
UIAnimation* UIAnimation::RotationZ(engine::RectTransform& rect, float to, float d) {
    return CreateAnimation(Type::RotationZ, rect.GetObject(), true, 0, to, d);
}
UIAnimation* UIAnimation::RotationZ(engine::RectTransform& rect, float from, float to, float d) {
    return CreateAnimation(Type::RotationZ, rect.GetObject(), false, from, to, d);
}
UIAnimation* UIAnimation::Width(engine::RectTransform& rect, float to, float d) {
    return CreateAnimation(Type::Width, rect.GetObject(), true, 0, to, d);
}
UIAnimation* UIAnimation::Width(engine::RectTransform& rect, float from, float to, float d) {
    return CreateAnimation(Type::Width, rect.GetObject(), false, from, to, d);
}
UIAnimation* UIAnimation::Height(engine::RectTransform& rect, float to, float d) {
    return CreateAnimation(Type::Height, rect.GetObject(), true, 0, to, d);
}
UIAnimation* UIAnimation::Height(engine::RectTransform& rect, float from, float to, float d) {
    return CreateAnimation(Type::Height, rect.GetObject(), false, from, to, d);
}
UIAnimation* UIAnimation::Alpha(Object& object, float to, float d) {
    return CreateAnimation(Type::Alpha, object, true, 0, to, d);
}
UIAnimation* UIAnimation::Alpha(Object& object, float from, float to, float d) {
    return CreateAnimation(Type::Alpha, object, false, from, to, d);
}
UIAnimation* UIAnimation::Color(engine::Graphic& graphic, base::Color to, float d) {
    return CreateColorAnimation(graphic.GetObject(), true, base::Color::White(), to, d);
}
UIAnimation* UIAnimation::Color(engine::Graphic& graphic, base::Color from, base::Color to, float d) {
    return CreateColorAnimation(graphic.GetObject(), false, from, to, d);
}

void UIAnimation::PlayAllById(Object& object, const std::string& id) {
    for (UIAnimation* animation : GetAnimationsById(object, id)) animation->Play();
}

// Freezes running animations at the value reached, without a finish event or removal. A later Play
// starts again from time 0.
void UIAnimation::StopAllById(Object& object, const std::string& id) {
    for (UIAnimation* animation : GetAnimationsById(object, id)) animation->isPlaying = false;
}

UIAnimation* UIAnimation::GetAnimation(Object& object, Type type) {
    // Components marked for removal count too, unlike GetComponents.
    for (const auto& component : object.Components()) {
        if (auto* animation = dynamic_cast<UIAnimation*>(component.get()); animation && animation->type == type) {
            return animation;
        }
    }
    return nullptr;
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(Object& object, const std::string& id) {
    std::vector<UIAnimation*> all;
    object.GetComponents(all);
    std::erase_if(all, [&id](const UIAnimation* a) { return a->id != id; });
    return all;
}

// Works on a list collected beforehand, so removal can't disturb the loop. No finish event is
// raised.
void UIAnimation::DestroyAllAnimations(Object& object) {
    std::vector<UIAnimation*> all;
    object.GetComponents(all);
    for (UIAnimation* animation : all) animation->DestroyAnimation();
}

void UIAnimation::SwapText(engine::TextGraphic& text, std::string newText, float duration) {
    const base::Color color = text.Color();
    UIAnimation* fadeOut = Color(text, color.WithAlpha(1), color.WithAlpha(0), duration / 2);
    fadeOut->style = Style::EaseOut;
    engine::Ref<engine::TextGraphic> target = &text;
    // The fade's own lifetime ends as it finishes; the text's outlives it.
    fadeOut->OnAnimationFinished().Subscribe(text.GetLifetime(), [target, color, duration,
                                                                      newText = std::move(newText)](Object*) {
        engine::TextGraphic* live = target.Get();
        if (live == nullptr) return;
        live->SetText(newText);
        UIAnimation* fadeIn = Color(*live, color.WithAlpha(0), color.WithAlpha(1), duration / 2);
        fadeIn->style = Style::EaseOut;
        fadeIn->Play();
    });
    fadeOut->Play();
}

}  // namespace Vexmoor::Words

namespace engine {
using Vexmoor::Words::UIAnimation;
std::span<const EnumEntry<UIAnimation::Type>> EnumTraits<UIAnimation::Type>::Entries() {
    using T = UIAnimation::Type;
    // Static, so the span stays valid after the call; the same holds for the two tables below.
    static const EnumEntry<T> entries[] = {{"PositionX", T::PositionX}, {"PositionY", T::PositionY},
                                           {"ScaleX", T::ScaleX},       {"ScaleY", T::ScaleY},
                                           {"RotationZ", T::RotationZ}, {"Width", T::Width},
                                           {"Height", T::Height},       {"Color", T::Color},
                                           {"Alpha", T::Alpha}};
    return entries;
}
std::span<const EnumEntry<UIAnimation::LoopType>> EnumTraits<UIAnimation::LoopType>::Entries() {
    using L = UIAnimation::LoopType;
    static const EnumEntry<L> entries[] = {{"None", L::None}, {"Repeat", L::Repeat}, {"Reverse", L::Reverse}};
    return entries;
}
std::span<const EnumEntry<UIAnimation::Style>> EnumTraits<UIAnimation::Style>::Entries() {
    using S = UIAnimation::Style;
    static const EnumEntry<S> entries[] = {
        {"Linear", S::Linear}, {"EaseIn", S::EaseIn}, {"EaseOut", S::EaseOut}, {"Custom", S::Custom}};
    return entries;
}
}  // namespace engine
