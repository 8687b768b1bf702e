/*
 * Plays the trophy road through simulated months and checks what each step pays, on the free track
 * and on the VIP track. The Sun balance decides which steps are reached, and each track keeps one
 * mark, the step taken last. The calendar month picks the road, and the first look-up in a new
 * month starts a season and clears both marks. Restarts hand the previous app to the next one
 * together with the time away, so balances and marks carry over.
 */
#include <gtest/gtest.h>

#include "economy/trophy/trophy_road_rewards_manager.h"
#include "economy/vip/vip_manager.h"
#include "tests/economy/economy_app.h"

namespace Vexmoor::Testing {

using Bonus::TrophyRoadRewardsManager;
using State = TrophyRoadRewardsManager::STEP_REWARD_STATE;

constexpr std::int64_t kFebruaryFirst2027 = 1801440000000;  // 2027-02-01 00:00 UTC

// Two roads serve January and February; later months have none. Step 10 is in both but pays 10
// coins on the first and 7 on the second, so a balance shows which road paid.
std::map<std::string, std::string> TrophyConfigs() {
    return {{"CurrencyService", R"({"CurrencyTypes": [{"UniqueID": "Level", "DefaultValue": 1},
                {"UniqueID": "Coins", "DefaultValue": 0}, {"UniqueID": "Hint", "DefaultValue": 0},
                {"UniqueID": "Sun", "DefaultValue": 0}, {"UniqueID": "Vip", "DefaultValue": 0}]})"},
            {"TrophyRoadRewardsManager", R"({"ProgressCurrency": "Sun", "TrophyRoadConfig": [
                {"RoadId": "road_1", "RewardsSteps": [
                    {"StepId": 10, "Rewards": [{"currencyId": "Coins", "count": 10}], "RewardsVip": [{"currencyId": "Hint", "count": 1}]},
                    {"StepId": 20, "Rewards": [{"currencyId": "Coins", "count": 20}], "RewardsVip": [{"currencyId": "Hint", "count": 2}]},
                    {"StepId": 30, "Rewards": [{"currencyId": "Coins", "count": 30}], "RewardsVip": [{"currencyId": "Hint", "count": 3}]}]},
                {"RoadId": "road_2", "RewardsSteps": [
                    {"StepId": 5, "Rewards": [{"currencyId": "Coins", "count": 5}], "RewardsVip": [{"currencyId": "Hint", "count": 5}]},
                    {"StepId": 10, "Rewards": [{"currencyId": "Coins", "count": 7}], "RewardsVip": []}]}]})"}};
}

// Members are initialised in declaration order, so VipManager starts before the road manager.
struct TrophyApp : EconomyApp {
    Vip::VipManager* vip;
    TrophyRoadRewardsManager* road;
    explicit TrophyApp(const TrophyApp* previous = nullptr, std::int64_t awayMillis = 0)
        : EconomyApp(TrophyConfigs(), previous, awayMillis),
          vip(Start<Vip::VipManager>("Vip")),
          road(Start<TrophyRoadRewardsManager>("TrophyRoad")) {}
    // Sets the balance outright instead of adding to it, so a test can also lower it below a step
    // already reached.
    void Suns(int balance) { wallet->SetCurrencyBalance(CURRENCY::Sun, balance, REASON::Cheat, "", PLACE::Game); }
};

TEST(TrophyRoad, StepsAreReachedByTheBalanceAndCollectedInOrderPerTrack) {
    TrophyApp a;
    a.Suns(35);
    EXPECT_EQ(a.road->getStepState(10, false), State::CanCollect);  // the first step has no step before it
    // Available means reached but not yet collectable: 35 suns cover step 20, but step 10 has not
    // been taken.
    EXPECT_EQ(a.road->getStepState(20, false), State::Available);
    EXPECT_EQ(a.road->getStepState(30, false), State::Available);
    EXPECT_EQ(a.road->getStepState(15, false), State::None);
    EXPECT_EQ(a.road->getStepState(10, true), State::Available);  // not VIP
    EXPECT_EQ(a.road->GetLastTakenStepIndex(), -1);
    // A step id of 0 stands for "no such step". Nothing lies above 31, while the first step above
    // 11 is 20.
    EXPECT_EQ(a.road->getNextStepRewards(31).StepId, 0);
    EXPECT_EQ(a.road->getNextStepRewards(11).StepId, 20);
    EXPECT_EQ(a.road->getPreviousStepRewards(10).StepId, 0);
    EXPECT_EQ(a.road->getPreviousStepRewards(30).StepId, 20);

    int taken = 0;
    // Declared after taken, so it is destroyed first and the handler's reference does not outlive
    // the counter.
    base::Lifetime owner;
    a.road->RewardsTaked.Subscribe(owner, [&] { ++taken; });
    a.road->TakeStepReward(10, false);
    EXPECT_EQ(a.Balance(CURRENCY::Coins), 10);
    EXPECT_EQ(a.road->getStepState(10, false), State::Collected);
    EXPECT_EQ(a.road->getStepState(20, false), State::CanCollect);
    EXPECT_EQ(a.road->GetLastTakenStepIndex(), 0);
    // Neither a repeated take nor an unknown step pays or raises the event, so the coins stay at
    // 10 and the count at 1.
    a.road->TakeStepReward(10, false);
    a.road->TakeStepReward(15, false);
    EXPECT_EQ(a.Balance(CURRENCY::Coins), 10);
    EXPECT_EQ(taken, 1);

    a.wallet->AddCurrency(CURRENCY::Vip, 1, REASON::Iap, "vip", PLACE::Shop);
    EXPECT_EQ(a.road->getStepState(10, true), State::CanCollect);
    a.road->TakeStepReward(30, true);  // order is the caller's to keep; the mark closes the lower steps
    // Only step 30's own 3 hints are paid; the 1 and 2 of the steps it closes are lost.
    EXPECT_EQ(a.Balance(CURRENCY::Hint), 3);
    EXPECT_EQ(a.road->getStepState(10, true), State::Collected);
    EXPECT_EQ(a.road->getStepState(20, false), State::CanCollect);  // the tracks are apart

    // The balance is tested before the mark: 15 suns no longer reach step 30, whatever has been
    // collected.
    a.Suns(15);
    EXPECT_EQ(a.road->getStepState(30, true), State::NotReached);  // even though its mark says collected
}

TEST(TrophyRoad, ANewMonthResetsBothTracksOnceAndMarksLastAcrossARestart) {
    auto first = std::make_unique<TrophyApp>();
    EXPECT_EQ(first->road->SaveRecord().CurrentSeason, 0);
    EXPECT_FALSE(first->saves->SavePending());
    EXPECT_EQ(first->road->GetRoadRewards().size(), 3u);  // the first look-up starts the season
    EXPECT_EQ(first->road->SaveRecord().CurrentSeason, 1);
    EXPECT_TRUE(first->saves->SavePending());
    first->Suns(40);
    first->wallet->AddCurrency(CURRENCY::Vip, 1, REASON::Iap, "vip", PLACE::Shop);
    // Taken without step 10, so it pays 20 coins and moves the free mark straight to 20. The VIP
    // mark goes to 10 and pays 1 hint.
    first->road->TakeStepReward(20, false);
    first->road->TakeStepReward(10, true);
    first->Pass(1);
    first->t.Quit();

    // Later the same month, after a clock set back by a day: the marks hold, nothing pays twice.
    auto second = std::make_unique<TrophyApp>(first.get(), 10 * 24 * kHourMillis);
    // Ten days ahead and one back still falls in January, so the season must not start again.
    second->MoveClock(-24 * kHourMillis);
    EXPECT_EQ(second->road->getStepState(20, false), State::Collected);
    second->road->TakeStepReward(20, false);
    second->road->TakeStepReward(10, true);
    EXPECT_EQ(second->Balance(CURRENCY::Coins), 20);
    EXPECT_EQ(second->Balance(CURRENCY::Hint), 1);
    second->Pass(1);
    second->t.Quit();

    // February: February's road from its start, on both tracks, with the old marks gone.
    TrophyApp third(second.get(), kFebruaryFirst2027 + kMinuteMillis - second->t.clock.wallMillis);
    // The time away is worked out from the second app's clock, which had been moved, and lands one
    // minute into February. The 40 suns are kept, so step 5 is reached at once.
    EXPECT_EQ(third.road->getStepState(5, false), State::CanCollect);
    EXPECT_EQ(third.road->getStepState(5, true), State::CanCollect);
    EXPECT_EQ(third.road->SaveRecord().LastStepRewardTaken, 0);
    EXPECT_EQ(third.road->SaveRecord().LastVipStepRewardTaken, 0);
    EXPECT_EQ(third.road->SaveRecord().CurrentSeason, 2);
    EXPECT_EQ(third.road->GetSeasonEndTime().FormatDefault(), "02/28/2027 00:00:00");
    third.road->TakeStepReward(10, false);
    // The 20 coins from January plus the 7 of February's step 10.
    EXPECT_EQ(third.Balance(CURRENCY::Coins), 27);
    third.Pass(1);
    third.t.Quit();

    // A take that is the first look-up of a new month is not refused by last month's mark of 10.
    TrophyApp fourth(&third, 340LL * 24 * kHourMillis);  // January 2028
    fourth.road->TakeStepReward(10, false);
    // January uses the first road again, so step 10 pays 10 on top of 27. The season has to roll
    // over before the take is compared with the old mark, which is also 10.
    EXPECT_EQ(fourth.Balance(CURRENCY::Coins), 37);
}

TEST(TrophyRoad, AMonthWithoutARoadIsAnEmptyRoadAndLeapFebruaryEndsOnThe29th) {
    TrophyApp a;
    // Forty days after 1 February is 13 March, a month without a road in the configuration.
    a.MoveClock(kFebruaryFirst2027 + 40LL * 24 * kHourMillis - a.t.clock.wallMillis);  // March 2027
    a.Suns(100);
    EXPECT_TRUE(a.road->GetRoadRewards().empty());
    EXPECT_EQ(a.road->getStepState(10, false), State::None);
    EXPECT_EQ(a.road->getNextStepRewards(0).StepId, 0);
    EXPECT_EQ(a.road->GetLastTakenStepIndex(), -1);
    // A take on an empty road pays nothing and leaves a log line instead of failing.
    a.road->TakeStepReward(10, false);
    EXPECT_EQ(a.Balance(CURRENCY::Coins), 0);
    EXPECT_TRUE(a.t.log.Contains("TrophyRoadRewardsManager: no rewards at step 10"));

    // A net 335 days on from 13 March 2027 gives 11 February 2028, in a leap year.
    a.MoveClock(365LL * 24 * kHourMillis - 30LL * 24 * kHourMillis);  // February 2028
    EXPECT_EQ(a.road->GetSeasonEndTime().FormatDefault(), "02/29/2028 00:00:00");
}

}  // namespace Vexmoor::Testing
