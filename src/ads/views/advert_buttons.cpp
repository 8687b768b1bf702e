/*
 * Keeps two kinds of advert button in step with the ads manager and turns their clicks into
 * adverts. Both subscribe to the manager in OnEnabled and unsubscribe in OnDisabled; the event
 * handlers and SetPlace lead to UpdateView, which asks the manager again about the button's
 * placement. A click checks the network first, then whether an advert is ready, and shows one
 * after both have passed. The rewarded button also runs a countdown in OnFrame, which UpdateView
 * switches on and off.
 */
#include "ads/views/advert_buttons.h"

#include <cmath>

#include "base/date_time.h"
#include "base/log.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "fmt/format.h"
#include "framework/network/network_manager.h"

namespace Vexmoor::Ads {
namespace {

using engine::InEditor;

void SendButtonEvent(Analytics::IAnalyticsManager* analytics, const char* key, PLACE place) {
    // Analytics is optional: without a manager the event is dropped and the button works on. The
    // parameters are a local passed by address, so they are valid just for the duration of the
    // call.
    if (analytics == nullptr) return;
    const Analytics::AnalyticsParameters parameters{{"pr_placement", ToString(place)}};
    analytics->CustomEvent(key, 0, &parameters);
}

}  // namespace

// Without a network service the answer is false and the click goes on. Because the check may show
// something to the player, it belongs in the click handlers, not in UpdateView, which also runs on
// events.
bool NoNetworkForAdvert() {
    auto* network = ServiceLocator::Get<INetworkManager>(true);
    return network != nullptr && !network->CheckNetworkConnection(true);
}

void RewardAdButton::Describe(engine::TypeBuilder<RewardAdButton>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Inject("_adsManager", &RewardAdButton::_adsManager);
    b.Inject("_localisationManager", &RewardAdButton::_localisationManager);
    b.Inject("_currencyManager", &RewardAdButton::_currencyManager);
    b.Inject("_analyticsManager", &RewardAdButton::_analyticsManager);
    b.Field("Place", &RewardAdButton::Place);
    b.Field("HideButtonWithoutAds", &RewardAdButton::HideButtonWithoutAds);
    b.Field("RewardTextField", &RewardAdButton::RewardTextField);
    b.Field("TimerTextField", &RewardAdButton::TimerTextField);
    b.Field("TimerObject", &RewardAdButton::TimerObject);
    b.Field("RewardCountFromConfig", &RewardAdButton::RewardCountFromConfig);
    b.Field("RewardNameFromConfig", &RewardAdButton::RewardNameFromConfig);
    b.Field("RewardCustomText", &RewardAdButton::RewardCustomText);
    b.Field("OnNoAds", &RewardAdButton::OnNoAds);
    b.Field("OnSuccess", &RewardAdButton::OnSuccess);
}

void RewardAdButton::OnEnabled() {
    ServiceLocator::ResolveServicesInComponent(*this);
    if (_adsManager) {
        // Remembers which manager holds the handlers, so that OnDisabled unsubscribes from that
        // one and not from whatever _adsManager refers to by then.
        subscribedTo = _adsManager;
        _adsManager->RewardReady.Subscribe(GetLifetime(), [this] { UpdateView(); });
        // The handlers ignore the placement in the event. UpdateView asks about this button's own
        // Place, so an advert elsewhere costs no more than a needless refresh.
        _adsManager->RewardCompleted.Subscribe(GetLifetime(), [this](PLACE, const std::string&) { UpdateView(); });
        _adsManager->RewardCanceled.Subscribe(GetLifetime(), [this](PLACE) { UpdateView(); });
        _adsManager->RewardErrorShowed.Subscribe(GetLifetime(), [this](PLACE) { UpdateView(); });
    }
    UpdateView();
    // Comes after UpdateView, which may just have switched the object off: a hidden button must
    // not be reported as showed.
    if (!InEditor() && GetObject().ActiveInHierarchy()) {
        SendButtonEvent(_analyticsManager.Get(), "vx_ads_rewarded_button_showed", Place);
    }
}

void RewardAdButton::OnDisabled() {
    if (!subscribedTo) return;
    subscribedTo->RewardReady.Unsubscribe(GetLifetime());
    subscribedTo->RewardCompleted.Unsubscribe(GetLifetime());
    subscribedTo->RewardCanceled.Unsubscribe(GetLifetime());
    subscribedTo->RewardErrorShowed.Unsubscribe(GetLifetime());
    subscribedTo = nullptr;
}

void RewardAdButton::SetPlace(PLACE place) {
    Place = place;
    UpdateView();
}

// Needs _adsManager to be set; UpdateView checks that before calling. Just the first of the
// placement's rewards is shown.
std::string RewardAdButton::RewardText() {
    const auto rewards = _adsManager->GetAdsPlaceRewardCurrency(Place);
    std::string text;
    if (!rewards.empty()) {
        const Currency::CurrencyReward& first = rewards.front();
        // Prefix, count and name are joined in this order. With prefix "x", count 50 and a name
        // translated as "Gems", the text is "x50 Gems"; with RewardNameFromConfig off it is "x50".
        if (_currencyManager) text = _currencyManager->GetCurrencyBonusPrefix(first.CurrencyType()).value_or("");
        if (RewardCountFromConfig) text += std::to_string(first.count);
        if (RewardNameFromConfig && _localisationManager) {
            text += " " + _localisationManager->GetTranslation(first.currencyId);
        }
    } else if (RewardCountFromConfig) {
        text = _adsManager->GetAdsPlaceRewardString(Place);
    }
    if (!RewardCustomText.empty()) {
        // Without a localisation manager the key itself is shown.
        text += " " + (_localisationManager ? _localisationManager->GetTranslation(RewardCustomText) : RewardCustomText);
    }
    return text;
}

void RewardAdButton::UpdateView() {
    if (!_adsManager) return;
    // In the editor the button stays visible whether or not an advert is ready.
    if (HideButtonWithoutAds) GetObject().SetActive(InEditor() || _adsManager->IsAnyRewardedReady(Place));
    UpdateRewardText(RewardText());
    if (TimerObject) {
        // The countdown depends on TimerObject: without it the flag stays false and OnFrame does
        // not write TimerTextField, even if that is set.
        _timerNeedBeUpdated = _adsManager->GetTimeForRewardedReady(Place).count() > 0;
        TimerObject->SetActive(_timerNeedBeUpdated);
    }
}

void RewardAdButton::UpdateRewardText(const std::string& text) {
    if (RewardTextField) RewardTextField->SetText(text);
}

void RewardAdButton::UpdateTimerText(const std::string& text) {
    if (TimerTextField) TimerTextField->SetText(text);
}

std::string RewardAdButton::TimerText(std::chrono::duration<double> remaining) {
    // The sign is dropped, so a time just past zero, such as -5 seconds, gives "00:00:05". 3725
    // seconds give "01:02:05", and 90061 seconds, a day and 01:01:01, give "01:01:01" because
    // whole days are left out.
    const base::TimeSpan span = base::TimeSpan::FromSeconds(std::fabs(remaining.count()));
    return fmt::format("{:02}:{:02}:{:02}", span.Hours(), span.Minutes(), span.Seconds());
}

void RewardAdButton::OnFrame() {
    if (!_timerNeedBeUpdated || !TimerTextField || !_adsManager) return;
    // Unscaled time keeps the countdown going while the game's time is slowed or paused. _timer
    // starts at 0, so the first frame with a running cool-down writes the text at once, and later
    // ones about once a second. Restarting from 1 adds up no error, since the remaining time is
    // read anew from the manager.
    _timer -= engine::Time::UnscaledDeltaTime();
    if (_timer > 0) return;
    _timer = 1;
    const auto remaining = _adsManager->GetTimeForRewardedReady(Place);
    UpdateTimerText(TimerText(remaining));
    // When the cool-down has run out, UpdateView hides the timer, clears the flag that keeps this
    // method going and checks again whether an advert is ready.
    if (remaining.count() <= 0) UpdateView();
}

void RewardAdButton::OnButtonClick() {
    ButtonClickListener::OnButtonClick();
    if (NoNetworkForAdvert() || !_adsManager) return;
    if (!_adsManager->IsAnyRewardedReady(Place)) {
        // The view may have been out of date if the button could still be clicked, so it is
        // refreshed before OnNoAds runs.
        UpdateView();
        OnNoAds.Run();
        base::Log::Warning("RewardAdButton: The reward button was clicked but there is no ad loaded to show.");
        return;
    }
    if (!InEditor() && GetObject().ActiveInHierarchy()) {
        SendButtonEvent(_analyticsManager.Get(), "vx_ads_rewarded_button_click", Place);
    }
    // The advert can outlast the button. The callback holds a reference that it tests, instead of
    // a bare this, so OnSuccess is skipped if the button has gone.
    const engine::Ref<RewardAdButton> self(this);
    _adsManager->ShowRewarded(Place, "", [self] {
        if (self) self->OnSuccess.Run();
    });
}

void InterstitialAdButton::Describe(engine::TypeBuilder<InterstitialAdButton>& b) {
    b.Base<UI::ButtonClickListener>();
    b.Field("place", &InterstitialAdButton::place);
    b.Field("hideButtonWithoutAds", &InterstitialAdButton::hideButtonWithoutAds);
    b.Field("onNoAds", &InterstitialAdButton::onNoAds);
    b.Field("onSuccess", &InterstitialAdButton::onSuccess);
}

void InterstitialAdButton::OnEnabled() {
    adsManager = ServiceLocator::Get<IAdsManager>();
    if (!adsManager) return;
    adsManager->InterstitialReady.Subscribe(GetLifetime(), [this] { UpdateView(); });
    adsManager->InterstitialClosed.Subscribe(GetLifetime(), [this] { UpdateView(); });
    UpdateView();
}

void InterstitialAdButton::OnDisabled() {
    if (!adsManager) return;
    adsManager->InterstitialReady.Unsubscribe(GetLifetime());
    adsManager->InterstitialClosed.Unsubscribe(GetLifetime());
}

void InterstitialAdButton::SetPlace(PLACE newPlace) {
    place = newPlace;
    UpdateView();
}

void InterstitialAdButton::UpdateView() {
    // With hiding switched off there is nothing to refresh, and the object's active state is left
    // to others.
    if (!hideButtonWithoutAds || !adsManager) return;
    GetObject().SetActive(InEditor() || adsManager->IsAnyInterstitialReady(place, false));
}

void InterstitialAdButton::OnButtonClick() {
    ButtonClickListener::OnButtonClick();
    if (NoNetworkForAdvert() || !adsManager) return;
    if (adsManager->IsAnyInterstitialReady(place, false)) {
        adsManager->ShowInterstitial(place);
        // The button gets no result back from the advert; from here on it hears of it just through
        // InterstitialClosed.
        return;
    }
    UpdateView();
    onNoAds.Run();
    base::Log::Warning("InterstitialAdButton: The button was clicked but there is no interstitial loaded to show.");
}

}  // namespace Vexmoor::Ads
