/*
 * Implements buttons that pass pointer input on to their selectables and their own listeners, with
 * variants for an on/off value, a badge and extra labelled icons. A click goes from OnPointerClick
 * to OnClickOverrideAction; the toggle's version flips the value before calling the base one,
 * which runs the click listeners. Enabling goes from SetEnabled through EnabledChanged, where the
 * badge button also updates its indicator, and then to the listeners. Whether a button is enabled
 * is not stored here but read from its selectable.
 */
#include "ui/buttons/custom_button.h"

#include <algorithm>

#include "base/log.h"
#include "engine/core/time.h"

namespace Vexmoor::UI::CustomButton {

// ---- CustomButton ------------------------------------------------------------------------------

void CustomButton::Describe(engine::TypeBuilder<CustomButton>& b) {
    b.Field("_label", &CustomButton::_label);
    b.Field("_button", &CustomButton::_button);
    b.Field("_icon", &CustomButton::_icon);
    b.Field("_data", &CustomButton::_data);
    b.Field("_pointerInputOnDisabled", &CustomButton::_pointerInputOnDisabled);
    b.Field("OnDownEvent", &CustomButton::OnDownEvent);
    b.Field("OnUpEvent", &CustomButton::OnUpEvent);
    b.Field("OnClick", &CustomButton::OnClick);
    b.Field("OnEnabledChanged", &CustomButton::OnEnabledChanged);
    b.Action<&CustomButton::SetEnabled>("SetEnabled");
}

void CustomButton::OnCreated() {
    if (!_button) _button = GetComponent<engine::Selectable>();
}

bool CustomButton::Handles(const engine::PointerEventData& event) const {
    // A pointer event marked as a drag is ignored by down, up and click alike, even on an enabled
    // button.
    if (event.dragging) return false;
    return Enabled() || _pointerInputOnDisabled;
}

void CustomButton::OnPointerDown(engine::PointerEventData& event) {
    if (!Handles(event)) return;
    if (engine::Selectable* icon = _icon.Get()) icon->OnPointerDown(event);
    // Only a button on another object is forwarded the press; one on this same object is left out.
    // OnPointerUp follows the same rule.
    if (engine::Selectable* button = _button.Get(); button != nullptr && &button->GetObject() != &GetObject()) {
        button->OnPointerDown(event);
    }
    OnDownEvent.Run();
}

void CustomButton::OnPointerUp(engine::PointerEventData& event) {
    if (!Handles(event)) return;
    if (engine::Selectable* icon = _icon.Get()) icon->OnPointerUp(event);
    if (engine::Selectable* button = _button.Get(); button != nullptr && &button->GetObject() != &GetObject()) {
        button->OnPointerUp(event);
    }
    OnUpEvent.Run();
}

void CustomButton::OnPointerClick(engine::PointerEventData& event) {
    if (!Handles(event)) return;
    OnClickOverrideAction();
}

void CustomButton::OnClickOverrideAction() {
    // The single callback runs before OnClick's listeners, which get the configured _data and this
    // button. With _pointerInputOnDisabled set, both run on a disabled button too.
    if (_clickCallback) _clickCallback();
    OnClick.Invoke(base::Json(_data), *this);
}

bool CustomButton::Enabled() const {
    const engine::Selectable* button = _button.Get();
    return button != nullptr && button->Interactable();
}

void CustomButton::SetEnabled(bool value) {
    // The selectable changes first, so listeners that read Enabled() see its new state. They run
    // even when the value is the same as before.
    EnabledChanged(value);
    OnEnabledChanged.Invoke(base::Json(value), value);
}

void CustomButton::EnabledChanged(bool value) {
    engine::Selectable* button = _button.Get();
    if (button == nullptr) return;
    button->SetInteractable(value);
    // Icon() is non-null only when _icon is alive and carries an image, which makes the
    // dereference valid; an icon without an image keeps its state.
    if (Icon() != nullptr) _icon->SetInteractable(value);
}

engine::Image* CustomButton::Icon() const {
    const engine::Selectable* icon = _icon.Get();
    return icon ? icon->GetComponent<engine::Image>() : nullptr;
}

engine::RectTransform* CustomButton::RectTransform() {
    if (!_rectTransform) _rectTransform = RectT();
    return _rectTransform.Get();
}

void CustomButton::SetLabel(const std::string& label) {
    if (!_label) _label = GetObject().GetComponentInChildren<UniversalText>(true);
    if (UniversalText* text = _label.Get()) text->SetText(label);
}

void CustomButton::OnDestroyed() {
    _clickCallback = nullptr;
    OnDownEvent.Clear();
    OnUpEvent.Clear();
    OnClick.RemoveAllListeners();
    OnEnabledChanged.RemoveAllListeners();
}

// ---- CustomToggle ------------------------------------------------------------------------------

void CustomToggle::Describe(engine::TypeBuilder<CustomToggle>& b) {
    b.Base<CustomButton>();
    b.Field("OnValueChanged", &CustomToggle::OnValueChanged);
    b.Field("_offButtonSprite", &CustomToggle::_offButtonSprite);
    b.Field("_offIconSprite", &CustomToggle::_offIconSprite);
    b.Field("_offIconColor", &CustomToggle::_offIconColor);
    b.Field("_offButtonColor", &CustomToggle::_offButtonColor);
    b.Field("_toggleGraphic", &CustomToggle::_toggleGraphic);
    b.Field("isOn", &CustomToggle::isOn);
    b.Action<&CustomToggle::SelectAndNotify>("SelectAndNotify");
}

void CustomToggle::OnCreated() {
    CustomButton::OnCreated();
    // isOn can come from the described field without passing through SetIsOn, so the look is
    // matched to it here; no listener is told.
    OnToggleChanged();
}

void CustomToggle::OnToggleChanged() {
    const base::Color white = base::Color::White();
    // The icon changes only if an off sprite is set, colour included. The main image below takes
    // its colour in any case and needs its off sprite just for the sprite swap.
    if (engine::Image* icon = Icon(); icon != nullptr && _offIconSprite) {
        icon->SetOverrideSprite(isOn ? nullptr : _offIconSprite);
        icon->SetColor(isOn ? white : _offIconColor);
    }
    engine::Selectable* button = _button.Get();
    engine::Image* main = button ? button->GetComponent<engine::Image>() : nullptr;
    if (main != nullptr) {
        if (_offButtonSprite) main->SetOverrideSprite(isOn ? nullptr : _offButtonSprite);
        main->SetColor(isOn ? white : _offButtonColor);
    }
    if (_toggleGraphic) {
        // A fade still running would go on writing the alpha of the earlier state.
        StopRoutine(fade);
        // A toggle set up while inactive shows its state at once; routines need an active object.
        if (GetObject().ActiveInHierarchy()) {
            fade = StartRoutine(FadeToggleGraphic(isOn ? 1.0f : 0.0f, 0.1f));
        } else {
            base::Color c = _toggleGraphic->Color();
            c.a = isOn ? 1.0f : 0.0f;
            _toggleGraphic->SetColor(c);
        }
    }
}

engine::Routine CustomToggle::FadeToggleGraphic(float alpha, float seconds) {
    // Starting from the present alpha avoids a jump when a fade is cut short: one stopped at 0.4
    // and turned back towards 0 goes on from 0.4.
    const float from = _toggleGraphic ? _toggleGraphic->Color().a : alpha;
    // The graphic is tested again after each wait, as it may be destroyed meanwhile.
    for (float elapsed = 0; _toggleGraphic;) {
        elapsed += static_cast<float>(engine::Time::UnscaledDeltaTime());
        // With 0.1 seconds, a fade from 1 to 0 has t = 0.3 and alpha 0.7 after 0.03 seconds; after
        // 0.12 seconds t is held at 1 and the fade ends.
        const float t = std::min(1.0f, elapsed / seconds);
        base::Color c = _toggleGraphic->Color();
        c.a = from + (alpha - from) * t;
        _toggleGraphic->SetColor(c);
        if (t >= 1) co_return;
        const engine::NextFrame next;
        co_await next;
    }
}

void CustomToggle::SetIsOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    OnToggleChanged();
}

// Listeners run even when the value does not change, since only SetIsOn skips equal values;
// SetIsOn alone tells nobody.
void CustomToggle::SelectAndNotify(bool value) {
    SetIsOn(value);
    Notify();
}

void CustomToggle::Notify() {
    if (_toggleCallback) _toggleCallback(isOn);
    OnValueChanged.Invoke(base::Json(isOn), isOn);
}

void CustomToggle::OnClickOverrideAction() {
    // A disabled toggle that still takes pointer input keeps its value, yet the base click
    // listeners run. When enabled, value listeners are told before click listeners.
    if (Enabled()) {
        isOn = !isOn;
        OnToggleChanged();
        Notify();
    }
    CustomButton::OnClickOverrideAction();
}

void CustomToggle::OnDestroyed() {
    CustomButton::OnDestroyed();
    OnValueChanged.RemoveAllListeners();
    _toggleCallback = nullptr;
}

// ---- badges ------------------------------------------------------------------------------------

void ButtonIndicator::Describe(engine::TypeBuilder<ButtonIndicator>& b) {
    b.Field("_counter", &ButtonIndicator::_counter);
    b.Field("_icon", &ButtonIndicator::_icon);
    b.Field("_disabledStateIcon", &ButtonIndicator::_disabledStateIcon);
    b.Field("_chargeStateIcon", &ButtonIndicator::_chargeStateIcon);
    b.Field("_state", &ButtonIndicator::_state);
    b.Field("_chargeWhenEmptyCounter", &ButtonIndicator::_chargeWhenEmptyCounter);
}

void ButtonIndicator::SetState(IndicatorState state) {
    // The counter's text decides, read at this moment: an empty text, "0" or no counter turns
    // Active into Charge, while "3" leaves it Active. SetCount does not come back here, so the
    // count has to be set before the state.
    if (state == IndicatorState::Active && _chargeWhenEmptyCounter) {
        const std::string count = _counter ? _counter->GetText() : std::string();
        if (count.empty() || count == "0") state = IndicatorState::Charge;
    }
    _state = state;
    // At most one kind of image is shown; the Empty state hides all three.
    Show(_icon, state == IndicatorState::Active);
    Show(_chargeStateIcon, state == IndicatorState::Charge);
    Show(_disabledStateIcon, state == IndicatorState::Inactive);
}

void ButtonIndicator::Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* live = image.Get()) live->GetObject().SetActive(shown);
}

void ButtonIndicator::SetCount(int value) { SetCount(std::to_string(value)); }

void ButtonIndicator::SetCount(const std::string& value) {
    if (UniversalText* counter = _counter.Get()) counter->SetText(value);
}

void ButtonIndicator::ShowCounter(bool value) {
    if (UniversalText* counter = _counter.Get()) counter->GetObject().SetActive(value);
}

void CustomIndicatorButton::Describe(engine::TypeBuilder<CustomIndicatorButton>& b) {
    b.Base<CustomButton>();
    b.Field("_indicator", &CustomIndicatorButton::_indicator);
}

void CustomIndicatorButton::OnFirstFrame() {
    if (!_indicator) {
        base::Log::Error("VexmoorIndicatorButton with name:{} indicator not Set!", GetObject().Name());
    }
}

void CustomIndicatorButton::EnabledChanged(bool value) {
    CustomButton::EnabledChanged(value);
    if (ButtonIndicator* indicator = _indicator.Get()) {
        // Active may still end up as Charge, depending on the counter.
        indicator->SetState(value ? IndicatorState::Active : IndicatorState::Inactive);
    }
}

// ---- icon values -------------------------------------------------------------------------------

void IconValue::Describe(engine::TypeBuilder<IconValue>& b) {
    b.Field("_id", &IconValue::_id);
    b.Field("icon", &IconValue::icon);
    b.Field("iconValueLabel", &IconValue::iconValueLabel);
}

void ExtendedCustomButton::Describe(engine::TypeBuilder<ExtendedCustomButton>& b) {
    b.Base<CustomButton>();
    b.Field("_iconValues", &ExtendedCustomButton::_iconValues);
}

void ExtendedCustomButton::SetLabelValue(const std::string& id, const std::string& text) {
    for (const auto& value : _iconValues) {
        // Empty slots are skipped, and the search ends at the first matching id even if it has no
        // label, so a later duplicate is never written.
        if (!value || value->Id() != id) continue;
        if (UniversalText* label = value->iconValueLabel.Get()) label->SetText(text);
        return;
    }
}

void ExtendedCustomButton::SetLabel(const std::string& label) {
    // Unlike the base version, this does not search the children for a label; without an assigned
    // one the call does nothing.
    if (UniversalText* text = _label.Get()) text->SetText(label);
}

}  // namespace Vexmoor::UI::CustomButton

namespace engine {
std::span<const EnumEntry<Vexmoor::UI::CustomButton::IndicatorState>>
EnumTraits<Vexmoor::UI::CustomButton::IndicatorState>::Entries() {
    using S = Vexmoor::UI::CustomButton::IndicatorState;
    // Static storage keeps the returned span valid after the call.
    static constexpr EnumEntry<S> entries[] = {
        {"Empty", S::Empty}, {"Active", S::Active}, {"Charge", S::Charge}, {"Inactive", S::Inactive}};
    return entries;
}
}  // namespace engine
