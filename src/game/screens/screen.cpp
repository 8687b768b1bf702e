/*
 * Plays a screen's entrance or exit as a plain switch, a fade or a horizontal swipe. Show and Hide
 * both go through Transition, which picks the start and end values, and Animate then configures
 * and starts the tween. Visibility is held in the canvas group, so a hiding screen has to stay
 * visible until its tween finishes.
 */
#include "game/screens/screen.h"

#include "base/log.h"

namespace Vexmoor::Words {

void Screen::TransitionInfo::Describe(engine::TypeBuilder<TransitionInfo>& b) {
    b.Field("animate", &TransitionInfo::animate)
        .Field("animationType", &TransitionInfo::animationType)
        .Field("animationDuration", &TransitionInfo::animationDuration)
        .Field("animationStyle", &TransitionInfo::animationStyle)
        .Field("animationCurve", &TransitionInfo::animationCurve)
        .Field("onTransition", &TransitionInfo::onTransition);
}

void Screen::Describe(engine::TypeBuilder<Screen>& b) {
    b.Base<UIComponentBase>();
    b.Field("id", &Screen::id).Field("showTransition", &Screen::showTransition).Field("hideTransition", &Screen::hideTransition);
}

void Screen::Show(bool back, bool immediate) { Transition(showTransition, true, back, immediate); }

void Screen::Hide(bool back, bool immediate) { Transition(hideTransition, false, back, immediate); }

void Screen::SetVisible(bool visible) {
    engine::CanvasGroup* group = CG();
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
}

// The transition event is raised once the tween has been started, not when it ends; without
// animation it follows the visibility switch directly.
void Screen::Transition(TransitionInfo& transition, bool show, bool back, bool immediate) {
    if (!transition.animate) {
        SetVisible(show);
        transition.onTransition.Run();
        return;
    }
    // Needed for both directions: a screen coming in was transparent, and one going out must be
    // seen while it moves.
    SetVisible(true);
    const float duration = immediate ? 0.0f : transition.animationDuration;
    if (transition.animationType == TransitionInfo::Type::Fade) {
        Animate(*UIAnimation::Alpha(GetObject(), show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, duration), transition, show);
    } else if (transition.animationType == TransitionInfo::Type::Swipe) {
        if (engine::RectTransform* rect = RectT()) {
            const float w = rect->Rect().width;
            // With a width of 1080, going forwards brings the new screen from 1080 to 0 and sends
            // the old one from 0 to -1080. Going back mirrors this: -1080 to 0, and 0 to 1080.
            const float from = show ? (back ? -w : w) : 0.0f;
            const float to = show ? 0.0f : (back ? w : -w);
            Animate(*UIAnimation::PositionX(*rect, from, to, duration), transition, show);
        } else {
            base::Log::Error("[UIAnimation] PositionX on {}: the object has no rectangle transform", Name());
        }
    }
    // An immediate hide takes effect within this call instead of waiting for the tween's finish
    // event.
    if (immediate && !show) SetVisible(false);
    transition.onTransition.Run();
}

void Screen::Animate(UIAnimation& animation, const TransitionInfo& transition, bool show) {
    animation.style = transition.animationStyle;
    animation.animationCurve = transition.animationCurve;
    animation.startOnFirstFrame = true;
    // The component is reused by the next transition of the same property: its old finish rule goes.
    animation.OnAnimationFinished().Clear();
    if (!show) {
        animation.OnAnimationFinished().Subscribe(GetLifetime(), [this](engine::Object*) { SetVisible(false); });
    }
    animation.Play();
}

}  // namespace Vexmoor::Words

namespace engine {
using Vexmoor::Words::Screen;
std::span<const EnumEntry<Screen::TransitionInfo::Type>> EnumTraits<Screen::TransitionInfo::Type>::Entries() {
    using T = Screen::TransitionInfo::Type;
    static const EnumEntry<T> entries[] = {{"Fade", T::Fade}, {"Swipe", T::Swipe}};
    return entries;
}
}  // namespace engine
