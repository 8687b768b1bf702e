/*
 * Keeps adverts loaded through a mediation SDK and hands its callbacks on as game events. Init of
 * AdsPlatformApplovin or ApplovinAdsPlatform settles the key and unit ids, subscribes and calls
 * StartSdk; when the SDK reports back, OnSdkInitialized sets up the enabled kinds of advert. SDK
 * callbacks then reload adverts where needed and queue event handlers in _delayedAction, which
 * OnFrame and Replay run a little later, while ShowInterstitial and ShowRewarded raise their start
 * events directly. AdsPlatformVungle stands apart: it reaches no SDK, and its methods log a
 * warning and give fixed answers.
 */
#include "ads/platforms/mediation_adapter.h"

#include <cmath>

#include "analytics/consent/gdpr_service.h"
#include "base/log.h"
#include "datalake/vdl.h"
#include "engine/core/application.h"
#include "platform/tervane.h"

namespace Vexmoor::Ads {
namespace {

std::string RunningPlatformName() {
    platform::IDevice* device = engine::Application::Current().Platform().device;
    return device ? device->PlatformName() : std::string();
}

}  // namespace

MediationBackend& MediationBackend::Current() { return engine::Application::Current().State<MediationBackend>(); }

// Wraps an action for the SDK, which may keep the callback longer than the adapter lives. The
// lambda holds just a watch on the lifetime, and once that has expired the action, with its
// captured this, is not run.
std::function<void(const std::string&)> MediationAdapter::Guarded(std::function<void()> action) {
    return [alive = GetLifetime().Watch(), action = std::move(action)](const std::string&) {
        if (!alive.expired()) action();
    };
}

// The same guard for failure callbacks; the error code is dropped, so the action cannot tell one
// failure from another.
std::function<void(const std::string&, int)> MediationAdapter::GuardedWithCode(std::function<void()> action) {
    return [alive = GetLifetime().Watch(), action = std::move(action)](const std::string&, int) {
        if (!alive.expired()) action();
    };
}

void MediationAdapter::SubscribeInitialized(std::function<void()> handler) {
    platform::IMediationSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    sdk->SubscribeInitialized([alive = GetLifetime().Watch(), handler = std::move(handler)] {
        if (!alive.expired()) handler();
    });
}

void MediationAdapter::StartSdk() {
    platform::IMediationSdk* sdk = Sdk();
    if (sdk == nullptr) {
        base::Log::Warning("ApplovinAdsPlatform: this device has no mediation SDK");
        return;
    }
    const auto* consent = ServiceLocator::Get<GDPR::GDPRService>();
    if (consent != nullptr && consent->IsGDPRAccepted()) sdk->SetHasUserConsent(true);
    sdk->SetSdkKey(SDKKey);
    std::string userId;
    if (platform::ITervaneSdk* tervane = VexmoorDL::VDL::Tervane()) userId = tervane->CurrentUserId();
    // The Tervane id is empty when there is no such SDK or when it returns none; the device id
    // stands in for both.
    if (userId.empty()) {
        base::Log::Info("ApplovinAdsPlatform: the Tervane user id can't be used; the device id is used instead");
        platform::IDevice* device = engine::Application::Current().Platform().device;
        userId = device ? device->DeviceUniqueId() : std::string();
    }
    SetUserId(userId);
    // Comes last, after consent, key and user id, and after Init has subscribed: the SDK then
    // starts with them, and its report finds a handler. _isInitialized is not set here but in
    // OnSdkInitialized.
    sdk->Initialize();
    base::Log::Info("ApplovinAdsPlatform Initialized");
}

void MediationAdapter::SetUserId(const std::string& userId) {
    if (platform::IMediationSdk* sdk = Sdk()) sdk->SetUserId(userId);
}

// Each kind needs both its enabled flag and a unit id, and the else branches cover a disabled kind
// as well as a missing id.
void MediationAdapter::OnSdkInitialized(bool rewardedEnabled, bool interstitialEnabled, bool bannerEnabled) {
    const std::string platformName = RunningPlatformName();
    if (_interstitialUnitID.empty() && _rewardedUnitID.empty() && _bannerUnitID.empty()) {
        base::Log::Warning("ApplovinAdsPlatform No any UnitID setup for this platform - {}", platformName);
    }
    if (interstitialEnabled && !_interstitialUnitID.empty()) {
        InitializeInterstitialAds();
    } else {
        base::Log::Warning("ApplovinAdsPlatform No interstitialUnitID setup for this platform - {}", platformName);
    }
    if (rewardedEnabled && !_rewardedUnitID.empty()) {
        InitializeRewardedAds();
    } else {
        base::Log::Warning("ApplovinAdsPlatform No rewardedUnitID setup for this platform - {}", platformName);
    }
    if (bannerEnabled && !_bannerUnitID.empty()) {
        InitializeBannerAds();
    } else {
        base::Log::Warning("ApplovinAdsPlatform No bannerUnitID setup for this platform - {}", platformName);
    }
    // Set even if no kind was set up; from here on a further Init returns at once.
    _isInitialized = true;
}

// Starts a cycle that keeps an interstitial in stock: a new load follows once the advert was
// closed, failed to display or failed to load. Sdk() is not tested because this runs from the
// SDK's own initialised callback, by way of OnSdkInitialized.
void MediationAdapter::InitializeInterstitialAds() {
    base::Log::Info("ApplovinAdsPlatform InitializeInterstitialAds");
    platform::IMediationSdk::InterstitialCallbacks callbacks;
    callbacks.loaded = Guarded([this] {
        base::Log::Info("ApplovinAdsPlatform OnInterstitialLoadedEvent");
        Queue(InterstitialReady);
    });
    callbacks.loadFailed = GuardedWithCode([this] {
        base::Log::Info("ApplovinAdsPlatform OnInterstitialFailedEvent");
        // Waits before trying again; reloading at once would turn a lasting failure, such as a
        // lost connection, into an unbroken run of requests.
        Invoke(kLoadRetrySeconds, [this] { LoadInterstitial(); });
    });
    callbacks.displayFailed = GuardedWithCode([this] {
        base::Log::Info("ApplovinAdsPlatform InterstitialFailedToDisplayEvent");
        LoadInterstitial();
        // Whoever waits for the advert's end (the paused sound, the next promotion) hears of it.
        Queue(InterstitialClosed);
    });
    callbacks.hidden = Guarded([this] {
        base::Log::Info("ApplovinAdsPlatform OnInterstitialDismissedEvent");
        LoadInterstitial();
        Queue(InterstitialClosed);
    });
    Sdk()->SubscribeInterstitial(std::move(callbacks));
    LoadInterstitial();
}

// Works like the interstitial cycle but with separate endings: hidden leads to RewardCanceled, a
// failed display to RewardErrorShowed and a granted reward to RewardCompleted. A paid advert that
// is then closed sends both RewardCompleted and RewardCanceled, in the order the SDK reports them.
void MediationAdapter::InitializeRewardedAds() {
    base::Log::Info("ApplovinAdsPlatform InitializeRewardedAds");
    platform::IMediationSdk::RewardedCallbacks callbacks;
    callbacks.loaded = Guarded([this] {
        base::Log::Info("ApplovinAdsPlatform OnRewardedAdLoadedEvent");
        Queue(RewardReady);
    });
    callbacks.loadFailed = GuardedWithCode([this] {
        base::Log::Info("ApplovinAdsPlatform OnRewardedAdFailedEvent");
        Invoke(kLoadRetrySeconds, [this] { LoadRewardedAd(); });
    });
    callbacks.displayFailed = GuardedWithCode([this] {
        base::Log::Info("ApplovinAdsPlatform OnRewardedAdFailedToDisplayEvent");
        LoadRewardedAd();
        Queue(RewardErrorShowed);
    });
    callbacks.displayed = [](const std::string&) {};
    callbacks.clicked = [](const std::string&) {};
    callbacks.hidden = Guarded([this] {
        base::Log::Info("ApplovinAdsPlatform OnRewardedAdDismissedEvent");
        LoadRewardedAd();
        Queue(RewardCanceled);
    });
    // Guarded by hand, since this callback has three parameters and neither wrapper returns that
    // shape.
    callbacks.rewardReceived = [alive = GetLifetime().Watch(), this](const std::string&, const std::string&, int) {
        if (alive.expired()) return;
        base::Log::Info("ApplovinAdsPlatform OnRewardedAdReceivedRewardEvent");
        Queue(RewardCompleted);
    };
    Sdk()->SubscribeRewarded(std::move(callbacks));
    LoadRewardedAd();
}

void MediationAdapter::InitializeBannerAds() {
    platform::IMediationSdk* sdk = Sdk();
    sdk->CreateBottomBanner(_bannerUnitID);
    sdk->SubscribeBannerLoaded([](const std::string&) {});
    sdk->SetBannerBackgroundColor(_bannerUnitID, 0x000000ff);
    base::Log::Info("ApplovinAdsPlatform InitializeBannerAds success");
}

void MediationAdapter::LoadInterstitial() {
    base::Log::Info("ApplovinAdsPlatform LoadInterstitial");
    if (!_interstitialUnitID.empty() && Sdk() != nullptr) Sdk()->LoadInterstitial(_interstitialUnitID);
}

void MediationAdapter::LoadRewardedAd() {
    base::Log::Info("ApplovinAdsPlatform LoadRewardedAd");
    if (!_rewardedUnitID.empty() && Sdk() != nullptr) Sdk()->LoadRewarded(_rewardedUnitID);
}

// Copies the handlers subscribed at this moment, so one added later does not hear this event.
// Handlers of different events share one list in queuing order: two for RewardCompleted followed
// by one for RewardCanceled make three entries, run in that order.
void MediationAdapter::Queue(base::Event<>& event) {
    for (auto& handler : event.Snapshot()) _delayedAction.push_back(std::move(handler));
}

// _invokig marks a replay already scheduled. Events queued in several frames during the delay
// therefore share one replay instead of scheduling one per frame.
void MediationAdapter::OnFrame() {
    if (_delayedAction.empty() || _invokig) return;
    _invokig = true;
    InvokeRealtime(kReplayDelaySeconds, [this] { Replay(); });
}

void MediationAdapter::Replay() {
    // Taken out before the handlers run: what they queue waits for the next replay.
    const std::vector<std::function<void()>> due = std::exchange(_delayedAction, {});
    // Without this reset OnFrame would keep returning early and later events would not be
    // delivered.
    _invokig = false;
    for (const auto& handler : due) handler();
}

bool MediationAdapter::IsInterstitialReady() {
    return !_interstitialUnitID.empty() && Sdk() != nullptr && Sdk()->IsInterstitialReady(_interstitialUnitID);
}

bool MediationAdapter::IsRewardedReady() {
    return !_rewardedUnitID.empty() && Sdk() != nullptr && Sdk()->IsRewardedReady(_rewardedUnitID);
}

void MediationAdapter::ShowInterstitial(PLACE placement) {
    base::Log::Info("ApplovinAdsPlatform try ShowInterstetial");
    if (IsInterstitialReady()) {
        // Raised directly, before the SDK is called, so InterstitialShowed comes ahead of the
        // InterstitialClosed that the SDK's callbacks queue.
        InterstitialShowed.Raise();
        Sdk()->ShowInterstitial(_interstitialUnitID, ToString(placement));
        return;
    }
    base::Log::Warning("ApplovinAdsPlatform Interstitial is not Ready but called ShowInterstetial!");
    // An advert that did not open brings no closing callback, so the end is reported at once to
    // whoever waits for it.
    InterstitialClosed.Raise();
}

void MediationAdapter::ShowRewarded(PLACE placement) {
    base::Log::Info("ApplovinAdsPlatform ShowRewardedAd");
    // Unlike ShowInterstitial, a call with nothing loaded ends here without an event.
    if (!IsRewardedReady()) return;
    RewardStarted.Raise();
    Sdk()->ShowRewarded(_rewardedUnitID, ToString(placement));
}

void MediationAdapter::ShowBanner(BANNER_TYPE, BANNER_POS, PLACE placement) {
    base::Log::Info("ApplovinAdsPlatform ShowBanner ");
    if (_bannerUnitID.empty()) {
        base::Log::Warning("ApplovinAdsPlatform ShowBanner _bannerUnitID is null");
        return;
    }
    if (Sdk() == nullptr) return;
    base::Log::Info("ApplovinAdsPlatform ShowBanner {} at {}", _bannerUnitID, ToString(placement));
    Sdk()->SetBannerPlacement(_bannerUnitID, ToString(placement));
    Sdk()->ShowBanner(_bannerUnitID);
    // The banner was made at the bottom centre and stays there, whatever was asked for.
    _bannerShowedPosition = BANNER_POS::BOTTOM;
    _bannerShowed = true;
    base::Log::Info("ApplovinAdsPlatform _bannerShowed true");
    // Queued after the two fields are set, so listeners that ask GetBannerOffset read the new
    // state.
    Queue(RectChanged);
}

void MediationAdapter::HideBanners() {
    base::Log::Info("ApplovinAdsPlatform HideBanners ");
    if (_bannerUnitID.empty() || Sdk() == nullptr) return;
    Sdk()->HideBanner(_bannerUnitID);
    // _bannerShowed is left as it is; the position NONE alone brings both offsets to 0.
    _bannerShowedPosition = BANNER_POS::NONE;
    Queue(RectChanged);
}

// Works out the banner's height from 55 units, or 105 on a tablet, scaled by dpi/160 and rounded
// down: at 420 dpi a phone gives 55 * 2.625 = 144.375, so 144. Without a device the scale is 1.
// TOP stays 0, as ShowBanner records no position but BOTTOM.
std::optional<IAdsManager::BannerOffsets> MediationAdapter::GetBannerOffset() {
    const platform::Platform& devices = engine::Application::Current().Platform();
    const bool tablet = !devices.inEditor && Sdk() != nullptr && Sdk()->IsTablet();
    const double dpi = devices.device ? devices.device->ScreenDpi() : 160.0;
    const auto height = static_cast<std::int32_t>(std::floor((tablet ? 105.0 : 55.0) * (dpi / 160.0)));
    IAdsManager::BannerOffsets offsets;
    offsets[BANNER_POS::TOP] = (_bannerShowed && _bannerShowedPosition == BANNER_POS::TOP) ? height : 0;
    offsets[BANNER_POS::BOTTOM] = (_bannerShowed && _bannerShowedPosition == BANNER_POS::BOTTOM) ? height : 0;
    return offsets;
}

void AdsPlatformApplovin::Describe(engine::TypeBuilder<AdsPlatformApplovin>& b) {
    b.Field("SDKKey", &MediationAdapter::SDKKey);
    b.Field("_interstitialUnitID", &AdsPlatformApplovin::_interstitialUnitID);
    b.Field("_rewardedUnitID", &AdsPlatformApplovin::_rewardedUnitID);
    b.Field("_bannerUnitID", &AdsPlatformApplovin::_bannerUnitID);
}

// Values from the template win, and the build's settings fill the empty ones, here for the three
// unit ids as well as the key.
void AdsPlatformApplovin::Init(bool rewardedEnabled, bool interstitialEnabled, bool bannerEnabled) {
    if (_isInitialized) return;
    const MediationBackend& build = MediationBackend::Current();
    if (SDKKey.empty()) SDKKey = build.sdkKey;
    if (_interstitialUnitID.empty()) _interstitialUnitID = build.interstitialUnitId;
    if (_rewardedUnitID.empty()) _rewardedUnitID = build.rewardedUnitId;
    if (_bannerUnitID.empty()) _bannerUnitID = build.bannerUnitId;
    // Subscribed ahead of StartSdk, so that the completion report is not missed. The flags are
    // captured by value because the report can come after Init has returned.
    SubscribeInitialized([this, rewardedEnabled, interstitialEnabled, bannerEnabled] {
        OnSdkInitialized(rewardedEnabled, interstitialEnabled, bannerEnabled);
    });
    if (SDKKey.empty()) {
        base::Log::Error("ApplovinAdsPlatform SDKKey must be setup!");
        return;
    }
    StartSdk();
}

void ApplovinAdsPlatform::PlatformConfig::Describe(engine::TypeBuilder<PlatformConfig>& b) {
    b.Field("Platform", &PlatformConfig::Platform);
    b.Field("InterstitialUnit", &PlatformConfig::InterstitialUnit);
    b.Field("RewardedUnit", &PlatformConfig::RewardedUnit);
    b.Field("BannerUnit", &PlatformConfig::BannerUnit);
}

void ApplovinAdsPlatform::Describe(engine::TypeBuilder<ApplovinAdsPlatform>& b) {
    b.Field("SDKKey", &MediationAdapter::SDKKey);
    b.Field("PlatformConfigs", &ApplovinAdsPlatform::PlatformConfigs);
}

// Takes the unit ids from the entry whose Platform equals the running platform's name exactly;
// just the key falls back to the build's settings. With no matching entry the SDK is not started.
void ApplovinAdsPlatform::Init(bool rewardedEnabled, bool interstitialEnabled, bool bannerEnabled) {
    if (_isInitialized) return;
    if (SDKKey.empty()) SDKKey = MediationBackend::Current().sdkKey;
    const std::string running = RunningPlatformName();
    for (const PlatformConfig& entry : PlatformConfigs) {
        if (entry.Platform != running) continue;
        // The entry is copied into the handler, which may run after the loop's reference is gone;
        // the unit ids are set there, just before OnSdkInitialized reads them.
        SubscribeInitialized([this, entry, rewardedEnabled, interstitialEnabled, bannerEnabled] {
            _interstitialUnitID = entry.InterstitialUnit;
            _rewardedUnitID = entry.RewardedUnit;
            _bannerUnitID = entry.BannerUnit;
            OnSdkInitialized(rewardedEnabled, interstitialEnabled, bannerEnabled);
        });
        if (SDKKey.empty()) {
            base::Log::Error("ApplovinAdsPlatform SDKKey must be setup!");
            continue;
        }
        StartSdk();
    }
}

namespace {

void WarnNoSdk(const char* operation) {
    base::Log::Warning("AdsPlatformVungle {}: its SDK is not part of this build (SDK_VUNGLE_ADS is not defined) "
                       "or does not work on this platform",
                       operation);
}

}  // namespace

void AdsPlatformVungle::PlatformConfig::Describe(engine::TypeBuilder<PlatformConfig>& b) {
    b.Field("AppId", &PlatformConfig::AppId);
    b.Field("InterstitialUnits", &PlatformConfig::InterstitialUnits);
    b.Field("RewardedUnits", &PlatformConfig::RewardedUnits);
    b.Field("BannerUnits", &PlatformConfig::BannerUnits);
}

void AdsPlatformVungle::Describe(engine::TypeBuilder<AdsPlatformVungle>& b) {
    b.Field("_platformConfig", &AdsPlatformVungle::_platformConfig);
}

void AdsPlatformVungle::Init(bool, bool, bool) { WarnNoSdk("Init"); }
bool AdsPlatformVungle::IsInterstitialReady() {
    WarnNoSdk("IsInterstitialReady");
    return true;
}
void AdsPlatformVungle::ShowInterstitial(PLACE) { WarnNoSdk("ShowInterstitial"); }
bool AdsPlatformVungle::IsRewardedReady() {
    WarnNoSdk("IsRewardedReady");
    return true;
}
// The event is raised inside the call, so reward handlers run before ShowRewarded returns.
void AdsPlatformVungle::ShowRewarded(PLACE) {
    WarnNoSdk("ShowRewarded");
    RewardCompleted.Raise();
}
bool AdsPlatformVungle::IsBannerReady() {
    WarnNoSdk("IsBannerReady");
    return false;
}
void AdsPlatformVungle::ShowBanner(BANNER_TYPE, BANNER_POS, PLACE) { WarnNoSdk("ShowBanner"); }
void AdsPlatformVungle::HideBanners() { WarnNoSdk("HideBanners"); }
// None means that the height is unknown, which differs from an offset of 0.
std::optional<IAdsManager::BannerOffsets> AdsPlatformVungle::GetBannerOffset() {
    WarnNoSdk("GetBannerOffset");
    return std::nullopt;
}
// Stays false after Init too, as Init changes no state.
bool AdsPlatformVungle::isInitialized() {
    WarnNoSdk("isInitialized");
    return false;
}

}  // namespace Vexmoor::Ads
