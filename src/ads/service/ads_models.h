#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/records/describe.h"
#include "framework/contracts/ads_manager.h"
#include "framework/contracts/currency_manager.h"

namespace Vexmoor::Ads {

/// The kind of banner a placement asks for.
enum class BANNER_TYPE : std::int32_t { BANNER = 0, SMART = 1, RECTANGLE = 2, NONE = 3 };

/// A rewarded placement's rule: what it pays and how long it rests. Authored; no code defaults.
struct AdsPlaceRewardedModel {
    std::string Name;
    std::vector<Currency::CurrencyReward> RewardCurrency;
    std::string Reward;
    /// Minutes of cool-down after each accepted show; 0 or less: none.
    std::int32_t MinutesInterval = 0;
    std::string CustomData;
    bool Enabled = false;
    static void Describe(engine::TypeBuilder<AdsPlaceRewardedModel>& b);
};

/// An interstitial placement's rule.
struct AdsPlaceInterstitialModel {
    std::string Name;
    std::string CustomData;
    /// Readiness queries refused at this entry before it may show; 0 or less: none.
    std::int32_t ClicksNeedToShow = 0;
    bool Enabled = false;
    /// Seconds; above 0 it replaces the global rest for this placement.
    float IntervalSeconds = 0;
    /// Run-time state, seconds of unscaled time: the placement's own interval runs until then.
    float _intervalEndTime = 0;

    void UpdateNextIntervalDelayTime();
    bool CheckIntervalDelay() const;
    static void Describe(engine::TypeBuilder<AdsPlaceInterstitialModel>& b);
};

/// A banner placement's rule.
struct AdsPlaceBannerModel {
    std::string Name;
    BANNER_TYPE BannerType = BANNER_TYPE::BANNER;
    BANNER_POS Position = BANNER_POS::TOP;
    bool Enabled = false;
    static void Describe(engine::TypeBuilder<AdsPlaceBannerModel>& b);
};

/// The authored rules of every placement, as both advert services hold them.
struct AdsPlacesSettings {
    bool RewardedEnabled = true;
    std::vector<AdsPlaceRewardedModel> Rewarded;
    bool InterstitialEnabled = true;
    /// Seconds of rest after an interstitial.
    std::int32_t InterstitialInterval = 0;
    /// Seconds of rest after a rewarded advert.
    std::int32_t InterstitialIntervalAfterRewarded = 2;
    std::vector<AdsPlaceInterstitialModel> Interstitial;
    bool BannerEnabled = true;
    std::vector<AdsPlaceBannerModel> Banner;

    /// The fields as both records name them, but for the first: the current service's record calls
    /// it "RewardedEnabled", the deprecated manager "_rewardedEnabled".
    template <typename T>
    static void DescribeFields(engine::TypeBuilder<T>& b, const char* rewardedEnabledName) {
        b.Field(rewardedEnabledName, &AdsPlacesSettings::RewardedEnabled);
        b.Field("_adsPlacesRewarded", &AdsPlacesSettings::Rewarded);
        b.Field("_interstitialEnabled", &AdsPlacesSettings::InterstitialEnabled);
        b.Field("_interstitialInterval", &AdsPlacesSettings::InterstitialInterval);
        b.Field("_interstitialIntervalAfterRewarded", &AdsPlacesSettings::InterstitialIntervalAfterRewarded);
        b.Field("_adsPlacesInterstitial", &AdsPlacesSettings::Interstitial);
        b.Field("_bannerEnabled", &AdsPlacesSettings::BannerEnabled);
        b.Field("_adsPlacesBanner", &AdsPlacesSettings::Banner);
    }
};

}  // namespace Vexmoor::Ads

template <>
struct engine::EnumTraits<Vexmoor::Ads::BANNER_TYPE> {
    static std::span<const engine::EnumEntry<Vexmoor::Ads::BANNER_TYPE>> Entries() {
        static constexpr engine::EnumEntry<Vexmoor::Ads::BANNER_TYPE> entries[] = {
            {"BANNER", Vexmoor::Ads::BANNER_TYPE::BANNER},
            {"SMART", Vexmoor::Ads::BANNER_TYPE::SMART},
            {"RECTANGLE", Vexmoor::Ads::BANNER_TYPE::RECTANGLE},
            {"NONE", Vexmoor::Ads::BANNER_TYPE::NONE}};
        return entries;
    }
};
