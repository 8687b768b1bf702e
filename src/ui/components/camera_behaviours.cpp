/*
 * Derives camera settings from a box, a look target or a design size. BoundsHelper fills its box
 * in OnCreated and FitCameraToBounds reads it at its first frame, so the box must be set up by
 * then. PerspectiveCameraSetup places its object again in each late frame, while ScreenAdjust
 * works once, at the first frame.
 */
#include "ui/components/camera_behaviours.h"

#include <cmath>

#include "engine/core/application.h"
#include "framework/utils/engine_extensions.h"
#include "ui/components/scene_space.h"

namespace Vexmoor::Components {

void BoundsHelper::Describe(engine::TypeBuilder<BoundsHelper>& b) {
    b.Field("_autoBounds", &BoundsHelper::_autoBounds);
    b.Field("_centerShift", &BoundsHelper::_centerShift);
    b.Field("_size", &BoundsHelper::_size);
    b.Action<&BoundsHelper::Setup>("Setup");
}

float BoundsHelper::Width() const { return std::abs(aabb.size.x); }
float BoundsHelper::Height() const { return std::abs(aabb.size.y); }

void BoundsHelper::OnCreated() {
    rememberedSize.reset();
    rememberedCenter.reset();
    Setup();
}

// Measured boxes take x and z of the centre from the object and only y from the measurement.
// Without _autoBounds the size already in aabb is kept, and only the centre follows the object.
void BoundsHelper::Setup() {
    const base::Vec3 position = WorldPosition(GetTransform());
    if (_autoBounds) {
        aabb = EngineExtensions::GetCalculatedBounds(GetObject());
        aabb.center = {position.x, aabb.center.y, position.z};
    } else {
        aabb.center = position;
    }
    if (_size != base::Vec3{}) {
        // The base size is remembered so that repeated calls do not pile up the extra: a base of 2
        // with _size 1 gives 3 every time, not 3 and then 4. It is kept until OnCreated or Reset
        // clears it. The centre below works the same way.
        if (!rememberedSize) rememberedSize = aabb.size;
        aabb.size = *rememberedSize + _size;
    }
    if (_centerShift != base::Vec3{}) {
        if (!rememberedCenter) rememberedCenter = aabb.center;
        aabb.center = *rememberedCenter + _centerShift;
    }
}

void BoundsHelper::Reset() {
    _centerShift = {};
    _size = {};
    rememberedSize.reset();
    rememberedCenter.reset();
    _autoBounds = true;
}

void FitCameraToBounds::Describe(engine::TypeBuilder<FitCameraToBounds>& b) {
    b.Field("Bounds", &FitCameraToBounds::Bounds);
    b.Field("_distance", &FitCameraToBounds::_distance);
    b.Field("_defaultFov", &FitCameraToBounds::_defaultFov);
    b.Field("_aspect", &FitCameraToBounds::_aspect);
    b.Action<&FitCameraToBounds::FitToBounds>("FitToBounds");
}

void FitCameraToBounds::OnCreated() { camera = GetComponent<engine::Camera>(); }
void FitCameraToBounds::OnFirstFrame() { FitToBounds(); }

void FitCameraToBounds::FitToBounds() {
    const BoundsHelper* box = Bounds.Get();
    engine::Camera* cam = camera.Get();
    if (box == nullptr || cam == nullptr) return;
    // Measured once and then stored, so later calls reuse the distance even if the camera has
    // moved; Reset sets it back to 0 to have it measured again.
    if (_distance <= 0) _distance = Distance(WorldPosition(cam->GetTransform()), box->aabb.center);
    // A positive aspect takes the field of view from _defaultFov and the aspect alone, and the
    // box's size plays no part.
    if (_aspect > 0) {
        CameraExtensions::CalcFOV(*cam, _defaultFov, _aspect);
        return;
    }
    cam->fieldOfView = _defaultFov;
    CameraExtensions::FitPerspective(*cam, _distance, box->aabb);
}

void PerspectiveCameraSetup::Describe(engine::TypeBuilder<PerspectiveCameraSetup>& b) {
    b.Field("_lookTarget", &PerspectiveCameraSetup::_lookTarget);
    b.Field("_lockLookAt", &PerspectiveCameraSetup::_lockLookAt);
    b.Field("_shiftPos", &PerspectiveCameraSetup::_shiftPos);
    b.Field("_upAxis", &PerspectiveCameraSetup::_upAxis);
    b.Field("_xAngle", &PerspectiveCameraSetup::_xAngle);
}

void PerspectiveCameraSetup::OnLateFrame() {
    const engine::Transform* target = _lookTarget.Get();
    if (target == nullptr) return;
    engine::Transform& self = GetTransform();
    SetWorldPosition(self, _shiftPos);
    // Locked, the camera reuses the tilt that the last unlocked frame stored in _xAngle, or the
    // authored one, with no yaw or roll.
    if (_lockLookAt) {
        self.SetLocalEulerAngles({_xAngle, 0, 0});
        return;
    }
    const base::Vec3 euler = LookRotationEuler(WorldPosition(*target) - _shiftPos, _upAxis);
    self.SetLocalEulerAngles(euler);
    _xAngle = euler.x;
}

void ScreenAdjust::Describe(engine::TypeBuilder<ScreenAdjust>& b) {
    b.Field("TargetWidth", &ScreenAdjust::TargetWidth);
    b.Field("TargetHeight", &ScreenAdjust::TargetHeight);
    b.Field("PixelsPerUnit", &ScreenAdjust::PixelsPerUnit);
}

void ScreenAdjust::OnCreated() { camera = GetComponent<engine::Camera>(); }

void ScreenAdjust::OnFirstFrame() {
    engine::Camera* cam = camera.Get();
    if (cam == nullptr || !cam->orthographic) return;
    const engine::Application& app = engine::Application::Current();
    if (app.ScreenHeight() <= 0 || TargetHeight <= 0) return;
    const float target = TargetWidth / TargetHeight;
    const float screen = static_cast<float>(app.ScreenWidth()) / static_cast<float>(app.ScreenHeight());
    // A screen narrower than the design keeps its width: fewer pixels a unit.
    if (target > screen) PixelsPerUnit /= target / screen;
    // Half the visible height in units. 1920 by 1080 at 100 pixels a unit gives 5.4. On a 4:3
    // screen the pixels drop to 75 and the size becomes 7.2, which still shows 19.2 units across.
    cam->orthographicSize = TargetHeight / PixelsPerUnit * 0.5F;
}

}  // namespace Vexmoor::Components
