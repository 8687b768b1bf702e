/*
 * Switches a target component's response to touches off in Activate and on again in Deactivate. A
 * target left empty is looked up on the blocker's own object in OnCreated, and a missing one turns
 * both calls into no-ops. Calls are not counted and the earlier state is not remembered: two
 * Activate calls are undone by one Deactivate, which also enables a target that was disabled
 * beforehand.
 */
#include "ui/tutorial/tutorial_blockers.h"

namespace Vexmoor::Tutorial {
namespace {

/// Takes the target from the blocker's own object when the scene left the field empty.
template <typename T>
void FillFromOwnObject(engine::Ref<T>& field, const engine::Component& blocker) {
    // A target wired in the scene wins over one on the blocker's own object.
    if (field.Get() == nullptr) field = blocker.GetComponent<T>();
}

// Fits targets that are blocked by disabling the whole component; the canvas group and the graphic
// use narrower switches of their own.
template <typename T>
void SwitchTarget(const engine::Ref<T>& target, bool enabled) {
    if (T* component = target.Get()) component->SetEnabled(enabled);
}

}  // namespace

// The field has the general Selectable type, so the target need not be a button.
void TutorialButtonBlocker::OnCreated() { FillFromOwnObject(_button, *this); }
void TutorialButtonBlocker::Activate() { SwitchTarget(_button, false); }
void TutorialButtonBlocker::Deactivate() { SwitchTarget(_button, true); }
void TutorialButtonBlocker::Describe(engine::TypeBuilder<TutorialButtonBlocker>& b) {
    b.Base<BaseTutorialBlocker>();
    b.Field("_button", &TutorialButtonBlocker::_button);
}

}  // namespace Vexmoor::Tutorial

namespace Vexmoor::Tutorial::Components {

void TutorialCanvasGroupBlocker::OnCreated() { FillFromOwnObject(_group, *this); }
void TutorialCanvasGroupBlocker::Activate() {
    // Leaves the interactable flag alone, while Deactivate sets both.
    if (auto* group = _group.Get()) group->SetBlocksRaycasts(false);
}
void TutorialCanvasGroupBlocker::Deactivate() {
    if (auto* group = _group.Get()) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}
void TutorialCanvasGroupBlocker::Describe(engine::TypeBuilder<TutorialCanvasGroupBlocker>& b) {
    b.Base<BaseTutorialBlocker>();
    b.Field("_group", &TutorialCanvasGroupBlocker::_group);
}

// The lookup follows the field's type, so only a box collider is found, not one of another shape.
void TutorialColliderBlocker::OnCreated() { FillFromOwnObject(_collider, *this); }
void TutorialColliderBlocker::Activate() { SwitchTarget(_collider, false); }
void TutorialColliderBlocker::Deactivate() { SwitchTarget(_collider, true); }
void TutorialColliderBlocker::Describe(engine::TypeBuilder<TutorialColliderBlocker>& b) {
    b.Base<BaseTutorialBlocker>();
    b.Field("_collider", &TutorialColliderBlocker::_collider);
}

// Has no target to look up, only the two action lists for the scene to fill.
void TutorialCustomBlocker::Describe(engine::TypeBuilder<TutorialCustomBlocker>& b) {
    b.Base<BaseTutorialBlocker>();
    b.Field("OnLockObject", &TutorialCustomBlocker::OnLockObject);
    b.Field("OnUnlockObject", &TutorialCustomBlocker::OnUnlockObject);
}

void TutorialGraphicBlocker::OnCreated() { FillFromOwnObject(_graphic, *this); }
void TutorialGraphicBlocker::Activate() {
    // The graphic component itself stays enabled; just its raycast flag changes.
    if (auto* graphic = _graphic.Get()) graphic->SetRaycastTarget(false);
}
void TutorialGraphicBlocker::Deactivate() {
    if (auto* graphic = _graphic.Get()) graphic->SetRaycastTarget(true);
}
void TutorialGraphicBlocker::Describe(engine::TypeBuilder<TutorialGraphicBlocker>& b) {
    b.Base<BaseTutorialBlocker>();
    b.Field("_graphic", &TutorialGraphicBlocker::_graphic);
}

// A raycaster on another object, such as a camera, has to be wired in the scene. Blockers that
// share one raycaster also share its state, so the last call decides for all of them.
void TutorialPhysicsRaycasterBlocker::OnCreated() { FillFromOwnObject(_raycaster, *this); }
void TutorialPhysicsRaycasterBlocker::Activate() { SwitchTarget(_raycaster, false); }
void TutorialPhysicsRaycasterBlocker::Deactivate() { SwitchTarget(_raycaster, true); }
void TutorialPhysicsRaycasterBlocker::Describe(engine::TypeBuilder<TutorialPhysicsRaycasterBlocker>& b) {
    b.Base<BaseTutorialBlocker>();
    b.Field("_raycaster", &TutorialPhysicsRaycasterBlocker::_raycaster);
}

}  // namespace Vexmoor::Tutorial::Components
