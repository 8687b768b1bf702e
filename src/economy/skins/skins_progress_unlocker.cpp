/*
 * Ties progress steps to skins: given a step number, it unlocks and activates the matching skins
 * through SkinsManager, and it answers lookups in both directions between step and skin.
 * Everything reads the authored list through GetAllSteps, which yields an empty list while no
 * config is set, so the lookups then find nothing and a reward does nothing.
 */
#include "economy/skins/skins_progress_unlocker.h"

#include "base/log.h"
#include "economy/skins/skins_manager.h"

namespace Vexmoor::Skins {

void SkinsProgressStep::Describe(engine::TypeBuilder<SkinsProgressStep>& b) {
    b.Field("StepID", &SkinsProgressStep::StepID);
    b.Field("UnlockedSkinName", &SkinsProgressStep::UnlockedSkinName);
    b.Field("UnlockedGroupID", &SkinsProgressStep::UnlockedGroupID);
}

void SkinsProgressUnlockerConfig::Describe(engine::TypeBuilder<SkinsProgressUnlockerConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("SkinsProgressSteps", &SkinsProgressUnlockerConfig::SkinsProgressSteps);
}

void SkinsProgressUnlocker::Describe(engine::TypeBuilder<SkinsProgressUnlocker>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAsOwnClass());
}

// The empty list is static because the method returns a reference, which must outlive the call.
const std::vector<SkinsProgressStep>& SkinsProgressUnlocker::GetAllSteps() const {
    static const std::vector<SkinsProgressStep> none;
    return _serviceConfig ? Config<SkinsProgressUnlockerConfig>().SkinsProgressSteps : none;
}

void SkinsProgressUnlocker::TakeStepReward(std::int32_t stepId) {
    base::Log::Info("SkinsProgressUnlocker: TakeStepReward {}", stepId);
    auto* skins = ServiceLocator::Get<SkinsManager>(true);
    // A copy: unlocking raises events whose listeners may reach this record.
    const std::vector<SkinsProgressStep> steps = GetAllSteps();
    // Several steps may share a number, and the loop handles each in list order. With {3, A, group
    // 0} and {3, B, group 0}, step 3 unlocks both and activates B last.
    for (const SkinsProgressStep& step : steps) {
        if (step.StepID != stepId) continue;
        // A skin the group doesn't have and an absent manager end the same way: a warning, and the
        // loop goes on to the next entry.
        if (SkinsManager::GetSkinByID(step.UnlockedSkinName, step.UnlockedGroupID) == nullptr || skins == nullptr) {
            base::Log::Warning("SkinsProgressUnlocker: TakeStepReward not founded skin with name {}", step.UnlockedSkinName);
            continue;
        }
        skins->UnlockSkin(step.UnlockedSkinName, step.UnlockedGroupID);
        skins->SetActiveSkin(step.UnlockedSkinName, step.UnlockedGroupID);
        // Raised after the unlock and activation, so listeners run once both calls have returned.
        SkinUnlokedForProgressEvent.Raise(step.UnlockedSkinName);
    }
}

std::int32_t SkinsProgressUnlocker::GetStepIDForSkin(const std::string& skinName) const {
    for (const SkinsProgressStep& step : GetAllSteps()) {
        if (step.UnlockedSkinName == skinName) return step.StepID;
    }
    return -1;
}

// Gives the first match in list order, even where TakeStepReward would unlock more than one skin.
std::string SkinsProgressUnlocker::GetSkinForStepID(std::int32_t stepId) const {
    for (const SkinsProgressStep& step : GetAllSteps()) {
        if (step.StepID == stepId) return step.UnlockedSkinName;
    }
    return "";
}

}  // namespace Vexmoor::Skins
