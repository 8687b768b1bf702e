#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/event.h"
#include "economy/vip/vip_manager.h"
#include "framework/contracts/currency_manager.h"
#include "framework/saves/save_interfaces.h"
#include "framework/services/service.h"

namespace Vexmoor::Bonus {

/// One step of a road: reached when the progress balance reaches its id; a reward per track.
struct TrophyRewards {
    std::int32_t StepId = 0;
    std::vector<Currency::CurrencyReward> Rewards;
    std::vector<Currency::CurrencyReward> RewardsVip;
    static void Describe(engine::TypeBuilder<TrophyRewards>& b);
};

/// The road of one month: "road_1" for January to "road_12".
struct TrophyRoadConfig {
    std::string RoadId;
    /// In ascending step order.
    std::vector<TrophyRewards> RewardsSteps;
    static void Describe(engine::TypeBuilder<TrophyRoadConfig>& b);
};

/// The roads of the twelve months and the currency that reaches their steps.
struct TrophyRoadRewardsManagerConfig : ServiceConfig {
    CURRENCY ProgressCurrency = CURRENCY::Level;
    std::vector<::Vexmoor::Bonus::TrophyRoadConfig> TrophyRoadConfig;
    static void Describe(engine::TypeBuilder<TrophyRoadRewardsManagerConfig>& b);
};

/// The trophy road's saved marks of the current season.
struct TrophyRoadRewardsSaveVO {
    /// Step ids of the last rewards taken this season, per track; 0 for none.
    std::int32_t LastStepRewardTaken = 0;
    std::int32_t LastVipStepRewardTaken = 0;
    /// The month (1 to 12) these marks belong to; 0 when new.
    std::int32_t CurrentSeason = 0;
    static void Describe(engine::TypeBuilder<TrophyRoadRewardsSaveVO>& b);
};

/// The monthly trophy road: each month's road of steps pays a normal and a VIP reward per step,
/// each track collected in order; a new month starts both tracks again. No timer: the season is
/// compared with the local month at each look-up. The marks are kept under "TrophyRoadProgress".
class TrophyRoadRewardsManager : public ServiceWithConfig {
public:
    enum class STEP_REWARD_STATE : std::int32_t { Available = 0, Collected = 1, CanCollect = 2, NotReached = 3, None = 4 };

    /// Raised after a reward has been granted and a save asked for.
    base::Event<> RewardsTaked;

    void Load() override;
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<TrophyRoadRewardsManagerConfig>(); }

    /// The current month's steps; empty for a month without a road.
    const std::vector<TrophyRewards>& GetRoadRewards();
    /// The step of the current road with that id, or null.
    const TrophyRewards* getStepRewards(std::int32_t stepId);
    /// The first step at or above the progress; an empty step (id 0) when none.
    TrophyRewards getNextStepRewards(std::int32_t progress);
    /// The last step below the id; an empty step (id 0) when none.
    TrophyRewards getPreviousStepRewards(std::int32_t stepId);
    STEP_REWARD_STATE getStepState(std::int32_t stepId, bool vipTrack);
    void TakeStepReward(std::int32_t stepId, bool vipTrack);
    /// The position of the last normal step taken; -1 when none.
    int GetLastTakenStepIndex();
    /// Local 00:00 of the last day of the current month.
    base::DateTime GetSeasonEndTime() const;

    const TrophyRoadRewardsSaveVO& SaveRecord() const { return _saveVO; }
    static void Describe(engine::TypeBuilder<TrophyRoadRewardsManager>& b);

private:
    std::string CurrentRoadId();
    const TrophyRoadConfig* CurrentRoad();
    std::int32_t& Mark(bool vipTrack) { return vipTrack ? _saveVO.LastVipStepRewardTaken : _saveVO.LastStepRewardTaken; }

    engine::Ref<Saves::ISaveService> _saveManager;
    engine::Ref<Currency::ICurrencyManager> _currencyManager;
    engine::Ref<Vip::VipManager> _vipManager;
    TrophyRoadRewardsSaveVO _saveVO;
};

}  // namespace Vexmoor::Bonus
