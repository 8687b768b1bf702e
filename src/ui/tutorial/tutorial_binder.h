#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "ui/tutorial/tutorial_blockers.h"
#include "ui/tutorial/tutorial_mediator.h"

namespace Vexmoor::Tutorial {

class ITutorialManager;

/// One entry of a binder: at which step of which tutorial its object is the target, and how it
/// behaves there.
struct TutorialSnapData {
    std::string _tutorialId;
    std::string _stepId;
    /// The mask whose hole snaps to the binder's marker at this step.
    std::string _maskId;
    /// The binder activates the step but cannot finish it.
    bool _disableTriggering = false;
    /// Every step of this tutorial blocks the object unless the binder is that step's target.
    bool _blockByTutorialId = false;
    std::string customTriggerData;
    /// When set, the entry counts only while the binder's object bears exactly this name.
    std::string checkByObjectName;
    /// A click on the binder's object finishes the step.
    bool pointerClickTrigger = false;

    const std::string& TutorialId() const { return _tutorialId; }
    const std::string& StepId() const { return _stepId; }
    const std::string& MaskId() const { return _maskId; }
    bool DisableTriggering() const { return _disableTriggering; }
    bool BlockByTutorialId() const { return _blockByTutorialId; }

    static void Describe(engine::TypeBuilder<TutorialSnapData>& b);
};

/// The binder's view of the published step: the matching entry, or nothing.
struct TutorialSnapDataVO {
    std::string TutorId;
    std::string StepId;
    std::string MaskId;
    std::string CustomTriggerData;
    bool PointerClickTrigger = false;
    bool DisableTriggering = false;
    bool IsActive = false;

    TutorialSnapDataVO() = default;
    explicit TutorialSnapDataVO(const TutorialSnapData& entry);

    static void Describe(engine::TypeBuilder<TutorialSnapDataVO>& b);
};

/// A scene-wired event whose handlers receive the binder's TutorialSnapDataVO: an action that
/// takes one is handed the entry that triggered, unless its wiring names an argument of its own.
using TutoriaTriggerEvent = engine::ActionList;

/// Joins a scene object to tutorial steps: it unblocks its object at the steps that name it, keeps
/// it blocked through the tutorials that ask, finishes a step on a click when allowed, and hands
/// its marker to the step's mask.
class TutorialBinder : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<BaseTutorialBlocker> _blocker;
    /// What a mask hole snaps to; the binder's own transform when not set.
    engine::Ref<engine::Transform> _maskMarker;
    /// Blocked at every published step until all tutorials are complete; never a target.
    bool _blockAlways = false;
    std::vector<TutorialSnapData> _snapList;
    /// Scene-wired handlers of a trigger, run as the binder finishes its step.
    TutoriaTriggerEvent OnTriggered;
    /// The same for code, with the entry that triggered.
    base::Event<const TutorialSnapDataVO&> Triggered;

    /// Finishes the step when the binder is armed for it and may trigger.
    void OnTriggerNow();
    void StepChangedHandler();
    void OnMaskCreatedHandler();
    void OnAllTutorialsCompleteHandler();
    void ActivateBlocker();
    void DeactivateBlocker();
    void DeactivateStep();

    const TutorialSnapDataVO& CurrentSnapData() const { return _currentSnapData; }
    /// Matched the published step and has not triggered it yet.
    bool IsArmed() const { return _triggerActivated; }

    void OnPointerClick(engine::PointerEventData& event) override;
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    static void Describe(engine::TypeBuilder<TutorialBinder>& b);

private:
    void DestroyLater(engine::Component* component);
    void StopListening();

    TutorialSnapDataVO _currentSnapData;
    engine::Ref<ITutorialMediator> _tutorialMediator;
    engine::Ref<ITutorialManager> _tutorialManager;
    bool _pointerClickActive = false;
    bool _triggerActivated = false;
    bool listening = false;
    base::Event<>::Key maskCreatedKey = 0, stepChangedKey = 0, allCompleteKey = 0;
};

}  // namespace Vexmoor::Tutorial
