#pragma once

#include <optional>
#include <string>

#include "base/event.h"
#include "engine/core/object.h"

namespace Vexmoor::Tutorial {

namespace Components {
class TutorialMask;
class TutorialCamera;
}  // namespace Components

/// The step the tutorial service has published.
struct TutorialCurrentSnapData {
    std::string TutorId;
    std::string StepId;
    std::string CustomTriggerData;
};

/// What the scene sees of the running tutorial: the published step, its mask, the world camera
/// and whether every tutorial is done; binders answer through it.
class ITutorialMediator {
public:
    virtual ~ITutorialMediator() = default;

    base::Event<> OnMaskCreated;
    base::Event<> OnStepChanged;

    virtual const std::optional<TutorialCurrentSnapData>& CurrentSnapData() const = 0;
    virtual Components::TutorialMask* CurrentMask() const = 0;
    /// The step is finished.
    virtual void Trigger() = 0;
    /// A binder took the published step as its own.
    virtual void TriggerActivated() = 0;
    virtual bool AllTutorialsComplete() const = 0;
    virtual Components::TutorialCamera* WorldCamera() const = 0;
    virtual void SetWorldCamera(Components::TutorialCamera* camera) = 0;
};

/// The one meeting point of the tutorial service and the scene. It lives on the service's object
/// and keeps nothing beyond the run.
class TutorialMediator : public engine::Component, public ITutorialMediator {
public:
    base::Event<> OnTrigger;
    base::Event<> OnBinderActivated;

    const std::optional<TutorialCurrentSnapData>& CurrentSnapData() const override { return _selectedSnapData; }
    /// A step raises OnStepChanged; none raises nothing.
    void SetCurrentSnapData(std::optional<TutorialCurrentSnapData> value);
    Components::TutorialMask* CurrentMask() const override;
    /// A mask raises OnMaskCreated; none raises nothing.
    void SetCurrentMask(Components::TutorialMask* mask);
    void Trigger() override;
    void TriggerActivated() override;
    bool AllTutorialsComplete() const override { return allTutorialsComplete; }
    void SetAllTutorialsComplete(bool value) { allTutorialsComplete = value; }
    Components::TutorialCamera* WorldCamera() const override;
    void SetWorldCamera(Components::TutorialCamera* camera) override;

    static void Describe(engine::TypeBuilder<TutorialMediator>& b);

private:
    std::optional<TutorialCurrentSnapData> _selectedSnapData;
    engine::Ref<Components::TutorialMask> _currentMask;
    engine::Ref<Components::TutorialCamera> _worldCamera;
    bool allTutorialsComplete = false;
};

/// The registered mediator, or null.
ITutorialMediator* FindMediator();

}  // namespace Vexmoor::Tutorial
