#include "ui/tutorial/tutorial_camera.h"

#include "ui/tutorial/tutorial_mediator.h"

namespace Vexmoor::Tutorial::Components {

void TutorialCamera::OnCreated() {
    if (camera.Get() == nullptr) camera = GetComponent<engine::Camera>();
}

void TutorialCamera::OnFirstFrame() {
    if (ITutorialMediator* mediator = FindMediator()) mediator->SetWorldCamera(this);
}

void TutorialCamera::OnDestroyed() {
    // Cleared even when another camera registered meanwhile: masks then fall back to their own.
    if (ITutorialMediator* mediator = FindMediator()) mediator->SetWorldCamera(nullptr);
}

void TutorialCamera::Describe(engine::TypeBuilder<TutorialCamera>& b) { b.Field("camera", &TutorialCamera::camera); }

}  // namespace Vexmoor::Tutorial::Components
