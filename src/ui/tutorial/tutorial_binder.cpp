/*
 * Keeps one scene object in line with the tutorial step that the mediator publishes: blocked,
 * armed as the step's target, or left as it is. OnFirstFrame subscribes to the mediator and the
 * manager, then runs StepChangedHandler once by hand; later step changes arrive through the same
 * method. It fills _currentSnapData and _triggerActivated, which the mask handler and OnTriggerNow
 * read to decide whether they may act. A trigger goes to the scene's handlers, then to code
 * subscribers, then to the mediator. Once all tutorials are complete the binder unblocks its
 * object and removes itself.
 */
#include "ui/tutorial/tutorial_binder.h"

#include "framework/services/service_locator.h"
#include "ui/tutorial/tutorial_manager.h"
#include "ui/tutorial/tutorial_mask.h"

namespace Vexmoor::Tutorial {

void TutorialSnapData::Describe(engine::TypeBuilder<TutorialSnapData>& b) {
    b.Field("_tutorialId", &TutorialSnapData::_tutorialId);
    b.Field("_stepId", &TutorialSnapData::_stepId);
    b.Field("_maskId", &TutorialSnapData::_maskId);
    b.Field("_disableTriggering", &TutorialSnapData::_disableTriggering);
    b.Field("_blockByTutorialId", &TutorialSnapData::_blockByTutorialId);
    b.Field("customTriggerData", &TutorialSnapData::customTriggerData);
    b.Field("checkByObjectName", &TutorialSnapData::checkByObjectName);
    b.Field("pointerClickTrigger", &TutorialSnapData::pointerClickTrigger);
}

// IsActive is what tells a real match from the default-constructed record. The name check and the
// tutorial-wide block flag are not carried over, because they matter only while StepChangedHandler
// walks the list.
TutorialSnapDataVO::TutorialSnapDataVO(const TutorialSnapData& entry)
    : TutorId(entry._tutorialId),
      StepId(entry._stepId),
      MaskId(entry._maskId),
      CustomTriggerData(entry.customTriggerData),
      PointerClickTrigger(entry.pointerClickTrigger),
      DisableTriggering(entry._disableTriggering),
      IsActive(true) {}

void TutorialSnapDataVO::Describe(engine::TypeBuilder<TutorialSnapDataVO>& b) {
    b.Field("TutorId", &TutorialSnapDataVO::TutorId);
    b.Field("StepId", &TutorialSnapDataVO::StepId);
    b.Field("MaskId", &TutorialSnapDataVO::MaskId);
    b.Field("CustomTriggerData", &TutorialSnapDataVO::CustomTriggerData);
    b.Field("PointerClickTrigger", &TutorialSnapDataVO::PointerClickTrigger);
    b.Field("DisableTriggering", &TutorialSnapDataVO::DisableTriggering);
    b.Field("IsActive", &TutorialSnapDataVO::IsActive);
}

// Runtime state such as the current record, the armed flags and the subscription keys is not
// described here.
void TutorialBinder::Describe(engine::TypeBuilder<TutorialBinder>& b) {
    b.Field("_blocker", &TutorialBinder::_blocker);
    b.Field("_maskMarker", &TutorialBinder::_maskMarker);
    b.Field("_blockAlways", &TutorialBinder::_blockAlways);
    b.Field("_snapList", &TutorialBinder::_snapList);
    b.Field("OnTriggered", &TutorialBinder::OnTriggered);
    b.Action<&TutorialBinder::OnTriggerNow>("OnTriggerNow");
}

void TutorialBinder::OnCreated() {
    if (_blocker.Get() == nullptr) _blocker = GetComponent<BaseTutorialBlocker>();
    _tutorialMediator = FindMediator();
}

// Repeats the lookups of OnCreated for whatever was still missing then.
void TutorialBinder::OnFirstFrame() {
    if (_blocker.Get() == nullptr) _blocker = GetComponent<BaseTutorialBlocker>();
    if (_maskMarker.Get() == nullptr) _maskMarker = &GetTransform();
    if (_tutorialMediator == nullptr) _tutorialMediator = FindMediator();
    _tutorialManager = ServiceLocator::Get<ITutorialManager>(true);
    // Without a mediator nothing is subscribed and listening stays false. The record stays
    // inactive too, so OnTriggerNow does nothing.
    if (_tutorialMediator == nullptr) return;
    if (_tutorialMediator->AllTutorialsComplete()) {
        // Leaves before subscribing, so the later StopListening has nothing to undo.
        DestroyLater(this);
        return;
    }
    maskCreatedKey = _tutorialMediator->OnMaskCreated.Subscribe(GetLifetime(), [this] { OnMaskCreatedHandler(); });
    stepChangedKey = _tutorialMediator->OnStepChanged.Subscribe(GetLifetime(), [this] { StepChangedHandler(); });
    if (_tutorialManager != nullptr) {
        _tutorialManager->OnAllTutorialsComplete.Unsubscribe(allCompleteKey);
        allCompleteKey =
            _tutorialManager->OnAllTutorialsComplete.Subscribe(GetLifetime(), [this] { OnAllTutorialsCompleteHandler(); });
    }
    listening = true;
    // A binder made in the middle of a tutorial takes up the published step at once.
    StepChangedHandler();
}

void TutorialBinder::OnDestroyed() {
    StopListening();
    // Left as it is: a blocker still blocking is not unblocked first.
    if (BaseTutorialBlocker* blocker = _blocker.Get()) {
        DestroyLater(blocker);
    }
}

void TutorialBinder::StopListening() {
    // The flag makes a second call harmless and covers a binder whose OnFirstFrame returned early,
    // which never subscribed.
    if (!listening) return;
    listening = false;
    // Mediator and manager are both looked up again, and whichever is null is skipped.
    if (ITutorialMediator* mediator = FindMediator()) {
        mediator->OnMaskCreated.Unsubscribe(maskCreatedKey);
        mediator->OnStepChanged.Unsubscribe(stepChangedKey);
    }
    if (auto* manager = ServiceLocator::Get<ITutorialManager>(true)) manager->OnAllTutorialsComplete.Unsubscribe(allCompleteKey);
}

void TutorialBinder::DestroyLater(engine::Component* component) {
    // Real time: a popup may have stopped the game's clock. The service outlives every scene
    // object, so it runs the wait; without it the component goes at once.
    const engine::Ref<engine::Component> doomed = component;
    // The cast gives null when there is no manager or when it is not a component. The component is
    // then destroyed at once, as it is when it would be its own host.
    auto* host = dynamic_cast<engine::Component*>(ServiceLocator::Get<ITutorialManager>(true));
    if (host == nullptr || host == component) {
        engine::Object::Destroy(component);
        return;
    }
    // The wait holds a Ref and asks it again at the end, because the component may already have
    // been destroyed during that second.
    host->InvokeRealtime(1.0, [doomed] {
        if (engine::Component* gone = doomed.Get()) engine::Object::Destroy(gone);
    });
}

void TutorialBinder::StepChangedHandler() {
    if (_tutorialMediator == nullptr) return;
    const auto& published = _tutorialMediator->CurrentSnapData();
    if (!published || _tutorialMediator->AllTutorialsComplete()) {
        // DeactivateStep returns without doing anything unless all tutorials are complete. A pause
        // with no published step therefore keeps the blocker and the current record as they were.
        DeactivateStep();
        return;
    }
    // Returns before the list is read, so such a binder gets no matching record from it.
    if (_blockAlways) {
        ActivateBlocker();
        return;
    }
    const TutorialSnapData* match = nullptr;
    // The loop has no early exit, so the last fitting entry wins and every entry of the tutorial
    // can ask for blocking. The object name limits only the match, not the blocking. With entries
    // (t1, s1, blocking) and (t1, s2), step s1 blocks and is then unblocked below as a match, s2
    // ends the same way, and s3 stays blocked.
    for (const TutorialSnapData& entry : _snapList) {
        const bool sameTutorial = entry._tutorialId == published->TutorId;
        if (sameTutorial && entry._blockByTutorialId) ActivateBlocker();
        const bool nameFits = entry.checkByObjectName.empty() || entry.checkByObjectName == GetObject().Name();
        if (nameFits && sameTutorial && entry._stepId == published->StepId) match = &entry;
    }
    // Without a match this resets the record to an inactive one, which stops OnTriggerNow and the
    // mask handler from acting on the previous step.
    _currentSnapData = match ? TutorialSnapDataVO(*match) : TutorialSnapDataVO();
    if (match == nullptr) return;
    // Has to come after the loop, so that being the target overrides a block set by one of the
    // entries.
    DeactivateBlocker();
    if (_currentSnapData.PointerClickTrigger) _pointerClickActive = true;
    _triggerActivated = true;
    // Called last, so that anything it runs already finds the record filled and the binder armed.
    _tutorialMediator->TriggerActivated();
}

void TutorialBinder::OnMaskCreatedHandler() {
    if (_tutorialMediator == nullptr) return;
    Components::TutorialMask* mask = _tutorialMediator->CurrentMask();
    // A mask may belong to another binder's step, so its id must equal the one in the active
    // record.
    if (mask == nullptr || !_currentSnapData.IsActive || _currentSnapData.MaskId != mask->maskData.maskId) return;
    mask->AddTargetToSnap(_maskMarker.Get());
}

void TutorialBinder::OnTriggerNow() {
    if (!_triggerActivated || !_currentSnapData.IsActive || _currentSnapData.DisableTriggering) return;
    // Disarmed before any handler runs, so a handler that calls back into this method cannot
    // finish the step twice. Only a new match arms it again.
    _triggerActivated = false;
    // Works on a copy, because a handler may lead to a step change that overwrites
    // _currentSnapData.
    const TutorialSnapDataVO record = _currentSnapData;
    OnTriggered.Run(engine::FieldCodec<TutorialSnapDataVO>::Write(record));
    Triggered.Raise(record);
    if (_tutorialMediator != nullptr) _tutorialMediator->Trigger();
}

// One click uses up the flag even when OnTriggerNow refuses, for instance because the entry
// disables triggering.
void TutorialBinder::OnPointerClick(engine::PointerEventData&) {
    if (!_pointerClickActive) return;
    OnTriggerNow();
    _pointerClickActive = false;
}

void TutorialBinder::OnAllTutorialsCompleteHandler() {
    if (_tutorialManager != nullptr) _tutorialManager->OnAllTutorialsComplete.Unsubscribe(allCompleteKey);
    DeactivateStep();
}

// Acts only at the very end of all tutorials, although its name suggests a single step. It
// unblocks before destroying the binder, since OnDestroyed removes the blocker without unblocking
// it.
void TutorialBinder::DeactivateStep() {
    if (_tutorialMediator == nullptr || !_tutorialMediator->AllTutorialsComplete()) return;
    _pointerClickActive = false;
    _blockAlways = false;
    DeactivateBlocker();
    engine::Object::Destroy(this);
}

void TutorialBinder::ActivateBlocker() {
    if (BaseTutorialBlocker* blocker = _blocker.Get()) blocker->Activate();
}

void TutorialBinder::DeactivateBlocker() {
    if (BaseTutorialBlocker* blocker = _blocker.Get()) blocker->Deactivate();
}

}  // namespace Vexmoor::Tutorial
