/*
 * Keeps the authored tutorials with the step each has reached, and the player's stored progress.
 * GetCurrentStep, NextStep and SetStep all work on the one _stepIndex of a tutorial. Lookups by id
 * take the first match and report a miss as null or -1. The save data pairs its list with a cache
 * of raw pointers into that list, so code that changes the list directly must call RebuildCache
 * before using Find or IsComplete.
 */
#include "ui/tutorial/tutorial_data.h"

#include <algorithm>

namespace Vexmoor::Tutorial::Data {

void TutorialStepData::Describe(engine::TypeBuilder<TutorialStepData>& b) {
    b.Field("_id", &TutorialStepData::_id);
    b.Field("_customTriggerData", &TutorialStepData::_customTriggerData);
    b.Field("_maskAssetAddress", &TutorialStepData::_maskAssetAddress);
    b.Field("_isActive", &TutorialStepData::_isActive);
    b.Field("_maskAlpha", &TutorialStepData::_maskAlpha);
    b.Field("_showArrow", &TutorialStepData::_showArrow);
}

TutorialStepData* TutorialData::GetCurrentStep() {
    if (_steps.empty()) return nullptr;
    // The index is a described field and may hold a value that no longer fits the steps. With
    // three steps, 7 becomes 2 and -1 becomes 0, and the corrected value is kept.
    _stepIndex = std::clamp(_stepIndex, 0, static_cast<int>(_steps.size()) - 1);
    return &_steps[static_cast<std::size_t>(_stepIndex)];
}

bool TutorialData::NextStep() {
    ++_stepIndex;
    const int count = static_cast<int>(_steps.size());
    if (_stepIndex < count) return true;
    // With three steps, going on from index 2 gives 3, which is pulled back to 2. The inner max
    // keeps the upper bound at 0 for an empty list, since clamp needs a range that is not
    // reversed.
    _stepIndex = std::clamp(_stepIndex, 0, std::max(count - 1, 0));
    return false;
}

int TutorialData::GetStepIndex(const std::string& stepId) const {
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        if (_steps[i]._id == stepId) return static_cast<int>(i);
    }
    return -1;
}

void TutorialData::SetStep(const std::string& stepId) {
    // GetStepIndex gives -1 for an unknown id, which max lifts to 0. An empty id skips the search,
    // so it cannot land on a step whose own id is empty.
    _stepIndex = stepId.empty() ? 0 : std::max(GetStepIndex(stepId), 0);
}

const TutorialStepData* TutorialData::GetLastStep() const { return _steps.empty() ? nullptr : &_steps.back(); }

void TutorialData::Describe(engine::TypeBuilder<TutorialData>& b) {
    b.Field("_id", &TutorialData::_id);
    b.Field("_enabled", &TutorialData::_enabled);
    b.Field("_steps", &TutorialData::_steps);
    b.Field("_stepIndex", &TutorialData::_stepIndex);
}

// The pointer leads into the configuration itself, so moving the step through it changes the
// shared record. It is valid only while the list is not resized.
TutorialData* TutorialManagerConfig::GetTutorial(const std::string& id) {
    const auto found = std::find_if(tutorials.begin(), tutorials.end(), [&](const auto& t) { return t._id == id; });
    return found == tutorials.end() ? nullptr : &*found;
}

int TutorialManagerConfig::GetTutorialIndex(const std::string& id) const {
    for (std::size_t i = 0; i < tutorials.size(); ++i) {
        if (tutorials[i]._id == id) return static_cast<int>(i);
    }
    return -1;
}

int TutorialManagerConfig::GetTutorialStepIndex(const std::string& tutorialId, const std::string& stepId) const {
    const int index = GetTutorialIndex(tutorialId);
    // An unknown tutorial and an unknown step both give -1, so a caller cannot tell them apart.
    return index < 0 ? -1 : tutorials[static_cast<std::size_t>(index)].GetStepIndex(stepId);
}

TutorialData* TutorialManagerConfig::GetLastTutorial() { return tutorials.empty() ? nullptr : &tutorials.back(); }

void TutorialManagerConfig::Describe(engine::TypeBuilder<TutorialManagerConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("disableTutorial", &TutorialManagerConfig::disableTutorial);
    b.Field("gameSessionTutorials", &TutorialManagerConfig::gameSessionTutorials);
    b.Field("tutorials", &TutorialManagerConfig::tutorials);
    b.Field("maskIds", &TutorialManagerConfig::maskIds);
}

void TutorialSaveInfo::Describe(engine::TypeBuilder<TutorialSaveInfo>& b) {
    b.Field("tutorialId", &TutorialSaveInfo::tutorialId);
    b.Field("tutorialStep", &TutorialSaveInfo::tutorialStep);
    b.Field("isComplete", &TutorialSaveInfo::isComplete);
}

void TutorialSaveData::RebuildCache() {
    Cache.clear();
    // The loop variable must be a reference, because its address is stored. try_emplace leaves an
    // existing key alone, which keeps the first of several entries with one id. A copy of the
    // whole struct still points into the source's list until this runs on the copy.
    for (auto& info : tutorials) Cache.try_emplace(info.tutorialId, &info);
}

// Pointers obtained from Find earlier may dangle after this call.
void TutorialSaveData::Add(TutorialSaveInfo info) {
    tutorials.push_back(std::move(info));
    // The list may have moved its entries: the cache points into it.
    RebuildCache();
}

// Sees only the cache, yet hands out a modifiable entry of the list even from a const object.
TutorialSaveInfo* TutorialSaveData::Find(const std::string& tutorialId) const {
    const auto found = Cache.find(tutorialId);
    return found == Cache.end() ? nullptr : found->second;
}

// A tutorial with no entry counts as not complete.
bool TutorialSaveData::IsComplete(const std::string& tutorialId) const {
    const TutorialSaveInfo* info = Find(tutorialId);
    return info != nullptr && info->isComplete;
}

void TutorialSaveData::Describe(engine::TypeBuilder<TutorialSaveData>& b) {
    // The cache is left out because its addresses would mean nothing in another run.
    b.Field("tutorials", &TutorialSaveData::tutorials);
}

}  // namespace Vexmoor::Tutorial::Data
