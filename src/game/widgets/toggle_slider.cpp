/*
 * Runs an on/off switch from pointer events. Press, drag and release all go through
 * UpdateHandlePosition, which either moves the knob with the pointer or settles the state through
 * SetToggle. SetToggle stores the state, reports it and sends the knob to its end, by a slide or a
 * jump. While the knob is held or sliding, OnFrame derives the colours and texts from its
 * position; at rest they keep what SetUI last gave them.
 */
#include "game/widgets/toggle_slider.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "game/kit/ui_animation.h"
#include "game/kit/utilities.h"

namespace Vexmoor::Words {

void ToggleSlider::Describe(engine::TypeBuilder<ToggleSlider>& b) {
    b.Base<UIComponentBase>();
    b.Field("defaultIsOn", &ToggleSlider::defaultIsOn)
        .Field("handle", &ToggleSlider::handle)
        .Field("handleSlideArea", &ToggleSlider::handleSlideArea)
        .Field("handleAnimSpeed", &ToggleSlider::handleAnimSpeed)
        .Field("handleFollowsMouse", &ToggleSlider::handleFollowsMouse)
        .Field("handleColorGraphic", &ToggleSlider::handleColorGraphic)
        .Field("handleOnColor", &ToggleSlider::handleOnColor)
        .Field("handleOffColor", &ToggleSlider::handleOffColor)
        .Field("onText", &ToggleSlider::onText)
        .Field("offText", &ToggleSlider::offText);
}

float ToggleSlider::TrackWidth() const {
    const engine::RectTransform* track = handleSlideArea.Get();
    return track == nullptr ? 0.0f : track->Rect().width;
}

void ToggleSlider::OnFirstFrame() {
    canvasCamera = Utilities::GetCanvasCamera(GetObject());
    // Turned off without a slide or a callback, so listeners do not take the initial state for a
    // user's choice.
    if (!defaultIsOn && isOn) SetToggle(false, false, false);
    SetUI(isOn ? 1.0f : 0.0f);
}

void ToggleSlider::SetToggle(bool on, bool animate, bool notify) {
    isOn = on;
    // Called after isOn is set, so a listener that asks IsOn() gets the new state, and before the
    // knob moves. It is called even when the state has not changed.
    if (notify && onValueChanged) onValueChanged(on);
    engine::RectTransform* knob = handle.Get();
    if (knob == nullptr) return;
    // A track 200 wide puts the knob at 100 for on and at -100 for off.
    const float target = (on ? 0.5f : -0.5f) * TrackWidth();
    if (animate && handleAnimSpeed > 0) {
        UIAnimation* slide = UIAnimation::PositionX(*knob, target, handleAnimSpeed);
        slide->style = UIAnimation::Style::EaseOut;
        isHandleAnimating = true;
        // The knob's slide is reused by the next one; only the newest finish counts.
        slide->OnAnimationFinished().Clear();
        slide->OnAnimationFinished().Subscribe(GetLifetime(), [this](engine::Object*) {
            isHandleAnimating = false;
            // Reads isOn at the finish rather than a captured value, so the look matches the state
            // of that moment.
            SetUI(isOn ? 1.0f : 0.0f);
        });
        slide->Play();
        return;
    }
    knob->SetAnchoredPosition({target, 0});
    SetUI(on ? 1.0f : 0.0f);
}

void ToggleSlider::SetUI(float t) {
    if (engine::Graphic* knob = handleColorGraphic.Get()) {
        knob->SetColor(base::Color::Lerp(handleOffColor, handleOnColor, t));
    }
    if (engine::TextGraphic* text = onText.Get()) text->SetColor(text->Color().WithAlpha(t));
    if (engine::TextGraphic* text = offText.Get()) text->SetColor(text->Color().WithAlpha(1 - t));
}

void ToggleSlider::OnFrame() {
    if (!isHandleMoving && !isHandleAnimating) return;
    const engine::RectTransform* knob = handle.Get();
    const float width = TrackWidth();
    if (knob == nullptr || width <= 0) return;
    // Maps the knob's range to 0..1: on a track 200 wide, x = 50 gives (50 + 100) / 200 = 0.75.
    // The width check above keeps this from dividing by zero.
    SetUI((knob->AnchoredPosition().x + width / 2) / width);
}

void ToggleSlider::UpdateHandlePosition(base::Vec2 screenPoint, bool released) {
    const engine::RectTransform* track = handleSlideArea.Get();
    if (track == nullptr) return;
    const auto local = engine::ui_space::ScreenPointToLocalPoint(*track, screenPoint, canvasCamera.Get());
    if (!local) return;
    const float half = TrackWidth() / 2;
    const float x = std::clamp(local->x, -half, half);
    if (!released && handleFollowsMouse) {
        if (engine::RectTransform* knob = handle.Get()) knob->SetAnchoredPosition({x, 0});
        return;
    }
    // The exact middle counts as off. Comparing with isOn keeps repeated drag events on one side
    // from starting the slide and the callback again.
    if (x > 0 && !isOn) {
        SetToggle(true, true, true);
    } else if (x <= 0 && isOn) {
        SetToggle(false, true, true);
    } else if (released && handleFollowsMouse) {
        // Let go on the side it already shows: the knob goes back to its end, and nothing changes.
        SetToggle(isOn, true, false);
    }
}

void ToggleSlider::OnPointerDown(engine::PointerEventData& event) {
    isHandleMoving = true;
    // Must be recorded before the next call, which may flip the switch; otherwise a tap on the far
    // half would look unchanged at release and be flipped back.
    onAtPress = isOn;
    UpdateHandlePosition(event.position, false);
}

void ToggleSlider::OnDrag(engine::PointerEventData& event) { UpdateHandlePosition(event.position, false); }

void ToggleSlider::OnPointerUp(engine::PointerEventData& event) {
    isHandleMoving = false;
    UpdateHandlePosition(event.position, true);
    // A tap anywhere flips the switch: on the knob or the near half as well as on the far half,
    // where the press has flipped it already. A drag decides by where it went.
    if (!event.dragging && isOn == onAtPress) Toggle();
}

}  // namespace Vexmoor::Words
