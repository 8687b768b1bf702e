#pragma once

#include <optional>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/immediate_gui.h"

namespace Vexmoor::Components {

/// A free-flying camera for looking around a scene while developing: the wheel zooms, the middle
/// button pans, the right button looks around, WASD moves (faster with Left Shift), Left Alt with
/// the left button orbits a point, and F picks the object under the mouse as that point.
class LikeEditorCamera : public engine::Component, public engine::IImmediateGui {
public:
    float ZoomFactor = 10;
    float MaxYOrbitLimit = 45;  // degrees
    float OrbitXSpeed = 50;
    float OrbitYSpeed = 100;
    float LookAroundSpeed = 5;
    float MoveSpeed = 5;
    float PanSpeed = 10;
    float _distanceOrbit = 10;
    bool ShowGUIHelp = false;
    engine::Ref<engine::Transform> OrbitTarget;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnLateFrame() override;
    void OnGui() override;
    static void Describe(engine::TypeBuilder<LikeEditorCamera>& b);

    bool IsOrbiting() const { return orbiting; }

private:
    void PickOrbitTarget();
    engine::Routine TintRoutine(base::Color earlier);
    void Translate(base::Vec3 local);
    void Pan(bool movingWithKeys);
    void MoveOrZoom(bool movingWithKeys);
    void LookAround();
    void Orbit();

    engine::GuiStyle labelStyle;
    engine::Ref<engine::Camera> camera;
    float orbitYaw = 0, orbitPitch = 0;
    float lookX = 0, lookY = 0;
    base::Vec2 panFrom;
    bool orbiting = false;
    bool tinting = false;
    // F is read once a frame and taken by the next physics step, which some frames have none of.
    bool pickAsked = false;
};

}  // namespace Vexmoor::Components
