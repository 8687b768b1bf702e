#pragma once

#include "engine/records/describe.h"
#include "framework/contracts/ads_manager.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/contracts/currency_manager.h"
#include "framework/localisation/localisation_manager.h"
#include "ui/widgets/button_click_listener.h"
#include "ui/widgets/universal_text.h"

namespace Vexmoor::Ads {

/// A button that shows a rewarded advert at its placement, with the reward it pays and the time
/// left of the placement's cool-down.
class RewardAdButton : public UI::ButtonClickListener {
public:
    PLACE Place = PLACE::Loading;
    /// The button's object is active only while a rewarded advert can show at its placement.
    bool HideButtonWithoutAds = false;
    engine::Ref<UI::UniversalText> RewardTextField;
    engine::Ref<UI::UniversalText> TimerTextField;
    /// Active only while a cool-down runs.
    engine::Ref<engine::Object> TimerObject;
    bool RewardCountFromConfig = true;
    bool RewardNameFromConfig = false;
    /// A localisation key of a text appended to the reward text.
    std::string RewardCustomText;
    engine::ActionList OnNoAds;
    engine::ActionList OnSuccess;

    void SetPlace(PLACE place);
    PLACE GetPlace() const { return Place; }
    void UpdateView();
    void UpdateRewardText(const std::string& text);
    void UpdateTimerText(const std::string& text);
    /// A remaining time as the timer shows it: hours of the day part, minutes and seconds.
    static std::string TimerText(std::chrono::duration<double> remaining);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnButtonClick() override;

    static void Describe(engine::TypeBuilder<RewardAdButton>& b);

private:
    std::string RewardText();

    engine::Ref<IAdsManager> _adsManager;
    engine::Ref<ILocalisationManager> _localisationManager;
    engine::Ref<Currency::ICurrencyManager> _currencyManager;
    engine::Ref<Analytics::IAnalyticsManager> _analyticsManager;
    engine::Ref<IAdsManager> subscribedTo;
    bool _timerNeedBeUpdated = false;
    double _timer = 0;  // real seconds to the next timer refresh
};

/// A button that shows an interstitial at its placement.
class InterstitialAdButton : public UI::ButtonClickListener {
public:
    PLACE place = PLACE::Loading;
    bool hideButtonWithoutAds = false;
    engine::ActionList onNoAds;
    /// Kept for scenes that wire it; nothing counts an interstitial as a success.
    engine::ActionList onSuccess;

    void SetPlace(PLACE newPlace);
    void UpdateView();
    void OnEnabled() override;
    void OnDisabled() override;
    void OnButtonClick() override;

    static void Describe(engine::TypeBuilder<InterstitialAdButton>& b);

private:
    engine::Ref<IAdsManager> adsManager;
};

/// True when a network service is bound and reports no connection (it shows its own reaction).
bool NoNetworkForAdvert();

}  // namespace Vexmoor::Ads
