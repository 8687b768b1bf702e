/*
 * Runs the older advert service with an adapter that sits in the scene and counts the rest between
 * interstitials down frame by frame. Load finds the adapter and attaches it; from then on the
 * shared core decides and runs the shows, reading the timer kept here.
 */
#include "ads/service/ads_manager.h"

#include "base/log.h"
#include "engine/core/time.h"

namespace Vexmoor::Ads {

void AdsManager::Describe(engine::TypeBuilder<AdsManager>& b) {
    b.Base<Service>();
    b.Attribute(BindAs<IAdsManager>());
    b.Inject("analyticsManager", &AdsManager::analytics);
    AdsPlacesSettings::DescribeFields(b, "_rewardedEnabled");
}

void AdsManager::Load() {
    base::Log::Error("AdsManager is deprecated! Use AdsService instead");
    if (IsTestEnvironment()) {
        ServiceLoadingComplete();
        return;
    }
    IAdsPlatform* platform = GetObject().GetComponent<IAdsPlatform>();
    // The object's own adapter wins; children are searched when it has none.
    if (platform == nullptr) platform = GetObject().GetComponentInChildren<IAdsPlatform>(true);
    if (platform == nullptr) {
        base::Log::Warning("AdsManager: Can't find IAdsPlatform on object or childs. Please attach valid Ads platform.");
        ServiceLoadingComplete();
        return;
    }
    AttachAdapter(platform);
    ServiceLoadingComplete();
}

void AdsManager::OnFrame() {
    // Unscaled time keeps the rest running at time scale 0. The last step may end slightly below
    // zero, which counts as ended.
    if (timerInterstitial > 0) timerInterstitial -= static_cast<float>(engine::Time::UnscaledDeltaTime());
}

void AdsManager::HideBanners() {
    base::Log::Info("AdsManager: HideBanner");
    if (IsTestEnvironment()) return;
    if (adsPlatform != nullptr) adsPlatform->HideBanners();
    bannerShowed = false;
}

}  // namespace Vexmoor::Ads
