/*
 * Runs the advert service whose rules and adapter come from a config record. Load reads the
 * record, makes the adapter from the current store's template and hands it to the shared core,
 * which calls back here when an interstitial closes or a reward completes so that the rest begins.
 */
#include "ads/service/ads_service.h"

#include "base/log.h"
#include "engine/assets/assets.h"

namespace Vexmoor::Ads {

void AdsServiceStoreConfig::Describe(engine::TypeBuilder<AdsServiceStoreConfig>& b) {
    b.Field("Store", &AdsServiceStoreConfig::Store);
    b.Field("AdsPlatformConfigTemplate", &AdsServiceStoreConfig::AdsPlatformConfigTemplate);
}

void AdsServiceConfig::Describe(engine::TypeBuilder<AdsServiceConfig>& b) {
    b.Base<ServiceConfig>();
    AdsPlacesSettings::DescribeFields(b, "RewardedEnabled");
    b.Field("Stores", &AdsServiceConfig::Stores);
}

void AdsService::Describe(engine::TypeBuilder<AdsService>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAs<IAdsManager>());
    b.Inject("_analyticsManager", &AdsService::analytics);
}

AdsPlacesSettings& AdsService::Places() {
    // Before loading (a view made first), an empty record that allows nothing to match.
    static AdsPlacesSettings unloaded;
    // The reference is to the loaded record itself, so the interval end times of interstitial
    // entries are written into it.
    return _serviceConfig ? static_cast<AdsPlacesSettings&>(Config()) : unloaded;
}

void AdsService::Load() {
    base::Log::Info("AdsService: Load");
    // The record must be loaded first, since the store list below is read from it.
    LoadServiceConfig();
    if (IsTestEnvironment()) {
        ServiceLoadingComplete();
        return;
    }
    IAdsPlatform* platform = nullptr;
    for (const AdsServiceStoreConfig& store : Config().Stores) {
        if (store.Store != StoreConstants::GetCurrentStore() || store.AdsPlatformConfigTemplate.empty()) continue;
        engine::Object* made = engine::Assets::Current().Instantiate(store.AdsPlatformConfigTemplate, &GetObject());
        if (made == nullptr) continue;
        made->SetActive(true);
        // If several entries match the store, the last one that could be made decides the adapter.
        platform = made->GetComponent<IAdsPlatform>();
    }
    if (platform != nullptr) {
        AttachAdapter(platform);
    } else {
        base::Log::Warning("AdsService: Can't find IAdsPlatform on object. Please attach valid Ads platform.");
    }
    ServiceLoadingComplete();
}

void AdsService::StartInterstitialRestTimer(std::int32_t seconds) {
    timerInterstitial = static_cast<float>(seconds);
    // Each start takes a new number, and a callback acts only if its number is still the latest.
    // Rests of 30 seconds started at seconds 0 and 10: the callback at 30 holds 1 against 2 and
    // does nothing, the one at 40 clears the timer. Until then the timer keeps its full value; it
    // isn't counted down.
    const std::uint64_t generation = ++restGeneration;
    InvokeRealtime(seconds, [this, generation] {
        // A later start replaces this one.
        if (generation == restGeneration) timerInterstitial = 0;
    });
}

void AdsService::HideBanners() {
    base::Log::Info("AdsService: HideBanner");
    if (adsPlatform == nullptr || IsTestEnvironment()) return;
    adsPlatform->HideBanners();
    bannerShowed = false;
}

}  // namespace Vexmoor::Ads
