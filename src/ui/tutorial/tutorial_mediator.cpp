/*
 * Holds the published step, the current mask and the world camera, and passes signals between the
 * tutorial service and the scene through events.
 */
#include "ui/tutorial/tutorial_mediator.h"

#include "framework/services/service_locator.h"
#include "ui/tutorial/tutorial_camera.h"
#include "ui/tutorial/tutorial_mask.h"

namespace Vexmoor::Tutorial {

// Stored before the event is raised, so that a listener reading CurrentSnapData gets the new step.
// Clearing the step is silent, and binders are not told.
void TutorialMediator::SetCurrentSnapData(std::optional<TutorialCurrentSnapData> value) {
    _selectedSnapData = std::move(value);
    if (_selectedSnapData && OnStepChanged.HasListeners()) OnStepChanged.Raise();
}

Components::TutorialMask* TutorialMediator::CurrentMask() const { return _currentMask.Get(); }

void TutorialMediator::SetCurrentMask(Components::TutorialMask* mask) {
    // Assigned first, because listeners of OnMaskCreated may ask for CurrentMask at once.
    _currentMask = mask;
    if (mask != nullptr && OnMaskCreated.HasListeners()) OnMaskCreated.Raise();
}

void TutorialMediator::Trigger() {
    if (OnTrigger.HasListeners()) OnTrigger.Raise();
}

void TutorialMediator::TriggerActivated() {
    if (OnBinderActivated.HasListeners()) OnBinderActivated.Raise();
}

Components::TutorialCamera* TutorialMediator::WorldCamera() const { return _worldCamera.Get(); }

void TutorialMediator::SetWorldCamera(Components::TutorialCamera* camera) { _worldCamera = camera; }

void TutorialMediator::Describe(engine::TypeBuilder<TutorialMediator>& b) { b.Info(); }

ITutorialMediator* FindMediator() {
    engine::Component* found = ServiceLocator::Get(engine::TypeOf<ITutorialMediator>(), true);
    // ITutorialMediator is not a base of Component, so the cast is checked at run time; a null
    // component gives null.
    return dynamic_cast<ITutorialMediator*>(found);
}

}  // namespace Vexmoor::Tutorial
