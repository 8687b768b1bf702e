#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::UI::CustomButton {

class CustomButton;

/// An event that scene data wires to actions and code subscribes to. Wired actions authored
/// without an argument receive the event's value when it has a JSON form.
template <typename... Args>
class WiredEvent {
public:
    engine::ActionList actions;

    void AddListener(const base::Lifetime& owner, std::function<void(Args...)> callback) {
        listeners.Subscribe(owner, std::move(callback));
    }
    void RemoveAllListeners() {
        listeners.Clear();
        actions.Clear();
    }
    void Invoke(const base::Json& value, Args... args) {
        actions.Run(value);
        listeners.Raise(args...);
    }

private:
    base::Event<Args...> listeners;
};

/// Raised with the clicked button.
class CustomButtonClickEvent : public WiredEvent<CustomButton&> {};
/// Raised with an on/off value.
class CustomButtonToggleEvent : public WiredEvent<bool> {};

/// A button driven by the pointer: it presses its main control and an optional icon control
/// together, and reports down, up and click to wired actions and to a code callback. It carries a
/// text payload and a label. Pointer events that belong to a drag are ignored.
class CustomButton : public engine::Component,
                     public engine::IPointerClickHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    engine::ActionList OnDownEvent;
    engine::ActionList OnUpEvent;
    CustomButtonClickEvent OnClick;
    CustomButtonToggleEvent OnEnabledChanged;

    const std::string& Data() const { return _data; }
    void SetCallback(std::function<void()> callback) { _clickCallback = std::move(callback); }
    UniversalText* Label() const { return _label.Get(); }
    virtual void SetLabel(const std::string& label);
    /// Whether the main control is interactable. These hide the component's own enabled flag,
    /// which stays reachable as engine::Component::Enabled.
    bool Enabled() const;
    void SetEnabled(bool value);
    /// The image of the icon control, or none.
    engine::Image* Icon() const;
    engine::Selectable* IconButton() const { return _icon.Get(); }
    engine::RectTransform* RectTransform();

    void OnPointerClick(engine::PointerEventData& event) override;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void OnCreated() override;
    virtual void EnabledChanged(bool value);
    virtual void OnClickOverrideAction();
    void OnDestroyed() override;

    static void Describe(engine::TypeBuilder<CustomButton>& b);

protected:
    bool Handles(const engine::PointerEventData& event) const;

    engine::Ref<UniversalText> _label;
    engine::Ref<engine::Selectable> _button;
    engine::Ref<engine::Selectable> _icon;
    std::string _data;
    bool _pointerInputOnDisabled = false;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    std::function<void()> _clickCallback;
};

/// A custom button with an on/off state: off, it shows its "off" sprites and colours.
class CustomToggle : public CustomButton {
public:
    CustomButtonToggleEvent OnValueChanged;

    bool IsOn() const { return isOn; }
    /// Changes the look, without telling anyone.
    void SetIsOn(bool value);
    void SetToggleCallback(std::function<void(bool)> callback) { _toggleCallback = std::move(callback); }
    /// Sets the state and always tells the listeners, even when it did not change.
    void SelectAndNotify(bool value);
    /// Brings the look in line with the state.
    void OnToggleChanged();

    void OnCreated() override;
    void OnClickOverrideAction() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<CustomToggle>& b);

private:
    void Notify();
    engine::Routine FadeToggleGraphic(float alpha, float seconds);

    std::shared_ptr<engine::Sprite> _offButtonSprite;
    std::shared_ptr<engine::Sprite> _offIconSprite;
    base::Color _offIconColor = base::Color::White();
    base::Color _offButtonColor = base::Color::White();
    engine::Ref<engine::Graphic> _toggleGraphic;
    std::function<void(bool)> _toggleCallback;
    bool isOn = true;
    engine::RoutineHandle fade;
};

enum class IndicatorState : std::int32_t { Empty = 0, Active = 1, Charge = 2, Inactive = 3 };

/// A badge on a button: one icon per state and an optional counter.
class ButtonIndicator : public engine::Component {
public:
    IndicatorState State() const { return _state; }
    virtual void SetState(IndicatorState state);
    void SetCount(int value);
    void SetCount(const std::string& value);
    virtual void ShowCounter(bool value);

    void OnCreated() override { SetState(_state); }
    static void Describe(engine::TypeBuilder<ButtonIndicator>& b);

private:
    static void Show(const engine::Ref<engine::Image>& image, bool shown);

    engine::Ref<UniversalText> _counter;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _disabledStateIcon;
    engine::Ref<engine::Image> _chargeStateIcon;
    IndicatorState _state = IndicatorState::Active;
    bool _chargeWhenEmptyCounter = false;
};

/// A custom button whose badge follows whether it is enabled.
class CustomIndicatorButton : public CustomButton {
public:
    ButtonIndicator* Indicator() const { return _indicator.Get(); }

    void OnFirstFrame() override;
    void EnabledChanged(bool value) override;
    static void Describe(engine::TypeBuilder<CustomIndicatorButton>& b);

private:
    engine::Ref<ButtonIndicator> _indicator;
};

/// A labelled icon inside a button, found by its id.
class IconValue : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<UniversalText> iconValueLabel;

    const std::string& Id() const { return _id; }
    static void Describe(engine::TypeBuilder<IconValue>& b);

private:
    std::string _id;
};

/// A custom button with labelled icon values, such as a price next to each currency icon.
class ExtendedCustomButton : public CustomButton {
public:
    void SetLabelValue(const std::string& id, const std::string& text);
    /// Only the label that is set; children are not searched.
    void SetLabel(const std::string& label) override;
    static void Describe(engine::TypeBuilder<ExtendedCustomButton>& b);

private:
    std::vector<engine::Ref<IconValue>> _iconValues;
};

}  // namespace Vexmoor::UI::CustomButton

template <>
struct engine::EnumTraits<Vexmoor::UI::CustomButton::IndicatorState> {
    static std::span<const engine::EnumEntry<Vexmoor::UI::CustomButton::IndicatorState>> Entries();
};

namespace Vexmoor::UI::CustomButton {
/// Wired events read and write as the action lists they hold.
template <typename E>
struct WiredEventCodec {
    static void Read(E& f, const base::Json& v, engine::ReadContext& c) {
        engine::FieldCodec<engine::ActionList>::Read(f.actions, v, c);
    }
    static base::Json Write(const E& f) { return engine::FieldCodec<engine::ActionList>::Write(f.actions); }
    static void Copy(E& f, const E& source, engine::CopyContext& c) {
        engine::FieldCodec<engine::ActionList>::Copy(f.actions, source.actions, c);
    }
};
}  // namespace Vexmoor::UI::CustomButton

template <>
struct engine::FieldCodec<Vexmoor::UI::CustomButton::CustomButtonClickEvent>
    : Vexmoor::UI::CustomButton::WiredEventCodec<Vexmoor::UI::CustomButton::CustomButtonClickEvent> {};
template <>
struct engine::FieldCodec<Vexmoor::UI::CustomButton::CustomButtonToggleEvent>
    : Vexmoor::UI::CustomButton::WiredEventCodec<Vexmoor::UI::CustomButton::CustomButtonToggleEvent> {};
