#pragma once

#include <optional>

#include "ads/service/ads_models.h"
#include "base/event.h"
#include "framework/constants/constants.h"

namespace Vexmoor::Ads {

/// A mediation adapter: the one way an advert service reaches an advertising SDK. It keeps each
/// kind of advert loaded and turns the SDK's callbacks into the events below.
class IAdsPlatform {
public:
    virtual ~IAdsPlatform() = default;

    base::Event<> RectChanged;
    base::Event<> RewardReady;
    base::Event<> RewardStarted;
    base::Event<> RewardCompleted;
    base::Event<> RewardErrorShowed;
    /// A rewarded advert was closed, whether or not it paid.
    base::Event<> RewardCanceled;
    base::Event<> InterstitialReady;
    base::Event<> InterstitialShowed;
    /// An interstitial was closed or could not show.
    base::Event<> InterstitialClosed;

    virtual void Init(bool rewardedEnabled, bool interstitialEnabled, bool bannerEnabled) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial(PLACE placement) = 0;
    virtual bool IsRewardedReady() = 0;
    virtual void ShowRewarded(PLACE placement) = 0;
    virtual bool IsBannerReady() = 0;
    virtual void ShowBanner(BANNER_TYPE bannerType, BANNER_POS bannerPosition, PLACE placement) = 0;
    virtual void HideBanners() = 0;
    /// None when the adapter cannot tell.
    virtual std::optional<IAdsManager::BannerOffsets> GetBannerOffset() = 0;
    virtual bool isInitialized() = 0;
};

}  // namespace Vexmoor::Ads
