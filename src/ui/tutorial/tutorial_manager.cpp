/*
 * Runs one tutorial at a time from the config record and keeps the progress in the save document.
 * StartTutorial picks a tutorial, BuildTutorialStep passes over inactive steps, and SetupStep
 * publishes the step through the mediator. The first binder to answer starts the routine that
 * loads and shows the mask; a trigger then leads to OnGoToNextStep, which goes back to
 * BuildTutorialStep or ends in CompleteTutorial. They share _currentTutorialId, _tutorialStarted
 * and _stepGeneration, the last telling a waiting routine that its step has ended. OnCreated has
 * to come before Load, which already uses the mediator.
 */
#include "ui/tutorial/tutorial_manager.h"

#include <unordered_set>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "framework/services/service_locator.h"
#include "ui/tutorial/tutorial_camera.h"
#include "ui/tutorial/tutorial_mask.h"

namespace Vexmoor::Tutorial {

using Data::TutorialData;
using Data::TutorialManagerConfig;
using Data::TutorialSaveInfo;
using Data::TutorialStepData;

void TutorialManager::Describe(engine::TypeBuilder<TutorialManager>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAs<ITutorialManager>());
    b.Inject<Analytics::IAnalyticsManager>("_analyticsManager", &TutorialManager::_analyticsManager);
    b.Inject<Saves::ISaveService>("_saveManager", &TutorialManager::_saveManager);
    b.Field("_clearResourcesOnTutorialsComplete", &TutorialManager::_clearResourcesOnTutorialsComplete);
}

void TutorialManager::OnCreated() {
    // Bound now, on the loader's object, so that every scene component made later finds it.
    _tutorialMediator = GetObject().AddComponent<TutorialMediator>();
    ServiceLocator::Bind(engine::TypeOf<ITutorialMediator>(), _tutorialMediator.Get());
}

TutorialManagerConfig* TutorialManager::Record() const {
    return _serviceConfig ? &Config<TutorialManagerConfig>() : nullptr;
}

// Looked up afresh on each call, and null without a record or an id, so callers test the result.
// The id survives a lapse at a scene load, which is why "running" also needs _tutorialStarted.
TutorialData* TutorialManager::Current() const {
    TutorialManagerConfig* record = Record();
    return record != nullptr && !_currentTutorialId.empty() ? record->GetTutorial(_currentTutorialId) : nullptr;
}

void TutorialManager::Load() {
    ServiceWithConfig::Load();
    // A bad record (a remote value, say) is no reason to stop the start-up, nor to lose the
    // player's progress: it is reported, and the progress is read as usual.
    const std::optional<std::string> invalid = ValidateConfig();
    // Kept for OnQuit, which wipes the player's data only under a record that passed validation.
    _recordInvalid = invalid.has_value();
    if (invalid) base::Log::Error("{}{}", GetLogString(), *invalid);
    if (_saveManager.Get() == nullptr) _saveManager = ServiceLocator::Get<Saves::ISaveService>(true);
    if (Saves::ISaveService* save = _saveManager.Get()) save->RegisterAndLoad(TutorialSaveKey, _tutorialProgress);
    _tutorialProgress.RebuildCache();
    // If everything is already complete, this raises OnAllTutorialsComplete during Load itself, so
    // a listener must have subscribed earlier to hear it here.
    _tutorialMediator->SetAllTutorialsComplete(CheckAllTutorialsCompleted(true));
}

// Returns the first problem found. An absent record is not reported as one; the methods that use
// the record test for null themselves.
std::optional<std::string> TutorialManager::ValidateConfig() const {
    const TutorialManagerConfig* record = Record();
    if (record == nullptr) return std::nullopt;
    if (record->maskIds.empty()) return "TutorialConfig invalid! empty mask ids!";
    std::unordered_set<std::string> seen;
    for (const TutorialData& tutorial : record->tutorials) {
        if (tutorial._id.empty()) return "TutorialConfig for " + tutorial._id + " invalid! empty tutorialId!";
        if (!seen.insert(tutorial._id).second) return "TutorialConfig for " + tutorial._id + " invalid! duplicated ids!";
    }
    // Starts at the full count and drops by one for each listed id that names a tutorial. With
    // tutorials a and b and the list a, b, c it goes 3, 2, 1 and the record is rejected; the list
    // a, a ends at 0 and passes.
    std::size_t unknown = record->gameSessionTutorials.size();
    for (const std::string& id : record->gameSessionTutorials) {
        if (seen.contains(id)) --unknown;
    }
    if (unknown > 0) return "TutorialConfig gameSessionTutorials wrong, must contain in tutorials list!";
    return std::nullopt;
}

// Tells whether the tutorials count as finished; with completeAll it also clears up and raises the
// event. With 2 of 3 complete the answer is disableTutorial, so switched-off tutorials count as
// finished without any clearing up. With no tutorials at all, 0 < 0 fails and the answer is true.
bool TutorialManager::CheckAllTutorialsCompleted(bool completeAll) {
    TutorialManagerConfig* record = Record();
    if (record == nullptr) return false;
    std::size_t complete = 0;
    for (const TutorialData& tutorial : record->tutorials) {
        if (_tutorialProgress.IsComplete(tutorial._id)) ++complete;
    }
    if (complete < record->tutorials.size()) return record->disableTutorial;
    if (completeAll) {
        // Set before the event, so that a listener asking IsTutorialsComplete already gets true.
        _tutorialMediator->SetAllTutorialsComplete(true);
        DestroyAllTutorialElements();
        OnAllTutorialsComplete.Raise();
    }
    return true;
}

// Answers false as long as OnCreated has not made the mediator.
bool TutorialManager::IsTutorialsComplete() const {
    return _tutorialMediator.Get() != nullptr && _tutorialMediator->AllTutorialsComplete();
}

bool TutorialManager::IsTutorialComplete(const std::string& tutorialId) const {
    return _tutorialProgress.IsComplete(tutorialId);
}

// ---- running a tutorial ------------------------------------------------------------------------

void TutorialManager::StartTutorial(const std::string& tutorialId) {
    TutorialManagerConfig* record = Record();
    if (record == nullptr || record->disableTutorial) return;
    if (_tutorialMediator->AllTutorialsComplete()) {
        DestroyAllTutorialElements();
        OnAllTutorialsComplete.Raise();
        return;
    }
    if (_tutorialStarted) {
        base::Log::Error("{}tutorial already started {}", GetLogString(), _currentTutorialId);
        return;
    }
    TutorialData* tutorial = record->GetTutorial(tutorialId);
    if (tutorial == nullptr) {
        base::Log::Error("{}tutorial with {} not exist", GetLogString(), tutorialId);
        return;
    }
    // Flag and id are set before the early exits below, because CompleteTutorial finds the
    // tutorial through the id and would save nothing without it.
    _tutorialStarted = true;
    _currentTutorialId = tutorial->_id;
    // A disabled tutorial is saved as complete without showing a step, so it does not hold back
    // the check that all are complete.
    if (!tutorial->Enabled()) {
        CompleteTutorial();
        return;
    }
    // A tutorial without steps has nothing to show: it is done as soon as it starts.
    TutorialStepData* first = tutorial->GetCurrentStep();
    SendEvent("vx_tutorial_started", record->GetTutorialIndex(tutorialId), tutorialId, first ? first->_id : "");
    SubscribeSceneLoaded();
    if (first == nullptr) {
        CompleteTutorial();
        return;
    }
    BuildTutorialStep(first);
}

// Advances to the next active step and sets it up, or completes the tutorial when NextStep has no
// further one. If steps 0 and 1 are inactive and step 2 is active, the loop advances twice and
// step 2 is shown.
void TutorialManager::BuildTutorialStep(TutorialStepData* step) {
    TutorialData* tutorial = Current();
    while (tutorial != nullptr && step != nullptr && !step->IsActive()) {
        if (!tutorial->NextStep()) {
            CompleteTutorial();
            return;
        }
        step = tutorial->GetCurrentStep();
    }
    if (tutorial == nullptr || step == nullptr) {
        CompleteTutorial();
        return;
    }
    base::Log::Info("{}Start Tutorial:<b>{}</b> step:<b>{}</b>", GetLogString(), _currentTutorialId, step->_id);
    SetupStep(*step);
}

// Clears what the previous step left, subscribes, and publishes last. Publishing raises
// OnStepChanged at once and a binder may answer within that call, so both handlers must already be
// in place.
void TutorialManager::SetupStep(const TutorialStepData& step) {
    ++_stepGeneration;
    DestroyCurrentMask();
    _tutorialMediator->SetCurrentSnapData(std::nullopt);
    // The flags keep each subscription single; a second one would run the handler twice for one
    // trigger.
    if (!onTriggerSubscribed) {
        onTriggerKey = _tutorialMediator->OnTrigger.Subscribe(GetLifetime(), [this] { OnGoToNextStep(); });
        onTriggerSubscribed = true;
    }
    if (!onBinderActivatedSubscribed) {
        onBinderActivatedKey =
            _tutorialMediator->OnBinderActivated.Subscribe(GetLifetime(), [this] { BinderActivated(); });
        onBinderActivatedSubscribed = true;
    }
    _tutorialMediator->SetCurrentSnapData(
        TutorialCurrentSnapData{_currentTutorialId, step._id, step._customTriggerData});
}

void TutorialManager::BinderActivated() {
    // Unsubscribing first lets one binder claim the step; a second answer would build a second
    // mask. SetupStep subscribes again for the next step.
    if (onBinderActivatedSubscribed) {
        _tutorialMediator->OnBinderActivated.Unsubscribe(onBinderActivatedKey);
        onBinderActivatedSubscribed = false;
    }
    TutorialData* tutorial = _tutorialStarted ? Current() : nullptr;
    if (tutorial == nullptr) return;
    const TutorialStepData* step = tutorial->GetCurrentStep();
    if (step != nullptr) StartRoutine(BuildMaskAndActivate(tutorial->_id, *step));
}

// Takes its arguments by value, because the routine outlives the call that started it and
// references could dangle across its waits. A template already in the cache skips the first wait.
engine::Routine TutorialManager::BuildMaskAndActivate(std::string tutorialId, TutorialStepData step) {
    const std::uint64_t builtFor = _stepGeneration;
    const std::string address = step.MaskAssetAddress();
    if (!address.empty() && !_masksCache.contains(address)) {
        // Templates are read whole; the frame's wait keeps the step's start off the binder's call.
        const engine::NextFrame loading;
        co_await loading;
        std::vector<std::string> errors;
        // Stored before the generation test, so the loaded template is kept even if the step has
        // ended. A failed load is stored too, and later steps with that address report the error
        // without trying again.
        _masksCache[address] = engine::Assets::Current().LoadTemplate(address, &errors);
        // The step ended meanwhile: its mask would stay up over whatever came next.
        if (builtFor != _stepGeneration) co_return;
    }
    engine::Object* prototype = address.empty() ? nullptr : _masksCache[address].Get();
    if (prototype != nullptr) {
        engine::Object* instance = engine::Object::Instantiate(*prototype);
        auto* mask = instance ? instance->GetComponent<Components::TutorialMask>() : nullptr;
        if (mask != nullptr) {
            const engine::Ref<Components::TutorialMask> shown = mask;
            _settlingMask = instance;
            mask->Activate(step);
            const engine::NextFrame settle;
            co_await settle;
            // Destroying the current mask took this one too when its step ended meanwhile.
            if (_settlingMask.Get() != instance || shown.Get() == nullptr) co_return;
            // Cleared before the hand-over: SetCurrentMask raises OnMaskCreated, and if a listener
            // ended the step there, DestroyCurrentMask would otherwise discard the same mask
            // twice.
            _settlingMask = nullptr;
            _tutorialMediator->SetCurrentMask(shown.Get());
        } else {
            base::Log::Error("{}the template {} has no TutorialMask", GetLogString(), address);
            if (instance != nullptr) engine::Object::Destroy(instance);
        }
    } else if (!address.empty()) {
        base::Log::Error("{}mask template at {} not exist!", GetLogString(), address);
    }
    // A step with no mask address comes straight here, and one whose template failed comes here
    // after its error, so listeners hear of a step even when no mask is up.
    OnTutorialStepStarted.Raise(tutorialId, step._id);
}

void TutorialManager::OnGoToNextStep() {
    // Dropped before anything is raised, so that a repeated trigger for this step can't also
    // finish the next one.
    if (onTriggerSubscribed) {
        _tutorialMediator->OnTrigger.Unsubscribe(onTriggerKey);
        onTriggerSubscribed = false;
    }
    if (!_tutorialStarted || Current() == nullptr) return;
    TutorialData& tutorial = *Current();
    const TutorialStepData* finished = tutorial.GetCurrentStep();
    // Id and index are copied before NextStep moves on, since the step event reports the step just
    // finished.
    const std::string finishedId = finished ? finished->_id : "";
    const int finishedIndex = tutorial._stepIndex;
    OnTutorialStepComplete.Raise(tutorial._id, finishedId);
    // A listener may have ended the tutorial.
    if (!_tutorialStarted || Current() != &tutorial) return;
    // The last step sends no step event; CompleteTutorial sends the completed one instead.
    if (!tutorial.NextStep()) {
        CompleteTutorial();
        return;
    }
    SendEvent("vx_tutorial_step", finishedIndex, tutorial._id, finishedId);
    BuildTutorialStep(tutorial.GetCurrentStep());
}

// Ends the current tutorial in a fixed order: stop the routines, save, remove the mask, report,
// then clear the id. With no current tutorial it only resets the state.
void TutorialManager::CompleteTutorial() {
    TutorialData* tutorial = Current();
    if (tutorial == nullptr) {
        _currentTutorialId.clear();
        _tutorialStarted = false;
        return;
    }
    ++_stepGeneration;
    // A copy, because the id is still needed after _currentTutorialId is cleared.
    const std::string id = tutorial->_id;
    _tutorialMediator->SetCurrentSnapData(std::nullopt);
    _tutorialStarted = false;
    base::Log::Info("{}tutorial <b>{}</b> complete!", GetLogString(), id);
    StopAllRoutines();
    const TutorialStepData* step = tutorial->GetCurrentStep();
    // Has to run while _currentTutorialId is set, since SaveStep files the entry under it.
    SaveStep(step, true);
    DestroyCurrentMask();
    SendEvent("vx_tutorial_completed", Record()->GetTutorialIndex(id), id, step ? step->_id : "");
    if (onTriggerSubscribed) _tutorialMediator->OnTrigger.Unsubscribe(onTriggerKey);
    if (onBinderActivatedSubscribed) _tutorialMediator->OnBinderActivated.Unsubscribe(onBinderActivatedKey);
    onTriggerSubscribed = onBinderActivatedSubscribed = false;
    _currentTutorialId.clear();
    // Comes after the save, so that the tutorial just finished is counted. When it was the last
    // one, OnAllTutorialsComplete is raised before OnTutorialComplete.
    _tutorialMediator->SetAllTutorialsComplete(CheckAllTutorialsCompleted(true));
    // Raised last, with the started flag and the id already cleared, so that a listener can start
    // the next tutorial from here.
    OnTutorialComplete.Raise(id);
}

// Updates the tutorial's entry if there is one and adds it otherwise. A null step is saved with an
// empty step id.
void TutorialManager::SaveStep(const TutorialStepData* step, bool complete) {
    const std::string stepId = step ? step->_id : "";
    if (TutorialSaveInfo* info = _tutorialProgress.Find(_currentTutorialId)) {
        info->isComplete = complete;
        info->tutorialStep = stepId;
    } else {
        _tutorialProgress.Add({_currentTutorialId, stepId, complete});
    }
    RequestSave();
}

void TutorialManager::RequestSave() {
    if (Saves::ISaveService* save = _saveManager.Get()) save->Save(false);
}

// ---- skipping, clearing and quitting -----------------------------------------------------------

void TutorialManager::SkipAllTutorials() {
    const TutorialManagerConfig* record = Record();
    if (record == nullptr || record->disableTutorial || _tutorialMediator->AllTutorialsComplete()) return;
    _tutorialMediator->SetAllTutorialsComplete(true);
    _tutorialStarted = false;
    base::Log::Info("{}<b>All tutorials skipped</b>", GetLogString());
    StopAllRoutines();
    // Progress is filled in before SetCompleteAllTutorials raises its event, so a listener that
    // reads it sees the final state.
    CompleteAllStepsAndSave();
    SetCompleteAllTutorials();
    _tutorialMediator->SetCurrentSnapData(std::nullopt);
    _currentTutorialId.clear();
}

// Replaces the progress with one complete entry per step: a tutorial of 3 steps gets 3 entries
// under the same id. The list is filled directly and not through Add, so the cache is rebuilt
// afterwards. The caller has already checked that there is a record.
void TutorialManager::CompleteAllStepsAndSave() {
    _tutorialProgress.tutorials.clear();
    for (const TutorialData& tutorial : Record()->tutorials) {
        for (const TutorialStepData& step : tutorial._steps) {
            _tutorialProgress.tutorials.push_back({tutorial._id, step._id, true});
        }
    }
    _tutorialProgress.RebuildCache();
    RequestSave();
}

void TutorialManager::SetCompleteAllTutorials() {
    DestroyAllTutorialElements();
    OnAllTutorialsComplete.Raise();
}

void TutorialManager::DestroyCurrentMask() {
    // A mask still waiting its frame belongs to the step that is ending, as the current one does;
    // its routine may have been stopped and would never hand it over.
    if (engine::Object* settling = _settlingMask.Get()) DiscardMask(*settling);
    _settlingMask = nullptr;
    Components::TutorialMask* mask = _tutorialMediator->CurrentMask();
    if (mask == nullptr) return;
    DiscardMask(mask->GetObject());
    _tutorialMediator->SetCurrentMask(nullptr);
}

// Hides the mask at once and destroys it a second later. The reference is read again at that
// point, because the mask may have gone by other means in between.
void TutorialManager::DiscardMask(engine::Object& mask) {
    mask.SetActive(false);
    // Real time: a popup may have stopped the game's clock.
    const engine::Ref<engine::Object> doomed = &mask;
    InvokeRealtime(1.0, [doomed] {
        if (engine::Object* gone = doomed.Get()) engine::Object::Destroy(gone);
    });
}

void TutorialManager::DestroyAllTutorialElements() {
    if (Components::TutorialCamera* camera = _tutorialMediator->WorldCamera()) engine::Object::Destroy(camera);
    DestroyCurrentMask();
    if (_clearResourcesOnTutorialsComplete) {
        // The addresses come from the cache, so the release has to precede the clear below. With
        // the flag off, only the cached references are dropped.
        for (const auto& [address, prototype] : _masksCache) engine::Assets::Current().ReleaseTemplate(address);
    }
    _masksCache.clear();
}

void TutorialManager::SubscribeSceneLoaded() {
    // Repeated starts would otherwise pile up subscriptions, of which only the last key is
    // remembered.
    UnsubscribeSceneLoaded();
    sceneLoadedKey = engine::SceneManager::Current().SceneLoaded().Subscribe(
        GetLifetime(), [this](engine::Scene&) { OnNewSceneLoadedHandler(); });
    sceneLoadedSubscribed = true;
}

void TutorialManager::UnsubscribeSceneLoaded() {
    if (!sceneLoadedSubscribed) return;
    engine::SceneManager::Current().SceneLoaded().Unsubscribe(sceneLoadedKey);
    sceneLoadedSubscribed = false;
}

// Lapses the running tutorial without completing or saving it. The id and the tutorial's step
// index are left alone, and it takes another StartTutorial to go on. The subscription serves one
// scene load and is renewed by that start.
void TutorialManager::OnNewSceneLoadedHandler() {
    UnsubscribeSceneLoaded();
    if (!_tutorialStarted) return;
    _tutorialMediator->SetCurrentSnapData(std::nullopt);
    _tutorialStarted = false;
    StopAllRoutines();
    // The current mask stays until the tutorial goes on; one still settling in never would be handed over.
    ++_stepGeneration;
    if (engine::Object* settling = _settlingMask.Get()) DiscardMask(*settling);
    _settlingMask = nullptr;
}

void TutorialManager::OnQuit() {
    const TutorialManagerConfig* record = Record();
    if (record == nullptr || record->disableTutorial || _tutorialMediator->AllTutorialsComplete()) return;
    // An id it lists may name no tutorial, which no player can ever complete.
    if (_recordInvalid) return;
    // One unfinished id is enough, since the wipe is not per tutorial: with a complete and b not,
    // a is passed over, b causes the wipe and the method returns.
    for (const std::string& id : record->gameSessionTutorials) {
        if (_tutorialProgress.IsComplete(id)) continue;
        base::Log::Info("{}the first-run tutorial {} is unfinished: the player starts afresh", GetLogString(), id);
        engine::Prefs::DeleteAll();
        // Nothing that still runs on the way out may write the player's data back.
        engine::Prefs::Seal();
        if (Saves::ISaveService* save = _saveManager.Get()) {
            save->DeleteSaveData();
            save->StopSaving();
        }
        return;
    }
}

// The value is the tutorial's index for the started and completed events, and the step's index for
// the step event. Without an analytics manager the event is dropped.
void TutorialManager::SendEvent(const char* key, int value, const std::string& tutorialId,
                                const std::string& stepId) const {
    Analytics::IAnalyticsManager* analytics = _analyticsManager.Get();
    if (analytics == nullptr) return;
    const Analytics::AnalyticsParameters parameters{{tutorialId, stepId}};
    analytics->CustomEvent(key, value, &parameters);
}

}  // namespace Vexmoor::Tutorial
