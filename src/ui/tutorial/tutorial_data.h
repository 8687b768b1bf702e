#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/describe.h"
#include "framework/services/service.h"

namespace Vexmoor::Tutorial::Data {

/// One step of a tutorial, as the game's authors wrote it.
struct TutorialStepData {
    std::string _id;
    /// Free text handed to the scene with the step; the tutorial itself never reads it.
    std::string _customTriggerData;
    /// Asset address of the step's mask template; empty: the step has no mask.
    std::string _maskAssetAddress;
    bool _isActive = true;
    /// Opacity of the mask's dimmed background, 0 to 1.
    float _maskAlpha = 0.5f;
    bool _showArrow = true;

    const std::string& Id() const { return _id; }
    const std::string& CustomTriggerData() const { return _customTriggerData; }
    const std::string& MaskAssetAddress() const { return _maskAssetAddress; }
    bool IsActive() const { return _isActive; }
    float MaskAlpha() const { return _maskAlpha; }
    bool ShowArrow() const { return _showArrow; }

    static void Describe(engine::TypeBuilder<TutorialStepData>& b);
};

/// One tutorial: its steps in order and the step it has reached. The reached step lives with the
/// record, so a tutorial started again in the same run goes on where it stopped.
struct TutorialData {
    std::string _id;
    bool _enabled = true;
    std::vector<TutorialStepData> _steps;
    int _stepIndex = 0;

    const std::string& Id() const { return _id; }
    bool Enabled() const { return _enabled; }
    const std::vector<TutorialStepData>& Steps() const { return _steps; }

    /// The step at the reached index; null when there are no steps.
    TutorialStepData* GetCurrentStep();
    /// True while a step is left; at the end the index stays on the last step.
    bool NextStep();
    int GetStepIndex(const std::string& stepId) const;
    /// To the first step of that id, or to the first step when there is none.
    void SetStep(const std::string& stepId);
    const TutorialStepData* GetLastStep() const;

    static void Describe(engine::TypeBuilder<TutorialData>& b);
};

/// The tutorial service's configuration record.
struct TutorialManagerConfig : ServiceConfig {
    bool disableTutorial = false;
    /// Tutorials a first run must finish: quitting before they are done forgets the player.
    std::vector<std::string> gameSessionTutorials;
    /// A tutorial's index here is its value in analytics.
    std::vector<TutorialData> tutorials;
    std::vector<std::string> maskIds;

    TutorialData* GetTutorial(const std::string& id);
    int GetTutorialIndex(const std::string& id) const;
    int GetTutorialStepIndex(const std::string& tutorialId, const std::string& stepId) const;
    TutorialData* GetLastTutorial();

    static void Describe(engine::TypeBuilder<TutorialManagerConfig>& b);
};

/// How far the player got with one tutorial.
struct TutorialSaveInfo {
    std::string tutorialId;
    /// Written for the record; where a tutorial resumes is never read from it.
    std::string tutorialStep;
    bool isComplete = false;
    static void Describe(engine::TypeBuilder<TutorialSaveInfo>& b);
};

/// The stored progress of every tutorial.
struct TutorialSaveData {
    std::vector<TutorialSaveInfo> tutorials;
    /// By tutorial id: the first entry of each id in `tutorials`. Not stored.
    std::map<std::string, TutorialSaveInfo*> Cache;

    /// Fills the cache from the list, as after a load.
    void RebuildCache();
    /// Appends to the list and, for an id not seen yet, to the cache.
    void Add(TutorialSaveInfo info);
    TutorialSaveInfo* Find(const std::string& tutorialId) const;
    bool IsComplete(const std::string& tutorialId) const;

    static void Describe(engine::TypeBuilder<TutorialSaveData>& b);
};

}  // namespace Vexmoor::Tutorial::Data
