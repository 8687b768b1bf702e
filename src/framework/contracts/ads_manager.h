#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/event.h"
#include "framework/constants/constants.h"
#include "framework/contracts/currency_manager.h"
#include "framework/services/service.h"

namespace Vexmoor::Ads {

/// An edge of the screen where a banner may show.
enum class BANNER_POS : std::int32_t { TOP = 0, BOTTOM = 1, NONE = 2 };

/// The advert service: rewarded, interstitial and banner adverts by placement.
class IAdsManager : public virtual IService {
public:
    using Callback = std::function<void()>;
    /// Screen pixels that a showing banner covers, per edge; 0 where none shows.
    using BannerOffsets = std::map<BANNER_POS, std::int32_t>;

    /// The banner area may have changed; raised one step after a banner shows or hides.
    base::Event<> RectChanged;
    base::Event<> RewardReady;
    base::Event<PLACE> RewardStarted;
    /// After a rewarded advert paid out: the placement and the custom reward text given to ShowRewarded.
    base::Event<PLACE, std::string> RewardCompleted;
    base::Event<PLACE> RewardErrorShowed;
    base::Event<PLACE> RewardCanceled;
    base::Event<> BannerShowed;
    base::Event<> InterstitialReady;
    base::Event<> InterstitialShowed;
    base::Event<> InterstitialClosed;

    virtual bool IsAdsAvailibleOnThisStore() = 0;
    /// None when the service has no mediation adapter.
    virtual std::optional<BannerOffsets> GetBannerOffsets() = 0;
    virtual bool IsAdsShowedNow() = 0;
    virtual bool IsAnyInterstitialReady(PLACE adsPlaceName, bool increaseCounter = false) = 0;
    virtual void ShowInterstitial(PLACE adsPlaceName, Callback onShowed = {}, Callback onClosed = {}) = 0;
    virtual std::string GetInterstitialCustomData(PLACE adsPlaceName) = 0;
    virtual void ProlongInterstitialIntervalDelayTime(PLACE adsPlace) = 0;
    virtual bool IsAnyRewardedReady(PLACE adsPlaceName) = 0;
    virtual void ShowRewarded(PLACE adsPlaceName, const std::string& customReward, Callback onSuccess = {},
                              Callback onFailure = {}) = 0;
    /// Until the placement's cool-down ends; zero or negative when none runs.
    virtual std::chrono::duration<double> GetTimeForRewardedReady(PLACE adsPlaceName) = 0;
    virtual std::string GetAdsPlaceRewardString(PLACE adsPlaceName) = 0;
    virtual std::int32_t GetAdsPlaceRewardInt(PLACE adsPlaceName) = 0;
    virtual std::vector<Currency::CurrencyReward> GetAdsPlaceRewardCurrency(PLACE adsPlaceName) = 0;
    virtual std::string GetRewardCustomData(PLACE adsPlaceName) = 0;
    virtual bool IsBannerReady(PLACE adsPlaceName) = 0;
    virtual void ShowBanner(PLACE adsPlaceName) = 0;
    virtual void HideBanners() = 0;
    virtual bool IsBannerShowed() = 0;
    virtual PLACE GetCurrentBannerAdsPlace() = 0;
};

}  // namespace Vexmoor::Ads

template <>
struct engine::EnumTraits<Vexmoor::Ads::BANNER_POS> {
    static std::span<const engine::EnumEntry<Vexmoor::Ads::BANNER_POS>> Entries() {
        static constexpr engine::EnumEntry<Vexmoor::Ads::BANNER_POS> entries[] = {
            {"TOP", Vexmoor::Ads::BANNER_POS::TOP},
            {"BOTTOM", Vexmoor::Ads::BANNER_POS::BOTTOM},
            {"NONE", Vexmoor::Ads::BANNER_POS::NONE}};
        return entries;
    }
};
