/*
 * Keeps the holes and the arrow of a tutorial overlay on top of scene objects. Activate stores the
 * step and switches on the work done each frame; from then on OnFrame goes through the markers
 * given to AddTargetToSnap, picks a hole for each, and SnapPosition projects the marker from the
 * world to the screen and into the canvas. Holes stay hidden from the first frame until a marker
 * is snapped to them.
 */
#include "ui/tutorial/tutorial_mask.h"

#include "engine/core/transform.h"
#include "ui/tutorial/tutorial_camera.h"
#include "ui/tutorial/tutorial_mediator.h"

namespace Vexmoor::Tutorial::Data {

void TutorialMaskData::Describe(engine::TypeBuilder<TutorialMaskData>& b) {
    b.Field("maskId", &TutorialMaskData::maskId);
}

}  // namespace Vexmoor::Tutorial::Data

namespace Vexmoor::Tutorial::Components {
namespace {

base::Vec2 AnchoredPositionOf(const engine::Object& object) {
    if (const engine::RectTransform* rect = object.Rect()) return rect->AnchoredPosition();
    const base::Vec3 local = object.GetTransform().LocalPosition();
    return {local.x, local.y};
}

// Counterpart of AnchoredPositionOf: a plain transform keeps its own z, as only x and y are given.
void PlaceAt(engine::Object& object, base::Vec2 position) {
    if (engine::RectTransform* rect = object.Rect()) {
        rect->SetAnchoredPosition(position);
        return;
    }
    const base::Vec3 local = object.GetTransform().LocalPosition();
    object.GetTransform().SetLocalPosition({position.x, position.y, local.z});
}

}  // namespace

void TutorialMask::OnCreated() {
    if (engine::Object* arrow = _arrow.Get()) {
        arrow->SetActive(false);
        // The arrow's authored position serves later as its offset from the hole. With (0, 80)
        // cached and a hole at (120, -40), SnapPosition puts the arrow at (120, 40).
        _cacheArrowPos = AnchoredPositionOf(*arrow);
    }
    _tutorialMediator = FindMediator();
    _triggersToSnap.reserve(5);
}

void TutorialMask::OnFirstFrame() {
    _canvas = GetComponent<engine::Canvas>();
    _canvasRectransform = RectT();
    for (const auto& hole : _customTargets) {
        if (engine::RectTransform* rect = hole.Get()) rect->GetObject().SetActive(false);
    }
}

void TutorialMask::Activate(const Data::TutorialStepData& step) {
    _stepData = step;
    if (engine::Graphic* background = _background.Get()) {
        base::Color color = background->Color();
        // Only the opacity is replaced; the background keeps its authored colour.
        color.a = step.MaskAlpha();
        background->SetColor(color);
    }
    _isActivated = true;
}

void TutorialMask::AddTargetToSnap(engine::Transform* marker) {
    if (marker != nullptr) _triggersToSnap.emplace_back(marker);
}

void TutorialMask::OnFrame() {
    // Without holes there is nothing to snap, and the background's raycast setting is left as
    // authored.
    if (!_isActivated || _customTargets.empty()) return;
    if (engine::Graphic* background = _background.Get()) background->SetRaycastTarget(false);
    SnapToTriggersGroup();
}

void TutorialMask::SnapToTriggersGroup() {
    for (const auto& entry : _triggersToSnap) {
        const engine::Transform* marker = entry.Get();
        // A marker destroyed since it was added reads as null and is passed over.
        if (marker == nullptr) continue;
        // With holes A and B, a marker named B goes to B and one named C falls back to A. When
        // several markers share a hole, the last in the list decides where it ends up.
        engine::RectTransform* hole = GetCustomSnapTarget(marker->GetObject().Name());
        if (hole == nullptr && !_customTargets.empty()) hole = _customTargets.front().Get();
        if (hole != nullptr) SnapPosition(*hole, *marker);
    }
}

engine::RectTransform* TutorialMask::GetCustomSnapTarget(const std::string& name) const {
    for (const auto& hole : _customTargets) {
        engine::RectTransform* rect = hole.Get();
        if (rect != nullptr && rect->GetObject().Name() == name) return rect;
    }
    return nullptr;
}

const engine::Camera* TutorialMask::ProjectionCamera() {
    const TutorialCamera* registered = _tutorialMediator ? _tutorialMediator->WorldCamera() : nullptr;
    // A registered tutorial camera takes precedence on each call. The main camera is looked up
    // only when no camera is held, so a destroyed one is replaced.
    if (registered != nullptr) _worldCamera = registered->camera.Get();
    if (_worldCamera.Get() == nullptr) _worldCamera = engine::Camera::Main();
    return _worldCamera.Get();
}

void TutorialMask::SnapPosition(engine::RectTransform& hole, const engine::Transform& marker) {
    const engine::Camera* camera = ProjectionCamera();
    const base::Vec2 screen = engine::ui_space::WorldToScreenPoint(camera, marker.Position());
    const engine::Canvas* canvas = _canvas.Get();
    // The canvas camera is passed on only in ScreenSpaceCamera mode; in other modes the conversion
    // gets null.
    const engine::Camera* canvasCamera =
        canvas != nullptr && canvas->GetRenderMode() == engine::RenderMode::ScreenSpaceCamera ? canvas->WorldCamera()
                                                                                              : nullptr;
    if (const engine::RectTransform* canvasRect = _canvasRectransform.Get()) {
        // If the point can't be converted, the hole keeps its last position and is still shown
        // below.
        if (const auto local = engine::ui_space::ScreenPointToLocalPoint(*canvasRect, screen, canvasCamera)) {
            hole.SetAnchoredPosition(*local);
        }
    }
    if (engine::Object* arrow = _arrow.Get()) {
        // Done after the hole has moved, so the arrow uses the new position. There is one arrow
        // for all holes, and it ends at the last one snapped.
        PlaceAt(*arrow, hole.AnchoredPosition() + _cacheArrowPos);
        if (_stepData) arrow->SetActive(_stepData->ShowArrow());
    }
    hole.GetObject().SetActive(true);
}

void TutorialMask::OnDestroyed() { _triggersToSnap.clear(); }

void TutorialMask::Describe(engine::TypeBuilder<TutorialMask>& b) {
    b.Field("_arrow", &TutorialMask::_arrow);
    b.Field("_background", &TutorialMask::_background);
    b.Field("_customTargets", &TutorialMask::_customTargets);
    b.Field("maskData", &TutorialMask::maskData);
}

}  // namespace Vexmoor::Tutorial::Components
