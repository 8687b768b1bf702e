#pragma once

#include <cstdint>
#include <vector>

#include "base/event.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

/// The colours a control's graphic is tinted with in each state, and how long a change fades.
struct StateColors {
    base::Color normalColor{1, 1, 1, 1};
    base::Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    base::Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    // On a touch screen the last control tapped stays selected: it must look as it did before.
    base::Color selectedColor{1, 1, 1, 1};
    base::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // real seconds
    static void Describe(TypeBuilder<StateColors>& b);
};

/// A control the player can use: it follows the pointer (normal, highlighted, pressed, selected,
/// disabled) and tints its target graphic to match, fading over a short time. It can be used
/// only while it and every canvas group above it are interactable.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition : std::uint8_t { None, ColorTint };
    enum class State : std::uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// Interactable, and allowed by the canvas groups above.
    bool IsInteractable() const;
    /// None holds the target graphic's tint where it is, whatever the state becomes.
    void SetTransition(Transition value) { transition = value; }
    const StateColors& Colors() const { return colors; }
    void SetColors(const StateColors& value);
    State CurrentState() const;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;
    static void Describe(TypeBuilder<Selectable>& b);

protected:
    void UpdateState(bool instant);
    bool pressed = false;
    bool hovered = false;

private:
    Routine Fade(base::Color from, base::Color to, float duration);
    base::Color ColorFor(State state) const;

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    StateColors colors;
    Ref<Graphic> targetGraphic;
    State shown = State::Normal;
    bool shownOnce = false;
    RoutineHandle fade;
};

/// A selectable that does something when clicked: the scene's wired actions and code listeners.
class Button : public Selectable, public IPointerClickHandler {
public:
    ActionList& OnClick() { return onClick; }
    void AddListener(const base::Lifetime& owner, std::function<void()> callback) {
        onClick.AddListener(owner, std::move(callback));
    }
    /// What a click does, without the pointer: used by scene-wired actions and tools.
    void Press();

    void OnPointerClick(PointerEventData& event) override;
    static void Describe(TypeBuilder<Button>& b);

private:
    ActionList onClick;
};

class ToggleGroup;

/// An on/off control; in a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value, bool notify = true);
    ToggleGroup* Group() const { return group.Get(); }
    /// Raised with the new state; the scene's wired actions run too.
    base::Event<bool> ValueChanged;
    ActionList& OnValueChanged() { return onValueChanged; }

    void OnPointerClick(PointerEventData& event) override;
    void OnEnabled() override;
    void OnDisabled() override;
    static void Describe(TypeBuilder<Toggle>& b);

private:
    void ShowState();
    bool isOn = false;
    Ref<ToggleGroup> group;
    Ref<Graphic> graphic;  // shown while on
    ActionList onValueChanged;
};

/// Keeps at most one of its toggles on; with switching off allowed, none may be.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);
    static void Describe(TypeBuilder<ToggleGroup>& b);

private:
    std::vector<Ref<Toggle>> toggles;
};

/// A value between a minimum and a maximum, set by pressing or dragging along its track; the fill
/// rectangle grows from the start and the handle sits at the value.
class Slider : public Selectable, public IDragHandler, public IDragCandidateHandler {
public:
    enum class Direction : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return value; }
    void SetValue(float value, bool notify = true);
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    base::Event<float> ValueChanged;
    ActionList& OnValueChanged() { return onValueChanged; }

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnDragCandidate(PointerEventData& event) override;
    void OnEnabled() override;
    static void Describe(TypeBuilder<Slider>& b);

private:
    float Clamped(float v) const;
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& event);

    float minValue = 0, maxValue = 1, value = 0;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    ActionList onValueChanged;
};

template <>
struct EnumTraits<Selectable::Transition> {
    static std::span<const EnumEntry<Selectable::Transition>> Entries();
};
template <>
struct EnumTraits<Slider::Direction> {
    static std::span<const EnumEntry<Slider::Direction>> Entries();
};

}  // namespace engine
