#pragma once

#include <functional>

#include "base/math.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/kit/ui_component_base.h"

namespace Vexmoor::Words {

/// An on/off switch whose knob slides across a track: a tap anywhere on it or a drag across the
/// middle flips it, and a knob that follows the pointer decides on release. The knob's colour and
/// the on and off texts follow its position.
class ToggleSlider : public UIComponentBase,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
    bool defaultIsOn = true;
    engine::Ref<engine::RectTransform> handle;           // anchored x 0 at the track's centre
    engine::Ref<engine::RectTransform> handleSlideArea;  // the knob ranges over ±half its width
    float handleAnimSpeed = 0;                           // seconds of a slide; 0 or less jumps
    bool handleFollowsMouse = false;
    engine::Ref<engine::Graphic> handleColorGraphic;
    base::Color handleOnColor = base::Color::White();
    base::Color handleOffColor = base::Color::White();
    engine::Ref<engine::TextGraphic> onText;
    engine::Ref<engine::TextGraphic> offText;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { isOn = value; }
    std::function<void(bool)>& OnValueChanged() { return onValueChanged; }
    bool IsHandleAnimating() const { return isHandleAnimating; }

    void SetToggle(bool on, bool animate, bool notify);
    void Toggle() { SetToggle(!isOn, true, true); }
    /// Colours and texts for a knob position from 0 (off) to 1 (on).
    void SetUI(float t);
    /// The pointer's logic, for a point in screen pixels.
    void UpdateHandlePosition(base::Vec2 screenPoint, bool released);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    static void Describe(engine::TypeBuilder<ToggleSlider>& b);

private:
    float TrackWidth() const;

    engine::Ref<engine::Camera> canvasCamera;
    bool isHandleMoving = false;
    bool isHandleAnimating = false;
    bool isOn = false;
    bool onAtPress = false;  // the state when the pointer went down
    std::function<void(bool)> onValueChanged;
};

/// Marks a switch's knob; drags that start on the knob end here and do nothing.
class ToggleSliderHandle : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override {}
    static void Describe(engine::TypeBuilder<ToggleSliderHandle>&) {}
};

}  // namespace Vexmoor::Words
