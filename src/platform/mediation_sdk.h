#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

/// The advert-mediation SDK, as far as the game's adapter calls it. Units are the account's unit
/// ids; a placement is a text the SDK reports with the advert. Every callback comes on the main
/// thread; a subscription lasts as long as the SDK. Its consent switch is the one that forget-me
/// also calls.
class IMediationSdk {
public:
    using UnitCallback = std::function<void(const std::string& unit)>;
    using UnitErrorCallback = std::function<void(const std::string& unit, int errorCode)>;

    struct InterstitialCallbacks {
        UnitCallback loaded;
        UnitErrorCallback loadFailed;
        UnitErrorCallback displayFailed;
        UnitCallback hidden;
    };
    struct RewardedCallbacks {
        UnitCallback loaded;
        UnitErrorCallback loadFailed;
        UnitErrorCallback displayFailed;
        UnitCallback displayed;
        UnitCallback clicked;
        UnitCallback hidden;
        std::function<void(const std::string& unit, const std::string& label, int amount)> rewardReceived;
    };

    virtual ~IMediationSdk() = default;

    virtual void SetHasUserConsent(bool hasUserConsent) = 0;

    /// Called once when the SDK has started.
    virtual void SubscribeInitialized(std::function<void()> callback) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void Initialize() = 0;

    virtual void SubscribeInterstitial(InterstitialCallbacks callbacks) = 0;
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) = 0;
    virtual void ShowInterstitial(const std::string& unit, const std::string& placement) = 0;

    virtual void SubscribeRewarded(RewardedCallbacks callbacks) = 0;
    virtual void LoadRewarded(const std::string& unit) = 0;
    virtual bool IsRewardedReady(const std::string& unit) = 0;
    virtual void ShowRewarded(const std::string& unit, const std::string& placement) = 0;

    /// The banner is made hidden, at the bottom centre of the screen.
    virtual void CreateBottomBanner(const std::string& unit) = 0;
    /// 0xRRGGBBAA.
    virtual void SetBannerBackgroundColor(const std::string& unit, std::uint32_t rgba) = 0;
    virtual void SubscribeBannerLoaded(UnitCallback callback) = 0;
    virtual void SetBannerPlacement(const std::string& unit, const std::string& placement) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;

    virtual bool IsTablet() = 0;
};

}  // namespace platform
