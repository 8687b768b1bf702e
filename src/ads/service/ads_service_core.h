#pragma once

#include <string>
#include <vector>

#include "ads/platforms/ads_platform.h"
#include "ads/service/ads_models.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/contracts/ads_manager.h"
#include "framework/services/service.h"

namespace Vexmoor::Ads {

/// What both advert services share: the placement rules, the look-ups, paying rewards, the
/// adapter's notifications, analytics and the audio pause. They differ in where their rules and
/// adapter come from and in when the rest between interstitials begins; `Base` is the service
/// base each one stands on.
template <typename Base>
class AdsServiceCore : public Base, public IAdsManager {
public:
    /// The preference key that holds a rewarded placement's last accepted show.
    static std::string RewardDateKey(PLACE place);

    bool IsAdsAvailibleOnThisStore() override { return adsPlatform != nullptr; }
    std::optional<BannerOffsets> GetBannerOffsets() override;
    bool IsAdsShowedNow() override { return isAdsShowedNow; }
    bool IsAnyInterstitialReady(PLACE adsPlaceName, bool increaseCounter = false) override;
    void ShowInterstitial(PLACE adsPlaceName, Callback onShowed = {}, Callback onClosed = {}) override;
    std::string GetInterstitialCustomData(PLACE adsPlaceName) override;
    void ProlongInterstitialIntervalDelayTime(PLACE adsPlace) override;
    bool IsAnyRewardedReady(PLACE adsPlaceName) override;
    void ShowRewarded(PLACE adsPlaceName, const std::string& customReward, Callback onSuccess = {},
                      Callback onFailure = {}) override;
    std::chrono::duration<double> GetTimeForRewardedReady(PLACE adsPlaceName) override;
    std::string GetAdsPlaceRewardString(PLACE adsPlaceName) override;
    std::int32_t GetAdsPlaceRewardInt(PLACE adsPlaceName) override;
    std::vector<Currency::CurrencyReward> GetAdsPlaceRewardCurrency(PLACE adsPlaceName) override;
    std::string GetRewardCustomData(PLACE adsPlaceName) override;
    bool IsBannerReady(PLACE adsPlaceName) override;
    void ShowBanner(PLACE adsPlaceName) override;
    bool IsBannerShowed() override { return bannerShowed; }
    PLACE GetCurrentBannerAdsPlace() override { return currentBannerAdsPlace; }

    /// A device in a test lab: no advert is shown or hidden there. Asked anew at every call.
    static bool IsTestEnvironment();
    std::int32_t GetAdsPlaceMinutesInterval(PLACE adsPlaceName);
    /// Seconds left of the global rest between interstitials; 0 when none runs.
    float InterstitialRestSeconds() const { return timerInterstitial; }

protected:
    /// The authored rules; the interstitial entries also hold their run-time intervals.
    virtual AdsPlacesSettings& Places() = 0;
    /// "AdsService" or "AdsManager", the start of the service's log lines.
    virtual const char* LogName() const = 0;
    // When the rest between interstitials begins: each service overrides the moments it uses.
    virtual void OnInterstitialHandedToAdapter() {}
    virtual void OnRewardedAccepted() {}
    virtual void OnInterstitialClosedRest() {}
    virtual void OnRewardCompletedRest() {}
    /// The live service refuses banners without an adapter before it reads its rules.
    virtual bool BannerNeedsAdapterFirst() const { return true; }

    /// Subscribes to the adapter's notifications and starts it with the enabled kinds.
    void AttachAdapter(IAdsPlatform* platform);
    AdsPlaceInterstitialModel* GetInterstitialModel(PLACE place);
    bool IsInterstitialGlobalReady(PLACE place);
    bool IsGlobalRewardedReady(PLACE place);
    /// The banner rules alone, without the adapter.
    bool IsBannerAllowed(PLACE place);
    /// Pays the current placement's rewards and reports the completion.
    void CompleteReward();
    void SendAdsEvent(const char* key, PLACE place);

    engine::Ref<Analytics::IAnalyticsManager> analytics;
    IAdsPlatform* adsPlatform = nullptr;  // a component of a child object, or of this one
    bool isAdsShowedNow = false;
    float timerInterstitial = 0;  // seconds
    PLACE currentAdsPlace = PLACE::Loading;
    std::string currentRewardedCustomReward;
    Callback currentRewardedOnSuccess, currentRewardedOnFailure;
    Callback currentInterstitialShowedEvent, currentInterstitialClosedEvent;
    bool bannerShowed = false;
    PLACE currentBannerAdsPlace = PLACE::Loading;
    std::vector<std::int32_t> interstitialClickCounters;

private:
    void OnRewardStarted();
    void OnRewardErrorShowed();
    void OnRewardCanceled();
    void OnInterstitialShowed();
    void OnInterstitialClosed();
};

extern template class AdsServiceCore<Service>;
extern template class AdsServiceCore<ServiceWithConfig>;

}  // namespace Vexmoor::Ads
