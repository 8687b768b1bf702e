/*
 * Checks the rewards paid for reaching configured steps: which steps surround a level, what state
 * a step is in, and that taking a step pays into the wallet once. ProgressApp starts the manager
 * on a small wallet and three steps, and can be started on the data of an earlier ProgressApp to
 * act out a restart. The manager remembers the last step taken, so taking steps out of order
 * changes what can still be taken.
 */
#include <gtest/gtest.h>

#include "economy/progress/progress_rewards_manager.h"
#include "tests/economy/economy_app.h"

namespace Vexmoor::Testing {

using Bonus::ProgressRewardsManager;
using State = ProgressRewardsManager::STEP_REWARD_STATE;

// Coins and hints start at 0, so a balance in the tests is exactly the sum of the rewards paid.
std::map<std::string, std::string> ProgressConfigs() {
    return {{"CurrencyService", R"({"CurrencyTypes": [{"UniqueID": "Level", "DefaultValue": 1},
                {"UniqueID": "Coins", "DefaultValue": 0}, {"UniqueID": "Hint", "DefaultValue": 0}]})"},
            {"ProgressRewardsManager", R"({"RewardsSteps": [
                {"StepId": 5, "Rewards": [{"currencyId": "coins", "count": 20}]},
                {"StepId": 10, "Rewards": [{"currencyId": "Coins", "count": 40}, {"currencyId": "Hint", "count": 1}]},
                {"StepId": 15, "Rewards": [{"currencyId": "Coins", "count": 60}]}]})"}};
}

struct ProgressApp : EconomyApp {
    ProgressRewardsManager* progress;
    // Without a previous app the save starts fresh; with one, its data is carried over through the
    // base class.
    explicit ProgressApp(const ProgressApp* previous = nullptr)
        : EconomyApp(ProgressConfigs(), previous), progress(Start<ProgressRewardsManager>("Progress")) {}
};

TEST(ProgressRewards, StepsAroundALevelComeFromTheConfiguredSteps) {
    ProgressApp a;
    struct Case {
        int step, last, next;
    };
    // A step that is reached counts as the last one, so 5 gives 5 and 10. Zero stands for no step
    // on that side: 3 has none behind it and 15 none ahead.
    for (const Case& c : {Case{11, 10, 15}, Case{3, 0, 5}, Case{15, 15, 0}, Case{5, 5, 10}, Case{0, 0, 5}}) {
        const auto progress = a.progress->getStepRewardsProgress(c.step);
        EXPECT_EQ(progress.lastStep, c.last) << c.step;
        EXPECT_EQ(progress.currentStep, c.step) << c.step;
        EXPECT_EQ(progress.nextStep, c.next) << c.step;
    }
    EXPECT_EQ(a.progress->getStepState(5), State::Available);
    EXPECT_EQ(a.progress->getStepState(6), State::None);
    ASSERT_NE(a.progress->getStepRewards(10), nullptr);
    EXPECT_EQ(a.progress->getStepRewards(10)->Rewards.at(0).count, 40);
}

TEST(ProgressRewards, EachStepPaysOnceAcrossARestartAndAHigherStepClosesTheLowerOnes) {
    auto first = std::make_unique<ProgressApp>();
    int taken = 0;
    base::Lifetime owner;
    first->progress->RewardsTaked.Subscribe(owner, [&] { ++taken; });
    first->progress->TakeStepReward(10);
    EXPECT_EQ(first->Balance(CURRENCY::Coins), 40);
    EXPECT_EQ(first->Balance(CURRENCY::Hint), 1);
    EXPECT_EQ(taken, 1);
    // Taking a reward also asks for a save; without it the payment could be repeated after a
    // restart.
    EXPECT_TRUE(first->saves->SavePending());
    first->progress->TakeStepReward(10);
    first->progress->TakeStepReward(5);  // passed over, and now out of reach
    first->progress->TakeStepReward(12);
    EXPECT_EQ(first->Balance(CURRENCY::Coins), 40);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(first->progress->getStepState(5), State::Collected);
    EXPECT_TRUE(first->t.log.Contains("ProgressRewardsManager: rewards already received, step 5"));
    EXPECT_TRUE(first->t.log.Contains("ProgressRewardsManager: no rewards at step 12"));
    // Time passes and the app quits before the second one starts, so that the pending save is
    // written for it to read.
    first->Pass(1);
    first->t.Quit();

    ProgressApp second(first.get());
    EXPECT_EQ(second.progress->SaveRecord().LastTakeStep, 10);
    second.progress->TakeStepReward(10);
    EXPECT_EQ(second.Balance(CURRENCY::Coins), 40);
    second.progress->TakeStepReward(15);
    // Only step 15 pays after the restart: 40 carried over plus 60 gives 100.
    EXPECT_EQ(second.Balance(CURRENCY::Coins), 100);
}

}  // namespace Vexmoor::Testing
