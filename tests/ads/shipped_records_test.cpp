#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/ads/ads_app.h"

namespace Vexmoor::Ads::Testing {
namespace {

AdsServiceConfig ShippedRecord() {
    std::ifstream file(std::string(GLYPHWEAVE_SOURCE_ASSETS) + "/ServiceConfigs/AdsService.json");
    std::stringstream text;
    text << file.rdbuf();
    AdsServiceConfig record;
    const auto json = base::Json::Parse(text.str());
    EXPECT_TRUE(json && engine::OverwriteFromJson(record, *json));
    return record;
}

// Kind to the player: a new player meets no interstitial for ten levels, and then only after
// long rests; every rewarded advert pays and rests before the next.
TEST(ShippedAdvertRecords, AreKindToThePlayer) {
    test::TestApp t;
    const AdsServiceConfig record = ShippedRecord();
    EXPECT_GE(record.InterstitialInterval, 300);
    EXPECT_GE(record.InterstitialIntervalAfterRewarded, 180);
    ASSERT_FALSE(record.Interstitial.empty());
    for (const auto& entry : record.Interstitial) {
        SCOPED_TRACE(entry.Name);
        EXPECT_GE(entry.ClicksNeedToShow, 10);
        EXPECT_TRUE(entry.IntervalSeconds == 0 || entry.IntervalSeconds >= 300);
    }
    ASSERT_FALSE(record.Rewarded.empty());
    for (const auto& entry : record.Rewarded) {
        SCOPED_TRACE(entry.Name);
        EXPECT_TRUE(entry.Enabled);
        ASSERT_EQ(entry.RewardCurrency.size(), 1u);
        EXPECT_TRUE(entry.RewardCurrency[0].CurrencyType().has_value());
        EXPECT_GT(entry.RewardCurrency[0].count, 0);
        EXPECT_EQ(entry.Reward, std::to_string(entry.RewardCurrency[0].count));
        EXPECT_GE(entry.MinutesInterval, 5);
    }
    ASSERT_EQ(record.Stores.size(), 1u);
    EXPECT_EQ(record.Stores[0].AdsPlatformConfigTemplate, "Ads/AdsPlatformApplovin");
    EXPECT_EQ(t.log.Count(base::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace Vexmoor::Ads::Testing
