#pragma once

#include <vector>

#include "base/event.h"
#include "framework/contracts/currency_manager.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service.h"

namespace Vexmoor::Bonus {

/// One progress step and what reaching it pays.
struct ProgressRewards {
    std::int32_t StepId = 0;
    std::vector<Currency::CurrencyReward> Rewards;
    static void Describe(engine::TypeBuilder<ProgressRewards>& b);
};

/// The authors' progress steps.
struct ProgressRewardsManagerConfig : ServiceConfig {
    /// In ascending step order.
    std::vector<ProgressRewards> RewardsSteps;
    static void Describe(engine::TypeBuilder<ProgressRewardsManagerConfig>& b);
};

/// The steps around a given one: the last configured step at or below it and the next above it.
struct StepRewardProgress {
    std::int32_t lastStep = 0;
    std::int32_t currentStep = 0;
    std::int32_t nextStep = 0;
};

/// The progress rewards' saved state.
struct ProgressRewardsSaveVO {
    /// The highest step paid; every lower step counts as collected.
    std::int32_t LastTakeStep = 0;
    static void Describe(engine::TypeBuilder<ProgressRewardsSaveVO>& b);
};

/// Pays a configured list of rewards once when the player reaches a progress step (a level
/// number); the highest step paid is kept under "ProgressRewards".
class ProgressRewardsManager : public ServiceWithConfig {
public:
    enum class STEP_REWARD_STATE : std::int32_t { Available = 0, Collected = 1, None = 2 };

    /// Raised after a step has been paid and a save asked for.
    base::Event<> RewardsTaked;

    void Load() override;
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<ProgressRewardsManagerConfig>(); }

    /// The step's entry, or null.
    const ProgressRewards* getStepRewards(std::int32_t step) const;
    STEP_REWARD_STATE getStepState(std::int32_t step) const;
    StepRewardProgress getStepRewardsProgress(std::int32_t step) const;
    void TakeStepReward(std::int32_t step);

    const ProgressRewardsSaveVO& SaveRecord() const { return _saveVO; }
    static void Describe(engine::TypeBuilder<ProgressRewardsManager>& b);

private:
    const std::vector<ProgressRewards>& Steps() const;

    engine::Ref<Saves::ISaveService> _saveManager;
    engine::Ref<Currency::ICurrencyManager> _currencyManager;
    ProgressRewardsSaveVO _saveVO;
};

}  // namespace Vexmoor::Bonus
