#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/contracts/ads_manager.h"
#include "framework/services/service.h"

namespace Vexmoor::Ads::Mock {

/// A full-screen stand-in advert for development scenes: a label, and a close button that comes
/// up after a delay of game time (or, when told to fail, an end in failure instead).
class MockAdsUI : public engine::Component {
public:
    engine::Ref<engine::Text> _label;
    engine::Ref<engine::Button> _closeButton;
    /// Scaled seconds from the screen's appearance to its close button or its failure.
    float _showDelay = 5;
    bool simulateFailure = false;

    void OnCreated() override;
    void StartShow(const std::string& label, std::function<void()> onFailure, std::function<void()> onShow,
                   std::function<void()> onClose);
    void OnCloseAdsClick();

    static void Describe(engine::TypeBuilder<MockAdsUI>& b);

private:
    void AfterDelay();

    std::function<void()> _onCloseCallback;
    std::function<void()> _onFailure;
    bool ended = false;
};

/// An advert service for development scenes: every advert is ready and shows the stand-in screen;
/// there are no banners, rules, cool-downs, rewards, analytics or sound pause.
class MockAdsService : public Service, public IAdsManager {
public:
    bool _simulateFailureAds = false;
    /// An inactive object of the scene, copied for each advert.
    engine::Ref<MockAdsUI> _mockAdsUITemplate;

    void OnCreated() override;
    void Load() override;

    bool IsAdsAvailibleOnThisStore() override { return true; }
    std::optional<BannerOffsets> GetBannerOffsets() override { return std::nullopt; }
    bool IsAdsShowedNow() override { return _isAdsShowed; }
    bool IsAnyInterstitialReady(PLACE, bool = false) override { return true; }
    void ShowInterstitial(PLACE adsPlaceName, Callback onShowed = {}, Callback onClosed = {}) override;
    std::string GetInterstitialCustomData(PLACE) override { return {}; }
    void ProlongInterstitialIntervalDelayTime(PLACE) override {}
    bool IsAnyRewardedReady(PLACE) override { return true; }
    void ShowRewarded(PLACE adsPlaceName, const std::string& customReward, Callback onSuccess = {},
                      Callback onFailure = {}) override;
    std::chrono::duration<double> GetTimeForRewardedReady(PLACE) override { return {}; }
    std::string GetAdsPlaceRewardString(PLACE) override { return {}; }
    std::int32_t GetAdsPlaceRewardInt(PLACE) override { return 0; }
    std::vector<Currency::CurrencyReward> GetAdsPlaceRewardCurrency(PLACE) override { return {}; }
    std::string GetRewardCustomData(PLACE) override { return {}; }
    bool IsBannerReady(PLACE) override { return false; }
    void ShowBanner(PLACE) override {}
    void HideBanners() override {}
    bool IsBannerShowed() override { return false; }
    PLACE GetCurrentBannerAdsPlace() override { return PLACE::Project; }

    static void Describe(engine::TypeBuilder<MockAdsService>& b);

private:
    /// A shown copy of the template, or null when the scene gives none.
    MockAdsUI* MakeScreen();

    bool _isAdsShowed = false;
};

}  // namespace Vexmoor::Ads::Mock
