/*
 * Holds the configuration records in the source assets to rules that the game's services depend
 * on. One test starts the bonus, road, refill and VIP services on those records and checks that
 * rewards are payable and steps well ordered; the other checks the skins for distinct art,
 * readable letters and a way to unlock them. Shipped reads the JSON and EconomyApp receives it as
 * service configs, so the real managers do the parsing. A change to a record can therefore fail
 * here without any change to code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "economy/bonus/hourly_bonus_manager.h"
#include "economy/progress/progress_rewards_manager.h"
#include "economy/refill/currency_refill_service.h"
#include "economy/skins/skins_manager.h"
#include "economy/skins/skins_progress_unlocker.h"
#include "economy/skins/skins_shop_service.h"
#include "economy/trophy/trophy_road_rewards_manager.h"
#include "economy/vip/vip_hourly_bonus.h"
#include "economy/vip/vip_manager.h"
#include "tests/economy/economy_app.h"

namespace Vexmoor::Testing {

// The folder comes from a macro set by the build. A file that cannot be opened yields an empty
// string and no error here, so a wrong name shows up later, in the service that receives the text.
std::string Shipped(const std::string& name) {
    std::ifstream in(std::string(GLYPHWEAVE_SOURCE_ASSETS) + "/ServiceConfigs/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every reward names a currency that the shipped wallet holds, with a positive amount.
void ExpectPayable(EconomyApp& a, const std::vector<Currency::CurrencyReward>& rewards, const std::string& where) {
    // An empty list would pass the loop below without a single check, so it is refused first.
    EXPECT_FALSE(rewards.empty()) << where;
    for (const auto& reward : rewards) {
        // A balance below zero is taken as the sign that the wallet does not hold the currency;
        // zero is a valid balance.
        EXPECT_GE(a.wallet->GetCurrency(reward.CurrencyType()), 0) << where << " " << reward.currencyId;
        EXPECT_GT(reward.count, 0) << where;
    }
}

/// The shipped wallet and the shipped records of the bonuses, roads and refill, started together.
struct ShippedApp : EconomyApp {
    // The configs go to the base class before any service starts, as the services depend on them.
    // The VIP manager is started first and the VIP bonus, which no test needs a pointer to, last.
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
        // A next step of 0 means that none is left, so the strict comparison also catches a path
        // that ends too early. The fatal form matters: the rewards of that step are dereferenced
        // two lines below.
        const int next = a.progress->getStepRewardsProgress(level).nextStep;
        ASSERT_GT(next, level) << level;
        EXPECT_LE(next - level, 10) << level;
        ExpectPayable(a, a.progress->getStepRewards(next)->Rewards, "level " + std::to_string(next));
    }

    // Each month has its road of suns, ascending, with both tracks on every step.
    for (int month = 1; month <= 12; ++month) {
        // Noon in the middle of the month keeps the date within that month whatever the local time
        // zone is.
        const auto start = base::DateTime::Create(2027, month, 15, 12, 0).value();
        // The road is chosen by the app's wall clock, so the clock has to be moved before the
        // steps are asked for.
        a.t.clock.wallMillis = start.ToUnixMilliseconds();
        const auto& steps = a.road->GetRoadRewards();
        ASSERT_GE(steps.size(), 10u) << month;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // The first step has no predecessor. From the second on, an id equal to the one before
            // fails too, so duplicates are caught.
            if (i > 0) {
                EXPECT_GT(steps[i].StepId, steps[i - 1].StepId) << month;
            }
            const std::string where = "road_" + std::to_string(month) + " step " + std::to_string(steps[i].StepId);
            ExpectPayable(a, steps[i].Rewards, where);
            ExpectPayable(a, steps[i].RewardsVip, where + " vip");
        }
    }
}

/// WCAG contrast of two opaque colours.
double Contrast(const base::Color& a, const base::Color& b) {
    // Turns a stored channel value into linear light, with a straight line for the darkest values
    // and a power curve above them, because luminance is a weighted sum of linear values.
    auto channel = [](float c) { return c <= 0.03928f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    auto luminance = [&](const base::Color& c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour always goes on top, so the order of the arguments does not matter. White
    // on black gives 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ShippedRecords, SkinsDifferAtAGlanceKeepTheirLettersReadableAndAreAllReachable) {
    EconomyApp a({{"CurrencyService", Shipped("CurrencyService")}, {"SkinsManager", Shipped("SkinsManager")},
                  {"SkinsShopService", Shipped("SkinsShopService")}, {"SkinsProgressUnlocker", Shipped("SkinsProgressUnlocker")}});
    a.Start<Skins::SkinsManager>("Skins");
    auto* shop = a.Start<Skins::SkinsShopService>("Shop");
    auto* progress = a.Start<Skins::SkinsProgressUnlocker>("Progress");
    // The skins are read through static functions, so the manager has to be started before this
    // line. Group 0 is the one examined throughout.
    const auto& skins = Skins::SkinsManager::Skins(0);
    ASSERT_GE(skins.size(), 6u);
    // Dereferences the item without a check; the assertion at the top of the loop makes sure that
    // the ids used here exist for the skin.
    auto colour = [](const std::string& id, const std::string& skin) {
        return Skins::SkinsManager::GetSkinItem(id, 0, skin)->GetColor();
    };
    // Sets drop duplicates, so after the loop their sizes match the number of skins only if no two
    // skins share a background or a wheel.
    std::set<std::string> backgrounds, wheels;
    for (const auto& skin : skins) {
        for (const char* id : {"Background", "Wheel", "Cell", "CellFound", "Accent", "WeelLetterNormal", "WeelLeterActive",
                               "GridCellLeterHint", "GridCellLeterFound", "MapIcon", "ShopIcon"}) {
            ASSERT_NE(Skins::SkinsManager::GetSkinItem(id, 0, skin.name), nullptr) << skin.name << " " << id;
        }
        backgrounds.insert(Skins::SkinsManager::GetSkinItem("Background", 0, skin.name)->GetResourcesPath());
        wheels.insert(Skins::SkinsManager::GetSkinItem("Wheel", 0, skin.name)->GetResourcesPath());
        // Letters on the wheel (whose disc is painted in the cell colour), on the selected letter's
        // accent, and on the board's two kinds of cell.
        EXPECT_GE(Contrast(colour("WeelLetterNormal", skin.name), colour("Cell", skin.name)), 4.5) << skin.name;
        EXPECT_GE(Contrast(colour("WeelLeterActive", skin.name), colour("Accent", skin.name)), 4.5) << skin.name;
        EXPECT_GE(Contrast(colour("GridCellLeterHint", skin.name), colour("Cell", skin.name)), 4.5) << skin.name;
        EXPECT_GE(Contrast(colour("GridCellLeterFound", skin.name), colour("CellFound", skin.name)), 4.5) << skin.name;
        for (const char* id : {"Background", "Wheel"}) {
            // The resource path has no extension: the art is looked for as an SVG drawing, while
            // the shop icon further down has to be a JSON asset.
            const std::string art = Skins::SkinsManager::GetSkinItem(id, 0, skin.name)->GetResourcesPath();
            EXPECT_TRUE(std::ifstream(std::string(GLYPHWEAVE_SOURCE_ASSETS) + "/" + art + ".svg").good()) << art;
        }
        const std::string icon = Skins::SkinsManager::GetSkinItem("ShopIcon", 0, skin.name)->GetResourcesPath();
        EXPECT_TRUE(std::ifstream(std::string(GLYPHWEAVE_SOURCE_ASSETS) + "/" + icon + ".json").good()) << icon;
    }
    EXPECT_EQ(backgrounds.size(), skins.size());
    EXPECT_EQ(wheels.size(), skins.size());

    // Every skin but the first is locked, and each is reached one way: progress, coins or VIP.
    int byProgress = 0, byCoins = 0, byVip = 0;
    for (const auto& skin : skins) {
        // Counts the ways to unlock this skin, beginning with the progress path, where a step id
        // above 0 means that a step unlocks it.
        int ways = progress->GetStepIDForSkin(skin.name) > 0 ? 1 : 0;
        byProgress += ways;
        for (const auto& offer : shop->Skins()) {
            // An offer without a positive price is not counted as a way to get the skin.
            if (offer.SkinID != skin.name || offer.CurrencyPrice.count <= 0) continue;
            ++ways;
            (offer.UnlockByTotalValue ? byVip : byCoins) += 1;
        }
        // Compares addresses, which works because the loop variable is a reference into the same
        // list. The first skin must be open and the others locked.
        EXPECT_EQ(skin.isLocked, &skin != &skins.front()) << skin.name;
        if (skin.isLocked) {
            // Two ways are as wrong as none: a skin that is both sold and won on the progress path
            // fails here.
            EXPECT_EQ(ways, 1) << skin.name;
        }
    }
    EXPECT_GE(byProgress, 2);
    EXPECT_GE(byCoins, 2);
    EXPECT_EQ(byVip, 1);
    // The checks above start from the skins; these two loops go the other way, so a step or an
    // offer that names an unknown skin is found as well.
    for (const auto& step : progress->GetAllSteps()) {
        EXPECT_NE(Skins::SkinsManager::GetSkinByID(step.UnlockedSkinName, step.UnlockedGroupID), nullptr) << step.UnlockedSkinName;
    }
    for (const auto& offer : shop->Skins()) {
        EXPECT_NE(Skins::SkinsManager::GetSkinByID(offer.SkinID, offer.GroupID), nullptr) << offer.SkinID;
        EXPECT_GE(a.wallet->GetCurrency(offer.CurrencyPrice.CurrencyType()), 0) << offer.SkinID;
    }
}

}  // namespace Vexmoor::Testing
