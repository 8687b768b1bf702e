#pragma once

#include <vector>

#include "ads/service/ads_service_core.h"

namespace Vexmoor::Ads {

/// The older advert service, kept for older scenes: its rules are fields of its own, its adapter
/// sits on its object or a child, and the rest between interstitials runs from the show rather
/// than the close. Everything else it shares with AdsService.
class AdsManager : public AdsServiceCore<Service>, public AdsPlacesSettings {
public:
    void Load() override;
    void OnFrame() override;
    void HideBanners() override;

    static void Describe(engine::TypeBuilder<AdsManager>& b);

protected:
    AdsPlacesSettings& Places() override { return *this; }
    const char* LogName() const override { return "AdsManager"; }
    void OnInterstitialHandedToAdapter() override { timerInterstitial = static_cast<float>(InterstitialInterval); }
    void OnRewardedAccepted() override {
        timerInterstitial = static_cast<float>(InterstitialIntervalAfterRewarded);
    }
    bool BannerNeedsAdapterFirst() const override { return false; }
};

}  // namespace Vexmoor::Ads
