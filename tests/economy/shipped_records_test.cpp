#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "economy/bonus/hourly_bonus_manager.h"
#include "economy/progress/progress_rewards_manager.h"
#include "economy/refill/currency_refill_service.h"
#include "economy/trophy/trophy_road_rewards_manager.h"
#include "economy/vip/vip_hourly_bonus.h"
#include "economy/vip/vip_manager.h"
#include "tests/economy/economy_app.h"

namespace Vexmoor::Testing {

std::string Shipped(const std::string& name) {
    std::ifstream in(std::string(GLYPHWEAVE_SOURCE_ASSETS) + "/ServiceConfigs/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every reward names a currency that the shipped wallet holds, with a positive amount.
void ExpectPayable(EconomyApp& a, const std::vector<Currency::CurrencyReward>& rewards, const std::string& where) {
    EXPECT_FALSE(rewards.empty()) << where;
    for (const auto& reward : rewards) {
        EXPECT_GE(a.wallet->GetCurrency(reward.CurrencyType()), 0) << where << " " << reward.currencyId;
        EXPECT_GT(reward.count, 0) << where;
    }
}

/// The shipped wallet and the shipped records of the bonuses, roads and refill, started together.
struct ShippedApp : EconomyApp {
    ShippedApp()
        : EconomyApp({{"CurrencyService", Shipped("CurrencyService")},
                      {"CurrencyRefillService", Shipped("CurrencyRefillService")},
                      {"HourlyBonusManager", Shipped("HourlyBonusManager")},
                      {"ProgressRewardsManager", Shipped("ProgressRewardsManager")},
                      {"TrophyRoadRewardsManager", Shipped("TrophyRoadRewardsManager")},
                      {"VipManager", Shipped("VipManager")},
                      {"VipHourlyBonus", Shipped("VipHourlyBonus")}}) {
        vip = Start<Vip::VipManager>("Vip");
        refill = Start<Currency::CurrencyRefillService>("Refill");
        hourly = Start<Bonus::HourlyBonusManager>("Hourly");
        progress = Start<Bonus::ProgressRewardsManager>("Progress");
        road = Start<Bonus::TrophyRoadRewardsManager>("Road");
        Start<Vip::VipHourlyBonus>("VipBonus");
    }
    Vip::VipManager* vip;
    Currency::CurrencyRefillService* refill;
    Bonus::HourlyBonusManager* hourly;
    Bonus::ProgressRewardsManager* progress;
    Bonus::TrophyRoadRewardsManager* road;
};

TEST(ShippedRecords, ReadCleanlyAndPayOnlyCurrenciesOfTheWallet) {
    ShippedApp a;
    std::vector<std::string> complaints;
    for (const std::string& line : a.t.log.Lines(base::LogLevel::Warning)) {
        // Services this test leaves out (remote configuration, analytics, promotions) are not faults.
        if (line.find("The requested service is not registered") == std::string::npos) complaints.push_back(line);
    }
    EXPECT_TRUE(complaints.empty()) << ::testing::PrintToString(complaints);

    EXPECT_GE(a.wallet->GetCurrency(ConstantsConvert::StringToCurrency(a.hourly->GetBonusCurrencyID())), 0);
    EXPECT_GT(a.hourly->GetBonusCurrencyValue(), 0);
    EXPECT_TRUE(a.hourly->IsBonusReady());
    EXPECT_GT(a.refill->GetValueForRefill(CURRENCY::Hint), 0);

    // A reward always lies ahead on the level path, from the first level to the last.
    for (int level = 1; level < 1000; ++level) {
        const int next = a.progress->getStepRewardsProgress(level).nextStep;
        ASSERT_GT(next, level) << level;
        EXPECT_LE(next - level, 10) << level;
        ExpectPayable(a, a.progress->getStepRewards(next)->Rewards, "level " + std::to_string(next));
    }

    // Each month has its road of suns, ascending, with both tracks on every step.
    for (int month = 1; month <= 12; ++month) {
        const auto start = base::DateTime::Create(2027, month, 15, 12, 0).value();
        a.t.clock.wallMillis = start.ToUnixMilliseconds();
        const auto& steps = a.road->GetRoadRewards();
        ASSERT_GE(steps.size(), 10u) << month;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (i > 0) {
                EXPECT_GT(steps[i].StepId, steps[i - 1].StepId) << month;
            }
            const std::string where = "road_" + std::to_string(month) + " step " + std::to_string(steps[i].StepId);
            ExpectPayable(a, steps[i].Rewards, where);
            ExpectPayable(a, steps[i].RewardsVip, where + " vip");
        }
    }
}

}  // namespace Vexmoor::Testing
