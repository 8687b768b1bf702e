#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/platforms/ads_platform.h"
#include "engine/core/object.h"
#include "platform/mediation_sdk.h"

namespace Vexmoor::Ads {

/// The mediation SDK the adapters talk to: the device's on a phone, a stand-in on the desktop;
/// none where the device has none. Not owned here.
struct MediationBackend {
    platform::IMediationSdk* sdk = nullptr;
    /// The build's settings: an adapter whose template leaves its key or a unit empty takes these.
    std::string sdkKey;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string bannerUnitId;
    static MediationBackend& Current();
};

/// What both adapters over the mediation SDK share: starting it, keeping each kind of advert
/// loaded, showing adverts and the banner, and handing the SDK's callbacks on. Callbacks reach the
/// adapter's subscribers together, at least 0.2 s of real time after they came, on the main
/// thread; the show calls raise their start events at once.
class MediationAdapter : public engine::Component, public IAdsPlatform {
public:
    /// Real seconds between an SDK callback and its event.
    static constexpr double kReplayDelaySeconds = 0.2;
    /// Scaled seconds before a failed load is tried again.
    static constexpr double kLoadRetrySeconds = 3.0;

    bool IsInterstitialReady() override;
    void ShowInterstitial(PLACE placement) override;
    bool IsRewardedReady() override;
    void ShowRewarded(PLACE placement) override;
    bool IsBannerReady() override { return true; }
    void ShowBanner(BANNER_TYPE bannerType, BANNER_POS bannerPosition, PLACE placement) override;
    void HideBanners() override;
    std::optional<IAdsManager::BannerOffsets> GetBannerOffset() override;
    bool isInitialized() override { return _isInitialized; }
    virtual void SetUserId(const std::string& userId);

    void OnFrame() override;

    std::string SDKKey;

protected:
    static platform::IMediationSdk* Sdk() { return MediationBackend::Current().sdk; }
    /// Tells the SDK of consent, its key and the user, and starts it.
    void StartSdk();
    /// Called once the SDK has started: sets up each enabled kind that has a unit.
    void OnSdkInitialized(bool rewardedEnabled, bool interstitialEnabled, bool bannerEnabled);
    /// The SDK-initialised handler, kept away from a destroyed adapter.
    void SubscribeInitialized(std::function<void()> handler);

    bool _isInitialized = false;
    BANNER_POS _bannerShowedPosition = BANNER_POS::NONE;
    bool _bannerShowed = false;
    std::string _interstitialUnitID;
    std::string _rewardedUnitID;
    std::string _bannerUnitID;

private:
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    /// The event's handlers of this moment wait for the next replay.
    void Queue(base::Event<>& event);
    void Replay();
    /// A callback of the SDK that does nothing once the adapter is gone.
    std::function<void(const std::string&)> Guarded(std::function<void()> action);
    std::function<void(const std::string&, int)> GuardedWithCode(std::function<void()> action);

    std::vector<std::function<void()>> _delayedAction;
    bool _invokig = false;
};

/// The adapter over the mediation SDK, with one SDK key and one unit per kind of advert, so that
/// each store's template carries the units of its platform.
class AdsPlatformApplovin : public MediationAdapter {
public:
    void Init(bool rewardedEnabled, bool interstitialEnabled, bool bannerEnabled) override;
    static void Describe(engine::TypeBuilder<AdsPlatformApplovin>& b);
};

/// The older adapter over the same SDK: one object holds the units of several running platforms
/// and uses those of the platform it runs on, copied in once the SDK has started.
class ApplovinAdsPlatform : public MediationAdapter {
public:
    /// One running platform's units; an empty unit disables that kind.
    struct PlatformConfig {
        /// The running platform's name as the device reports it, such as "Android".
        std::string Platform;
        std::string InterstitialUnit;
        std::string RewardedUnit;
        std::string BannerUnit;
        static void Describe(engine::TypeBuilder<PlatformConfig>& b);
    };
    std::vector<PlatformConfig> PlatformConfigs;

    void Init(bool rewardedEnabled, bool interstitialEnabled, bool bannerEnabled) override;
    static void Describe(engine::TypeBuilder<ApplovinAdsPlatform>& b);
};

/// Stands in for an adapter whose SDK is not part of the build: it warns at every call, pays a
/// rewarded advert at once and never shows anything.
class AdsPlatformVungle : public engine::Component, public IAdsPlatform {
public:
    struct PlatformConfig {
        std::string AppId;
        std::vector<std::string> InterstitialUnits;
        std::vector<std::string> RewardedUnits;
        std::vector<std::string> BannerUnits;
        static void Describe(engine::TypeBuilder<PlatformConfig>& b);
    };
    /// Read by nothing: kept so that templates made for a real adapter still load.
    PlatformConfig _platformConfig;

    void Init(bool rewardedEnabled, bool interstitialEnabled, bool bannerEnabled) override;
    bool IsInterstitialReady() override;
    void ShowInterstitial(PLACE placement) override;
    bool IsRewardedReady() override;
    void ShowRewarded(PLACE placement) override;
    bool IsBannerReady() override;
    void ShowBanner(BANNER_TYPE bannerType, BANNER_POS bannerPosition, PLACE placement) override;
    void HideBanners() override;
    std::optional<IAdsManager::BannerOffsets> GetBannerOffset() override;
    bool isInitialized() override;
    static void Describe(engine::TypeBuilder<AdsPlatformVungle>& b);
};

}  // namespace Vexmoor::Ads
