#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/event.h"
#include "engine/core/routine.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service.h"
#include "ui/tutorial/tutorial_data.h"
#include "ui/tutorial/tutorial_mediator.h"

namespace Vexmoor::Tutorial {

/// The tutorials as game code sees them.
class ITutorialManager : public virtual IService {
public:
    base::Event<> OnAllTutorialsComplete;
    /// (tutorial id, step id) of the step just finished.
    base::Event<const std::string&, const std::string&> OnTutorialStepComplete;
    /// (tutorial id, step id) of the step whose mask is up.
    base::Event<const std::string&, const std::string&> OnTutorialStepStarted;
    base::Event<const std::string&> OnTutorialComplete;

    virtual bool IsTutorialsComplete() const = 0;
    virtual bool IsTutorialComplete(const std::string& tutorialId) const = 0;
    virtual void SkipAllTutorials() = 0;
    virtual void StartTutorial(const std::string& tutorialId) = 0;
};

/// Runs the tutorials written in its record, one at a time: it publishes each step through the
/// mediator, lets the first binder that claims the step activate it, shows the step's mask,
/// advances when a binder triggers, and keeps which tutorials are complete in the save document.
/// A tutorial in progress lapses when a scene loads. Quitting while a first-run tutorial is
/// unfinished forgets the player, so that the next run starts afresh.
class TutorialManager : public ServiceWithConfig, public ITutorialManager {
public:
    static constexpr const char* TutorialSaveKey = "tutorial-progress";

    engine::Ref<Analytics::IAnalyticsManager> _analyticsManager;
    engine::Ref<Saves::ISaveService> _saveManager;
    /// Forgets the loaded mask templates once every tutorial is complete.
    bool _clearResourcesOnTutorialsComplete = false;

    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<Data::TutorialManagerConfig>(); }
    bool IsLoaded() const override { return ServiceWithConfig::IsLoaded(); }
    void Load() override;

    bool IsTutorialsComplete() const override;
    bool IsTutorialComplete(const std::string& tutorialId) const override;
    void SkipAllTutorials() override;
    void StartTutorial(const std::string& tutorialId) override;

    TutorialMediator* Mediator() const { return _tutorialMediator.Get(); }
    const Data::TutorialSaveData& Progress() const { return _tutorialProgress; }
    /// The running tutorial, or null.
    const Data::TutorialData* CurrentTutorial() const { return _tutorialStarted ? Current() : nullptr; }

    void OnCreated() override;
    void OnQuit() override;
    static void Describe(engine::TypeBuilder<TutorialManager>& b);

private:
    Data::TutorialManagerConfig* Record() const;
    /// The current tutorial in the record as it is now; none when there is none.
    Data::TutorialData* Current() const;
    std::string GetLogString() const { return "<b>TutorialManager:</b> "; }
    /// Why the record can't be trusted, or none.
    std::optional<std::string> ValidateConfig() const;
    bool CheckAllTutorialsCompleted(bool completeAll);
    void BuildTutorialStep(Data::TutorialStepData* step);
    void SetupStep(const Data::TutorialStepData& step);
    void BinderActivated();
    engine::Routine BuildMaskAndActivate(std::string tutorialId, Data::TutorialStepData step);
    void OnGoToNextStep();
    void CompleteTutorial();
    void SaveStep(const Data::TutorialStepData* step, bool complete);
    void CompleteAllStepsAndSave();
    void SetCompleteAllTutorials();
    void DestroyCurrentMask();
    void DiscardMask(engine::Object& mask);
    void DestroyAllTutorialElements();
    void OnNewSceneLoadedHandler();
    void SendEvent(const char* key, int value, const std::string& tutorialId, const std::string& stepId) const;
    void SubscribeSceneLoaded();
    void UnsubscribeSceneLoaded();
    void RequestSave();

    Data::TutorialSaveData _tutorialProgress;
    engine::Ref<TutorialMediator> _tutorialMediator;
    bool _tutorialStarted = false;
    // By id: the record may be replaced, and a tutorial is only ever reached through the one in place.
    std::string _currentTutorialId;
    // Templates by mask address; a template that failed to load is kept as none.
    std::map<std::string, engine::Ref<engine::Object>> _masksCache;
    base::Event<>::Key onTriggerKey = 0, onBinderActivatedKey = 0;
    bool onTriggerSubscribed = false, onBinderActivatedSubscribed = false;
    std::uint64_t sceneLoadedKey = 0;
    bool sceneLoadedSubscribed = false;
    /// A record that failed validation never forgets the player on quitting.
    bool _recordInvalid = false;
    /// Counts steps set up and tutorials ended, so that a mask routine can tell that its step is over.
    std::uint64_t _stepGeneration = 0;
    /// A mask made for the current step that is not yet the mediator's; it goes with the step.
    engine::Ref<engine::Object> _settlingMask;
};

}  // namespace Vexmoor::Tutorial
