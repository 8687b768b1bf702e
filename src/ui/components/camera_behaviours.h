#pragma once

#include <optional>

#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace Vexmoor::Components {

/// A box around its object, measured from what the object holds or set by hand, that cameras
/// are fitted to.
class BoundsHelper : public engine::Component {
public:
    base::Bounds aabb;

    float Width() const;
    float Height() const;
    /// Measures the box again.
    void Setup();
    /// The authoring defaults: measured, with no shift and no extra size.
    void Reset();
    void OnCreated() override;
    static void Describe(engine::TypeBuilder<BoundsHelper>& b);

    bool _autoBounds = false;
    base::Vec3 _centerShift;
    base::Vec3 _size;

private:
    std::optional<base::Vec3> rememberedSize;
    std::optional<base::Vec3> rememberedCenter;
};

/// Sets its camera's field of view so that a box fills the view from where the camera stands.
class FitCameraToBounds : public engine::Component {
public:
    engine::Ref<BoundsHelper> Bounds;

    void OnCreated() override;
    void OnFirstFrame() override;
    void FitToBounds();
    void Reset() { _distance = 0; }
    static void Describe(engine::TypeBuilder<FitCameraToBounds>& b);

    float _distance = 0;
    float _defaultFov = 60;
    float _aspect = 0;

private:
    engine::Ref<engine::Camera> camera;
};

/// Places its camera at a fixed point and tilts it towards a target, or at a fixed angle.
class PerspectiveCameraSetup : public engine::Component {
public:
    void OnLateFrame() override;
    static void Describe(engine::TypeBuilder<PerspectiveCameraSetup>& b);

    engine::Ref<engine::Transform> _lookTarget;
    bool _lockLookAt = false;
    base::Vec3 _shiftPos;
    base::Vec3 _upAxis{0, 0, 1};
    float _xAngle = 0;  // degrees
};

/// Sizes an orthographic camera so that a design size fits the screen's shape.
class ScreenAdjust : public engine::Component {
public:
    float TargetWidth = 1920;
    float TargetHeight = 1080;
    float PixelsPerUnit = 100;

    void OnCreated() override;
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<ScreenAdjust>& b);

private:
    engine::Ref<engine::Camera> camera;
};

}  // namespace Vexmoor::Components
