/*
 * Gives UI controls an interaction state and shows it as a tint. Pointer events and OnLateFrame
 * lead to UpdateState, which works out the current state and touches the tint only when that state
 * is new. Button, Toggle and Slider build on this, adding an action or a value that the pointer
 * can reach only while the control is interactable. A ToggleGroup refers to its enabled toggles
 * and switches the others off when one goes on. Slider turns a pointer position into a value, and
 * the value into anchors for its fill and handle.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"

namespace engine {

std::span<const EnumEntry<Selectable::Transition>> EnumTraits<Selectable::Transition>::Entries() {
    static constexpr EnumEntry<Selectable::Transition> entries[] = {{"None", Selectable::Transition::None},
                                                                    {"ColorTint", Selectable::Transition::ColorTint}};
    return entries;
}
std::span<const EnumEntry<Slider::Direction>> EnumTraits<Slider::Direction>::Entries() {
    using D = Slider::Direction;
    static constexpr EnumEntry<D> entries[] = {{"LeftToRight", D::LeftToRight},
                                               {"RightToLeft", D::RightToLeft},
                                               {"BottomToTop", D::BottomToTop},
                                               {"TopToBottom", D::TopToBottom}};
    return entries;
}

void StateColors::Describe(TypeBuilder<StateColors>& b) {
    b.Field("normalColor", &StateColors::normalColor);
    b.Field("highlightedColor", &StateColors::highlightedColor);
    b.Field("pressedColor", &StateColors::pressedColor);
    b.Field("selectedColor", &StateColors::selectedColor);
    b.Field("disabledColor", &StateColors::disabledColor);
    b.Field("colorMultiplier", &StateColors::colorMultiplier);
    b.Field("fadeDuration", &StateColors::fadeDuration);
}

// ---- Selectable ----------------------------------------------------------------------------------

void Selectable::Describe(TypeBuilder<Selectable>& b) {
    b.Field("interactable", &Selectable::interactable);
    b.Field("transition", &Selectable::transition);
    b.Field("colors", &Selectable::colors);
    b.Field("targetGraphic", &Selectable::targetGraphic);
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    // Otherwise a control disabled during a press would show as pressed when made interactable
    // again.
    if (!value) pressed = false;
    UpdateState(false);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(GetObject()); }

void Selectable::SetColors(const StateColors& value) {
    colors = value;
    // Makes UpdateState apply the new colours even though the state has not changed.
    shownOnce = false;
    UpdateState(true);
}

Selectable::State Selectable::CurrentState() const {
    // The order decides: disabled hides everything else, and a press outranks hovering, which
    // outranks being selected.
    if (!IsInteractable()) return State::Disabled;
    if (pressed) return State::Pressed;
    if (hovered) return State::Highlighted;
    const EventSystem* events = EventSystem::Current();
    if (events && events->CurrentSelected() == &GetObject()) return State::Selected;
    return State::Normal;
}

base::Color Selectable::ColorFor(State state) const {
    base::Color c = colors.normalColor;
    switch (state) {
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Selected: c = colors.selectedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
        default: break;
    }
    const float k = colors.colorMultiplier;
    // Alpha is multiplied as well, and each channel stops at 1: with a multiplier of 2, 0.4
    // becomes 0.8 and 0.6 becomes 1.
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), std::min(1.0f, c.a * k)};
}

void Selectable::UpdateState(bool instant) {
    const State state = CurrentState();
    if (shownOnce && state == shown) return;
    shown = state;
    shownOnce = true;
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr || transition != Transition::ColorTint) return;
    // Two fades at once would both write the tint each frame.
    StopRoutine(fade);
    const base::Color to = ColorFor(state);
    if (instant || colors.fadeDuration <= 0 || !GetObject().ActiveInHierarchy()) {
        graphic->SetTint(to);
        return;
    }
    // Starts from the tint now showing, so a change of state halfway through a fade causes no
    // jump.
    fade = StartRoutine(Fade(graphic->Tint(), to, colors.fadeDuration));
}

// Takes its arguments by value, as they must last while the routine waits between frames. With a
// duration of 0.1 s and frames of 0.04 s, the blend goes 0.4, 0.8 and then 1, where the share is
// capped.
Routine Selectable::Fade(base::Color from, base::Color to, float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame{};
        elapsed += static_cast<float>(Time::UnscaledDeltaTime());
        // Looked up anew each frame because the graphic may go away while the routine waits.
        if (Graphic* graphic = targetGraphic.Get()) graphic->SetTint(base::Color::Lerp(from, to, std::min(1.0f, elapsed / duration)));
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = true;
    UpdateState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not tied to IsInteractable, so a release clears the press even when a canvas group has since
    // blocked interaction.
    pressed = false;
    UpdateState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Tracked while disabled too, so the highlight appears as soon as interaction returns.
    hovered = true;
    UpdateState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered = false;
    UpdateState(false);
}

void Selectable::OnEnabled() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    // OnDisabled may have put the tint back to white, so the state's colour has to be applied
    // afresh.
    shownOnce = false;
    UpdateState(true);
}

void Selectable::OnDisabled() {
    pressed = hovered = false;
    if (Graphic* graphic = targetGraphic.Get(); graphic && transition == Transition::ColorTint) {
        graphic->SetTint(base::Color::White());
    }
}

// Polls, because the selected object and the canvas group's permission can change with no pointer
// event here.
void Selectable::OnLateFrame() { UpdateState(false); }

// ---- Button --------------------------------------------------------------------------------------

void Button::Describe(TypeBuilder<Button>& b) {
    b.Base<Selectable>();
    b.Field("onClick", &Button::onClick);
    b.Action<&Button::Press>("Press");
}

void Button::Press() {
    // Checked here since Press is also offered as a named action, which needs no click.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Run();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

// ---- Toggle --------------------------------------------------------------------------------------

void Toggle::Describe(TypeBuilder<Toggle>& b) {
    b.Base<Selectable>();
    b.Field("isOn", &Toggle::isOn);
    b.Field("group", &Toggle::group);
    b.Field("graphic", &Toggle::graphic);
    b.Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.Get()) g->SetTint(g->Tint().WithAlpha(isOn ? 1.0f : 0.0f));
}

void Toggle::SetIsOn(bool value, bool notify) {
    if (isOn == value) return;
    // NotifyToggleOn lifts this rule for a moment; a toggle that is not active and enabled may go
    // off too.
    if (!value && group && !group->allowSwitchOff && IsActiveAndEnabled()) return;  // one must stay on
    isOn = value;
    // The others go off before this toggle's own listeners run, so those find the group already
    // settled.
    if (value && group) group->NotifyToggleOn(*this);
    ShowState();
    if (!notify) return;
    ValueChanged.Raise(isOn);
    onValueChanged.Run();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

// Registers before announcing itself. If two toggles of a group start on, the one enabled last
// stays on and turns the other off.
void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    if (ToggleGroup* g = group.Get()) {
        g->Register(*this);
        if (isOn) g->NotifyToggleOn(*this);
    }
    ShowState();
}

void Toggle::OnDisabled() {
    Selectable::OnDisabled();
    if (ToggleGroup* g = group.Get()) g->Unregister(*this);
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& b) { b.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void ToggleGroup::Register(Toggle& toggle) {
    for (const auto& t : toggles) {
        if (t == &toggle) return;
    }
    toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

// Switches the others off through SetIsOn, which would refuse active toggles while allowSwitchOff
// is false. The old setting returns afterwards, so a click still cannot turn off the one left on.
void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;  // so that the others may go off
    for (const auto& ref : toggles) {
        if (Toggle* other = ref.Get(); other && other != &toggle) other->SetIsOn(false);
    }
    allowSwitchOff = keep;
}

// ---- Slider --------------------------------------------------------------------------------------

void Slider::Describe(TypeBuilder<Slider>& b) {
    b.Base<Selectable>();
    b.Field("minValue", &Slider::minValue);
    b.Field("maxValue", &Slider::maxValue);
    b.Field("value", &Slider::value);
    b.Field("wholeNumbers", &Slider::wholeNumbers);
    b.Field("direction", &Slider::direction);
    b.Field("fillRect", &Slider::fillRect);
    b.Field("handleRect", &Slider::handleRect);
    b.Field("onValueChanged", &Slider::onValueChanged);
}

float Slider::Clamped(float v) const {
    // std::clamp needs its low bound first; sorting the two lets minValue be the larger, for a
    // scale that runs backwards.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v, bool notify) {
    v = Clamped(v);
    // Compared after clamping and rounding, so dragging a whole-number slider from 5.1 to 5.3
    // raises nothing.
    if (v == value) return;
    value = v;
    UpdateVisuals();
    if (!notify) return;
    ValueChanged.Raise(value);
    onValueChanged.Run();
}

float Slider::NormalizedValue() const {
    return minValue == maxValue ? 0.0f : base::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float v) { SetValue(base::Lerp(minValue, maxValue, base::Clamp01(v))); }

void Slider::UpdateVisuals() {
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float k = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        base::Vec2 min{0, 0}, max{1, 1};
        // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        if (reversed) (axis == 0 ? min.x : min.y) = 1 - k;
        else (axis == 0 ? max.x : max.y) = k;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        base::Vec2 min{0, 0}, max{1, 1};
        // Both anchors meet at this point on the axis: 0.3, or 0.7 when reversed.
        const float at = reversed ? 1 - k : k;
        (axis == 0 ? min.x : min.y) = at;
        (axis == 0 ? max.x : max.y) = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::FollowPointer(const PointerEventData& event) {
    // The track is the parent of the fill, or of the handle, or the slider itself.
    const RectTransform* track = RectT();
    // The parent is measured, not the fill itself, as UpdateVisuals moves the fill's anchors with
    // the value.
    if (const RectTransform* fill = fillRect.Get(); fill && fill->GetObject().Parent() && fill->GetObject().Parent()->Rect()) {
        track = fill->GetObject().Parent()->Rect();
    } else if (const RectTransform* handle = handleRect.Get(); handle && handle->GetObject().Parent() && handle->GetObject().Parent()->Rect()) {
        track = handle->GetObject().Parent()->Rect();
    }
    if (track == nullptr) return;
    const auto local = ui_space::ScreenPointToLocalPoint(*track, event.position);
    if (!local) return;
    const base::Rect r = track->Rect();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // A track starting at -100 with width 200 and a pointer at 50 gives 150 / 200 = 0.75, which
    // becomes 0.25 when reversed. A track without size counts as 0, avoiding a division by zero.
    float k = axis == 0 ? (r.width > 0 ? (local->x - r.x) / r.width : 0) : (r.height > 0 ? (local->y - r.y) / r.height : 0);
    k = base::Clamp01(k);
    SetNormalizedValue(reversed ? 1 - k : k);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    // The value jumps to the pointer on the press itself, without waiting for a drag.
    if (IsInteractable()) FollowPointer(event);
}

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable()) FollowPointer(event);
}

// Has no start point to store: FollowPointer works from the pointer's present position alone.
void Slider::OnDragCandidate(PointerEventData&) {}

void Slider::OnEnabled() {
    Selectable::OnEnabled();
    // Assigned directly, not through SetValue, so bringing a stored value into range raises no
    // event.
    value = Clamped(value);
    UpdateVisuals();
}

}  // namespace engine
