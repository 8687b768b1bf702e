#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ads/offers/offer_service.h"
#include "engine/assets/assets.h"
#include "framework/contracts/promo_manager.h"
#include "tests/ads/ads_app.h"

namespace Vexmoor::Ads::Testing {
namespace {

std::string ShippedText(const std::string& address) {
    std::ifstream file(std::string(GLYPHWEAVE_SOURCE_ASSETS) + "/" + address + ".json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

template <typename R>
R ShippedRecord(const std::string& address) {
    R record;
    const auto json = base::Json::Parse(ShippedText(address));
    EXPECT_TRUE(json && engine::OverwriteFromJson(record, *json)) << address;
    return record;
}

AdsServiceConfig ShippedRecord() { return ShippedRecord<AdsServiceConfig>("ServiceConfigs/AdsService"); }

/// The promotions part of the promotion manager's record.
struct PromoRecords {
    std::vector<Promo::PromoConfig> PromoConfigs;
    static void Describe(engine::TypeBuilder<PromoRecords>& b) { b.Field("PromoConfigs", &PromoRecords::PromoConfigs); }
};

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

// The offer wall and the rate-us prompt wait for the eleventh level and then rest for days; each
// record names a popup and a behaviour that the game ships.
TEST(ShippedPromotionRecords, OfTheOfferWallAndTheRatePromptAreKindAndComplete) {
    Testing::AdsApp app;
    for (const char* name : {"Offers/OfferCustomPromo", "Offers/RateUsPromo"}) {
        app.economy.t.files.Put(std::string("assets/") + name + ".json", ShippedText(name));
    }
    const auto records = ShippedRecord<PromoRecords>("ServiceConfigs/PromoManagerLocal").PromoConfigs;
    std::vector<std::string> ids;
    for (const Promo::PromoConfig& promo : records) {
        SCOPED_TRACE(promo.PromoID);
        ids.push_back(promo.PromoID);
        EXPECT_FALSE(promo.Placements.empty());
        EXPECT_GE(promo.ShowInterval, 24);
        EXPECT_GT(promo.ActivePeriod, 0);
        const bool waitsForLevels = std::ranges::any_of(promo.MinCurrency, [](const Currency::CurrencyReward& r) {
            return r.CurrencyType() == CURRENCY::Level && r.count > 10;
        });
        EXPECT_TRUE(waitsForLevels);
        const std::string popup = "Popups/" + ToString(ConstantsConvert::StringToPopup(promo.PopupID));
        // Every shipped template is loaded by the shipped-assets test; here it must exist.
        EXPECT_NE(ShippedText(popup).find(promo.PopupID), std::string::npos) << popup;
        engine::Object* behaviour = engine::Assets::Current().Instantiate(promo.CustomPromoBehavior);
        ASSERT_NE(behaviour, nullptr) << promo.CustomPromoBehavior;
        EXPECT_NE(behaviour->GetComponent<Promo::IPromoCustomBehavior>(), nullptr);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"rate_us", "offer_wall"}));
}

// The offer wall's account is a setting: the shipped adapter carries no id and no token.
TEST(ShippedOfferRecords, NameTheAdapterWithoutBuiltInKeys) {
    test::TestApp t;
    const auto record = ShippedRecord<Offer::OfferServiceConfig>("ServiceConfigs/OfferService");
    EXPECT_FALSE(record.UseBackendRewards());
    ASSERT_EQ(record.Stores().size(), 1u);
    EXPECT_EQ(record.Stores()[0].Store, STORE::GooglePlay);
    const std::string adapter = ShippedText(record.Stores()[0].OfferPlatformConfigTemplate);
    EXPECT_NE(adapter.find(R"("_appID": "")"), std::string::npos) << adapter;
    EXPECT_NE(adapter.find(R"("_securityToken": "")"), std::string::npos) << adapter;
}

}  // namespace
}  // namespace Vexmoor::Ads::Testing
