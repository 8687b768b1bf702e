/*
 * Keeps one number, the highest step paid, and tells from it and the configured list which steps
 * are open, collected or unknown. Load reads the configuration and then the saved number; the
 * queries and TakeStepReward work from those two. Since one number stands for the lower steps as
 * well, paying a high step closes them: once step 10 is taken, step 5 can no longer be paid.
 */
#include "economy/progress/progress_rewards_manager.h"

#include "base/log.h"

namespace Vexmoor::Bonus {

void ProgressRewards::Describe(engine::TypeBuilder<ProgressRewards>& b) {
    b.Field("StepId", &ProgressRewards::StepId);
    b.Field("Rewards", &ProgressRewards::Rewards);
}

void ProgressRewardsManagerConfig::Describe(engine::TypeBuilder<ProgressRewardsManagerConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("RewardsSteps", &ProgressRewardsManagerConfig::RewardsSteps);
}

void ProgressRewardsSaveVO::Describe(engine::TypeBuilder<ProgressRewardsSaveVO>& b) {
    b.Field("LastTakeStep", &ProgressRewardsSaveVO::LastTakeStep);
}

void ProgressRewardsManager::Describe(engine::TypeBuilder<ProgressRewardsManager>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAsOwnClass());
    b.Inject("_saveManager", &ProgressRewardsManager::_saveManager);
    b.Inject("_currencyManager", &ProgressRewardsManager::_currencyManager);
}

void ProgressRewardsManager::Load() {
    base::Log::Info("ProgressRewardsManager: Load");
    LoadServiceConfig();
    if (_saveManager) _saveManager->RegisterAndLoad("ProgressRewards", _saveVO);
    ServiceLoadingComplete();
}

const std::vector<ProgressRewards>& ProgressRewardsManager::Steps() const {
    // A static list, so that the returned reference stays valid after the call when there is no
    // configuration.
    static const std::vector<ProgressRewards> none;
    return _serviceConfig ? Config<ProgressRewardsManagerConfig>().RewardsSteps : none;
}

const ProgressRewards* ProgressRewardsManager::getStepRewards(std::int32_t step) const {
    for (const ProgressRewards& entry : Steps()) {
        if (entry.StepId == step) return &entry;
    }
    return nullptr;
}

ProgressRewardsManager::STEP_REWARD_STATE ProgressRewardsManager::getStepState(std::int32_t step) const {
    // Tested first, so a step missing from the list is None even below the last one paid.
    // Available does not mean reached: the player's level is not looked at here.
    if (getStepRewards(step) == nullptr) return STEP_REWARD_STATE::None;
    return _saveVO.LastTakeStep >= step ? STEP_REWARD_STATE::Collected : STEP_REWARD_STATE::Available;
}

StepRewardProgress ProgressRewardsManager::getStepRewardsProgress(std::int32_t step) const {
    StepRewardProgress progress;
    progress.currentStep = step;
    for (const ProgressRewards& entry : Steps()) {
        // The last match wins here and the first match on the next line, so the list must ascend.
        // With steps 5, 10 and 20, asking for 12 gives lastStep 10 and nextStep 20; a side without
        // a step stays 0.
        if (entry.StepId <= step) progress.lastStep = entry.StepId;
        if (entry.StepId > step && progress.nextStep == 0) progress.nextStep = entry.StepId;
    }
    return progress;
}

void ProgressRewardsManager::TakeStepReward(std::int32_t step) {
    base::Log::Info("ProgressRewardsManager: TakeBonus {}", step);
    // LastTakeStep starts at 0, so a step of 0 or less is turned away here too.
    if (_saveVO.LastTakeStep >= step) {
        base::Log::Info("ProgressRewardsManager: rewards already received, step {}", step);
        return;
    }
    const ProgressRewards* entry = getStepRewards(step);
    if (entry == nullptr) {
        base::Log::Info("ProgressRewardsManager: no rewards at step {}", step);
        return;
    }
    if (_currencyManager) {
        for (const Currency::CurrencyReward& reward : entry->Rewards) {
            _currencyManager->AddCurrency(reward.CurrencyType(), reward.count, REASON::ProgressRewards,
                                          std::to_string(step), PLACE::Progress);
        }
    }
    // Set before the save and the event, so listeners of RewardsTaked already see the step as
    // collected.
    _saveVO.LastTakeStep = step;
    if (_saveManager) _saveManager->Save(false);
    RewardsTaked.Raise();
}

}  // namespace Vexmoor::Bonus
