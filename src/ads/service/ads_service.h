#pragma once

#include <string>
#include <vector>

#include "ads/service/ads_service_core.h"

namespace Vexmoor::Ads {

/// Which adapter template a store uses; the template carries one adapter with its own settings.
struct AdsServiceStoreConfig {
    STORE Store = STORE::GooglePlay;
    /// An object template's address.
    std::string AdsPlatformConfigTemplate;
    static void Describe(engine::TypeBuilder<AdsServiceStoreConfig>& b);
};

/// The advert service's record: the placement rules and the adapter template of each store.
struct AdsServiceConfig : ServiceConfig, AdsPlacesSettings {
    std::vector<AdsServiceStoreConfig> Stores;
    static void Describe(engine::TypeBuilder<AdsServiceConfig>& b);
};

/// The single entry point through which the game shows rewarded, interstitial and banner adverts,
/// each at a placement whose authored rules decide whether it may show now. It owns one mediation
/// adapter made from its store's template, pays rewards through the wallet and pauses the game's
/// sound while a full-screen advert runs.
class AdsService : public AdsServiceCore<ServiceWithConfig> {
public:
    void Load() override;
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<AdsServiceConfig>(); }
    void HideBanners() override;
    AdsServiceConfig& Config() const { return ServiceWithConfig::Config<AdsServiceConfig>(); }

    static void Describe(engine::TypeBuilder<AdsService>& b);

protected:
    AdsPlacesSettings& Places() override;
    const char* LogName() const override { return "AdsService"; }
    void OnInterstitialClosedRest() override { StartInterstitialRestTimer(Places().InterstitialInterval); }
    void OnRewardCompletedRest() override { StartInterstitialRestTimer(Places().InterstitialIntervalAfterRewarded); }

private:
    /// Real seconds: neither the time scale nor a popup slows the rest.
    void StartInterstitialRestTimer(std::int32_t seconds);
    std::uint64_t restGeneration = 0;
};

}  // namespace Vexmoor::Ads
