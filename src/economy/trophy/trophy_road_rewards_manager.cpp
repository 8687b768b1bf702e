/*
 * Runs a reward road that changes with the local month and remembers, per track, the last step
 * paid. Look-ups go through GetRoadRewards to CurrentRoadId, which clears both marks and asks for
 * a save when the month has changed, so even a query can write to the save record. Code that reads
 * a mark must therefore look up the road first. TakeStepReward pays a step, moves its mark and
 * raises RewardsTaked, while getStepState turns balance, marks and VIP status into what a view
 * shows. Load has to come first, as it brings in the roads and the saved marks.
 */
#include "economy/trophy/trophy_road_rewards_manager.h"

#include "base/log.h"
#include "economy/local_clock.h"

namespace Vexmoor::Bonus {

void TrophyRewards::Describe(engine::TypeBuilder<TrophyRewards>& b) {
    b.Field("StepId", &TrophyRewards::StepId);
    b.Field("Rewards", &TrophyRewards::Rewards);
    b.Field("RewardsVip", &TrophyRewards::RewardsVip);
}

void TrophyRoadConfig::Describe(engine::TypeBuilder<TrophyRoadConfig>& b) {
    b.Field("RoadId", &TrophyRoadConfig::RoadId);
    b.Field("RewardsSteps", &TrophyRoadConfig::RewardsSteps);
}

void TrophyRoadRewardsManagerConfig::Describe(engine::TypeBuilder<TrophyRoadRewardsManagerConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("ProgressCurrency", &TrophyRoadRewardsManagerConfig::ProgressCurrency);
    b.Field("TrophyRoadConfig", &TrophyRoadRewardsManagerConfig::TrophyRoadConfig);
}

void TrophyRoadRewardsSaveVO::Describe(engine::TypeBuilder<TrophyRoadRewardsSaveVO>& b) {
    // Marks hold step ids, not positions: with a mark of 20, a step 15 added to the road later
    // counts as collected.
    b.Field("LastStepRewardTaken", &TrophyRoadRewardsSaveVO::LastStepRewardTaken);
    b.Field("LastVipStepRewardTaken", &TrophyRoadRewardsSaveVO::LastVipStepRewardTaken);
    b.Field("CurrentSeason", &TrophyRoadRewardsSaveVO::CurrentSeason);
}

void TrophyRoadRewardsManager::Describe(engine::TypeBuilder<TrophyRoadRewardsManager>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAsOwnClass());
    b.Inject("_saveManager", &TrophyRoadRewardsManager::_saveManager);
    b.Inject("_currencyManager", &TrophyRoadRewardsManager::_currencyManager);
    b.Inject("_vipManager", &TrophyRoadRewardsManager::_vipManager);
}

void TrophyRoadRewardsManager::Load() {
    base::Log::Info("TrophyRoadRewardsManager: Load");
    LoadServiceConfig();
    // Read before loading is reported complete, so users of the service find the saved marks.
    // Without a save service the marks start at 0 and last only as long as this object.
    if (_saveManager) _saveManager->RegisterAndLoad("TrophyRoadProgress", _saveVO);
    ServiceLoadingComplete();
}

std::string TrophyRoadRewardsManager::CurrentRoadId() {
    const int month = LocalNow().Month();
    // A new record holds season 0, which matches no month, so its first look-up starts a season.
    // In March the season becomes 3 and the road "road_3".
    if (_saveVO.CurrentSeason != month) {
        base::Log::Info("TrophyRoadRewardsManager: new season {}", month);
        _saveVO.CurrentSeason = month;
        _saveVO.LastStepRewardTaken = 0;
        _saveVO.LastVipStepRewardTaken = 0;
        if (_saveManager) _saveManager->Save(false);
    }
    return "road_" + std::to_string(month);
}

const TrophyRoadConfig* TrophyRoadRewardsManager::CurrentRoad() {
    // Taken before the config check, so the season moves on even when no config is loaded.
    const std::string id = CurrentRoadId();
    if (!_serviceConfig) return nullptr;
    for (const TrophyRoadConfig& road : Config<TrophyRoadRewardsManagerConfig>().TrophyRoadConfig) {
        if (road.RoadId == id) return &road;
    }
    return nullptr;
}

const std::vector<TrophyRewards>& TrophyRoadRewardsManager::GetRoadRewards() {
    // A month without a road is an empty road: nothing to reach, nothing to pay.
    static const std::vector<TrophyRewards> noRoad;
    // The result is a reference into the config or to the static empty list, so it stays valid
    // after the call.
    const TrophyRoadConfig* road = CurrentRoad();
    return road != nullptr ? road->RewardsSteps : noRoad;
}

const TrophyRewards* TrophyRoadRewardsManager::getStepRewards(std::int32_t stepId) {
    for (const TrophyRewards& step : GetRoadRewards()) {
        if (step.StepId == stepId) return &step;
    }
    return nullptr;
}

TrophyRewards TrophyRoadRewardsManager::getNextStepRewards(std::int32_t progress) {
    for (const TrophyRewards& step : GetRoadRewards()) {
        // Relies on ascending steps. With 10, 20 and 30, progress 20 gives step 20, 21 gives 30,
        // and 31 gives the empty step.
        if (step.StepId >= progress) return step;
    }
    return {};
}

TrophyRewards TrophyRoadRewardsManager::getPreviousStepRewards(std::int32_t stepId) {
    const TrophyRewards* found = nullptr;
    for (const TrophyRewards& step : GetRoadRewards()) {
        // Keeps overwriting until the last match: with 10, 20 and 30, id 30 gives 20 and id 10
        // gives the empty step.
        if (step.StepId < stepId) found = &step;
    }
    return found != nullptr ? *found : TrophyRewards{};
}

TrophyRoadRewardsManager::STEP_REWARD_STATE TrophyRoadRewardsManager::getStepState(std::int32_t stepId, bool vipTrack) {
    // Also proves that a config is loaded, which the next line needs, and moves the season on
    // before the mark is read.
    if (getStepRewards(stepId) == nullptr) return STEP_REWARD_STATE::None;
    const CURRENCY progressCurrency = Config<TrophyRoadRewardsManagerConfig>().ProgressCurrency;
    if (!_currencyManager || _currencyManager->GetCurrency(progressCurrency) < stepId) return STEP_REWARD_STATE::NotReached;
    const std::int32_t taken = Mark(vipTrack);
    const std::int32_t previous = getPreviousStepRewards(stepId).StepId;
    if (taken >= stepId) return STEP_REWARD_STATE::Collected;
    // Reached, but an earlier step is still waiting. With steps 10, 20 and 30, a balance of 25 and
    // a mark of 0, step 10 can be collected, 20 is Available and 30 is NotReached; once the mark
    // is 10, step 20 can be collected.
    if (taken < previous) return STEP_REWARD_STATE::Available;
    const bool vip = _vipManager && _vipManager->IsUserVip();
    // A player without VIP sees a reached VIP step as Available, not as collectable.
    return vipTrack && !vip ? STEP_REWARD_STATE::Available : STEP_REWARD_STATE::CanCollect;
}

void TrophyRoadRewardsManager::TakeStepReward(std::int32_t stepId, bool vipTrack) {
    base::Log::Info("TrophyRoadRewardsManager: TakeStepReward {} vip {}", stepId, vipTrack);
    // The season first: last month's marks must not refuse this month's steps.
    const TrophyRewards* step = getStepRewards(stepId);
    // A reference into the save record, so the assignment below changes what gets saved.
    std::int32_t& taken = Mark(vipTrack);
    if (taken >= stepId) {
        base::Log::Info("TrophyRoadRewardsManager: rewards already received, step {}", stepId);
        return;
    }
    if (step == nullptr) {
        base::Log::Info("TrophyRoadRewardsManager: no rewards at step {}", stepId);
        return;
    }
    if (_currencyManager) {
        for (const Currency::CurrencyReward& reward : vipTrack ? step->RewardsVip : step->Rewards) {
            _currencyManager->AddCurrency(reward.CurrencyType(), reward.count, REASON::ProgressRewards,
                                          std::to_string(stepId), PLACE::Progress);
        }
    }
    // Moved before the save and the event, so the saved record includes this step and listeners
    // see it as taken; a second call for the same step is refused above.
    taken = stepId;
    if (_saveManager) _saveManager->Save(false);
    RewardsTaked.Raise();
}

int TrophyRoadRewardsManager::GetLastTakenStepIndex() {
    // Fetched before the mark is read, as it may clear last month's. With steps 10, 20 and 30, a
    // mark of 20 gives 1, and a mark of 0 gives -1.
    const auto& steps = GetRoadRewards();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].StepId == _saveVO.LastStepRewardTaken) return static_cast<int>(i);
    }
    return -1;
}

base::DateTime TrophyRoadRewardsManager::GetSeasonEndTime() const {
    const base::DateTime now = LocalNow();
    // The year is needed for February, which has 28 or 29 days.
    const int lastDay = base::DaysInMonth(now.Year(), now.Month());
    return base::DateTime::Create(now.Year(), now.Month(), lastDay, 0, 0, 0, 0, base::DateTimeKind::Local).value_or(now);
}

}  // namespace Vexmoor::Bonus
