/*
 * Ties the placement rules to their field names in the authored records and keeps the interval
 * that belongs to a single interstitial placement. The interval is stored as an end time, which
 * later readiness checks compare with the clock.
 */
#include "ads/service/ads_models.h"

#include "engine/core/time.h"

namespace Vexmoor::Ads {

void AdsPlaceRewardedModel::Describe(engine::TypeBuilder<AdsPlaceRewardedModel>& b) {
    b.Field("Name", &AdsPlaceRewardedModel::Name);
    b.Field("RewardCurrency", &AdsPlaceRewardedModel::RewardCurrency);
    b.Field("Reward", &AdsPlaceRewardedModel::Reward);
    b.Field("MinutesInterval", &AdsPlaceRewardedModel::MinutesInterval);
    b.Field("CustomData", &AdsPlaceRewardedModel::CustomData);
    b.Field("Enabled", &AdsPlaceRewardedModel::Enabled);
}

void AdsPlaceInterstitialModel::UpdateNextIntervalDelayTime() {
    // With IntervalSeconds 30 at second 100 the end is 130: the check fails at 129 and passes from
    // 130 on. An interval of 0 ends at once.
    _intervalEndTime = static_cast<float>(engine::Time::RealtimeSinceStartup()) + IntervalSeconds;
}

bool AdsPlaceInterstitialModel::CheckIntervalDelay() const {
    // The end time starts at 0, so a placement whose interval was never started passes.
    return engine::Time::RealtimeSinceStartup() >= _intervalEndTime;
}

void AdsPlaceInterstitialModel::Describe(engine::TypeBuilder<AdsPlaceInterstitialModel>& b) {
    b.Field("Name", &AdsPlaceInterstitialModel::Name);
    b.Field("CustomData", &AdsPlaceInterstitialModel::CustomData);
    b.Field("ClicksNeedToShow", &AdsPlaceInterstitialModel::ClicksNeedToShow);
    b.Field("Enabled", &AdsPlaceInterstitialModel::Enabled);
    b.Field("IntervalSeconds", &AdsPlaceInterstitialModel::IntervalSeconds);
}

void AdsPlaceBannerModel::Describe(engine::TypeBuilder<AdsPlaceBannerModel>& b) {
    b.Field("Name", &AdsPlaceBannerModel::Name);
    b.Field("BannerType", &AdsPlaceBannerModel::BannerType);
    b.Field("Position", &AdsPlaceBannerModel::Position);
    b.Field("Enabled", &AdsPlaceBannerModel::Enabled);
}

}  // namespace Vexmoor::Ads
