/*
 * Decides whether an advert may show at a placement, hands the show to the adapter and turns the
 * adapter's notifications into events, callbacks, rewards and analytics. A show first passes the
 * authored rules, then the adapter's own readiness. The place and callbacks of the accepted show
 * are kept in members, because the notifications carry no arguments, and the handlers read them
 * back. Rules must be available before the adapter is attached. The derived services choose when
 * the rest between interstitials starts by overriding empty hooks.
 */
#include "ads/service/ads_service_core.h"

#include <algorithm>
#include <charconv>

#include "base/log.h"
#include "economy/local_clock.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"

namespace Vexmoor::Ads {
namespace {

// Compares places rather than text, so the conversion decides which authored spellings match.
bool Names(const std::string& name, PLACE place) { return ConstantsConvert::StringToPlace(name) == place; }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

void PauseAudio(bool paused) { engine::Audio::SetPaused(paused); }

}  // namespace

// The stored cool-down is found again only by this exact text. If the prefix or the place's text
// changes, older dates are no longer found and their placements count as rested.
template <typename Base>
std::string AdsServiceCore<Base>::RewardDateKey(PLACE place) {
    return "ADS_REWARD_DATE_KEY" + ToString(place);
}

template <typename Base>
bool AdsServiceCore<Base>::IsTestEnvironment() {
    platform::IDevice* device = engine::Application::Current().Platform().device;
    if (device == nullptr) return false;
    // A missing device or setting counts as an ordinary device; only the exact text "true" marks a
    // lab.
    const auto mark = device->AndroidSystemSetting("firebase.test.lab");
    return mark && *mark == "true";
}

template <typename Base>
void AdsServiceCore<Base>::SendAdsEvent(const char* key, PLACE place) {
    // Without analytics the event is dropped and the show goes on.
    if (!analytics) return;
    const Analytics::AnalyticsParameters parameters{{"pr_placement", ToString(place)}};
    analytics->CustomEvent(key, 0, &parameters);
}

template <typename Base>
void AdsServiceCore<Base>::AttachAdapter(IAdsPlatform* platform) {
    adsPlatform = platform;
    if (adsPlatform == nullptr) return;
    const base::Lifetime& owner = this->GetLifetime();
    // The handlers capture this, so each subscription is bound to the service's lifetime.
    adsPlatform->RewardReady.Subscribe(owner, [this] { RewardReady.Raise(); });
    adsPlatform->RewardStarted.Subscribe(owner, [this] { OnRewardStarted(); });
    adsPlatform->RewardCompleted.Subscribe(owner, [this] { CompleteReward(); });
    adsPlatform->RewardErrorShowed.Subscribe(owner, [this] { OnRewardErrorShowed(); });
    adsPlatform->RewardCanceled.Subscribe(owner, [this] { OnRewardCanceled(); });
    adsPlatform->InterstitialReady.Subscribe(owner, [this] { InterstitialReady.Raise(); });
    adsPlatform->InterstitialShowed.Subscribe(owner, [this] { OnInterstitialShowed(); });
    adsPlatform->InterstitialClosed.Subscribe(owner, [this] { OnInterstitialClosed(); });
    adsPlatform->RectChanged.Subscribe(owner, [this] { RectChanged.Raise(); });
    const AdsPlacesSettings& places = Places();
    // Starting the adapter comes last, so that a notification raised during the start already
    // finds its handler.
    adsPlatform->Init(places.RewardedEnabled, places.InterstitialEnabled, places.BannerEnabled);
}

template <typename Base>
void AdsServiceCore<Base>::OnRewardStarted() {
    // This flag lets the error and cancel handlers act; they ignore notifications while it is off.
    isAdsShowedNow = true;
    RewardStarted.Raise(currentAdsPlace);
    SendAdsEvent("vx_ads_rewarded_showed", currentAdsPlace);
    PauseAudio(true);
}

template <typename Base>
void AdsServiceCore<Base>::OnRewardErrorShowed() {
    // The first ending clears the flag, so an error that follows a cancel or a completion neither
    // raises an event nor runs the failure callback again.
    if (!isAdsShowedNow) return;
    isAdsShowedNow = false;
    RewardErrorShowed.Raise(currentAdsPlace);
    if (currentRewardedOnFailure) currentRewardedOnFailure();
    PauseAudio(false);
}

template <typename Base>
void AdsServiceCore<Base>::OnRewardCanceled() {
    // The same guard as for errors: a cancel that arrives after the reward was completed is
    // dropped, so one show can't report both success and failure.
    if (!isAdsShowedNow) return;
    isAdsShowedNow = false;
    RewardCanceled.Raise(currentAdsPlace);
    if (currentRewardedOnFailure) currentRewardedOnFailure();
    SendAdsEvent("vx_ads_rewarded_canceled", currentAdsPlace);
    PauseAudio(false);
}

template <typename Base>
void AdsServiceCore<Base>::OnInterstitialShowed() {
    InterstitialShowed.Raise();
    if (currentInterstitialShowedEvent) currentInterstitialShowedEvent();
    SendAdsEvent("vx_ads_insterstitial_showed", currentAdsPlace);
    PauseAudio(true);
}

template <typename Base>
void AdsServiceCore<Base>::OnInterstitialClosed() {
    // The rest and the placement's own interval start before anyone is told of the close, so a
    // listener that asks for readiness at once gets the new state.
    OnInterstitialClosedRest();
    if (AdsPlaceInterstitialModel* model = GetInterstitialModel(currentAdsPlace)) model->UpdateNextIntervalDelayTime();
    InterstitialClosed.Raise();
    if (currentInterstitialClosedEvent) currentInterstitialClosedEvent();
    SendAdsEvent("vx_ads_insterstitial_closed", currentAdsPlace);
    PauseAudio(false);
}

// Reached from the adapter's notification and, in the editor, straight from ShowRewarded. It
// relies on the current place and callbacks set there.
template <typename Base>
void AdsServiceCore<Base>::CompleteReward() {
    isAdsShowedNow = false;
    OnRewardCompletedRest();
    auto* wallet = ServiceLocator::Get<Currency::ICurrencyManager>();
    const auto rewards = GetAdsPlaceRewardCurrency(currentAdsPlace);
    // Rewards are paid before the completion is announced, so listeners and the success callback
    // run after the wallet was credited. Without a wallet the payment is skipped, but the
    // completion is still reported.
    if (wallet != nullptr) {
        for (const auto& reward : rewards) {
            wallet->AddCurrency(ConstantsConvert::StringToCurrency(reward.currencyId), reward.count, REASON::Ads,
                                "rewarded", currentAdsPlace);
        }
    }
    SendAdsEvent("vx_ads_rewarded_complete", currentAdsPlace);
    RewardCompleted.Raise(currentAdsPlace, currentRewardedCustomReward);
    if (currentRewardedOnSuccess) currentRewardedOnSuccess();
    PauseAudio(false);
}

// The first matching entry wins, null if there is none. The pointer leads into the rules' own
// list, so don't keep it across a change of that list.
template <typename Base>
AdsPlaceInterstitialModel* AdsServiceCore<Base>::GetInterstitialModel(PLACE place) {
    for (auto& entry : Places().Interstitial) {
        if (Names(entry.Name, place)) return &entry;
    }
    return nullptr;
}

// Applies the rules in order: the global switch, the global rest, then each matching entry's
// enabled flag, click count and own interval. It isn't a pure query, because the click count moves
// on.
template <typename Base>
bool AdsServiceCore<Base>::IsInterstitialGlobalReady(PLACE place) {
    if (adsPlatform == nullptr) return false;
    AdsPlacesSettings& places = Places();
    if (!places.InterstitialEnabled) {
        base::Log::Info("{}: IsInterstitialReady _interstitialEnabled false", LogName());
        return false;
    }
    // One matching entry with an interval above 0 frees the place from the global rest. With 40
    // seconds of that rest left, such a place is judged by its own end time alone.
    const bool hasOwnInterval = std::any_of(places.Interstitial.begin(), places.Interstitial.end(), [place](const auto& e) {
        return Names(e.Name, place) && e.IntervalSeconds > 0;
    });
    if (!hasOwnInterval && timerInterstitial > 0) {
        base::Log::Info("{}: IsInterstitialReady _timerInterstitial not ended", LogName());
        return false;
    }
    bool matched = false;
    for (std::size_t i = 0; i < places.Interstitial.size(); ++i) {
        const AdsPlaceInterstitialModel& entry = places.Interstitial[i];
        if (!Names(entry.Name, place)) continue;
        if (!entry.Enabled) return false;
        if (entry.ClicksNeedToShow > 0) {
            // Counters run parallel to the interstitial list by index, so reordering the list at
            // run time would give entries each other's counts.
            if (interstitialClickCounters.empty()) interstitialClickCounters.assign(places.Interstitial.size(), 0);
            if (interstitialClickCounters.size() < places.Interstitial.size()) {
                interstitialClickCounters.resize(places.Interstitial.size(), 0);  // entries added by a remote overwrite
            }
            // With ClicksNeedToShow 2 the first query raises the counter to 1 and the second to 2,
            // both refused; the third passes. Queries stopped earlier by the switch or the global
            // rest don't count.
            if (interstitialClickCounters[i] < entry.ClicksNeedToShow) {
                ++interstitialClickCounters[i];
                return false;
            }
        }
        // An entry with its own interval settles the answer here; later entries of the same name
        // aren't looked at.
        if (entry.IntervalSeconds > 0) return entry.CheckIntervalDelay();
        matched = true;
    }
    if (!matched) base::Log::Info("{}: Intertstitial Place with name ({}) was not founded", LogName(), ToString(place));
    return matched;
}

template <typename Base>
bool AdsServiceCore<Base>::IsAnyInterstitialReady(PLACE adsPlaceName, bool /*increaseCounter*/) {
    // The rules come before the adapter's readiness, so a query counts as a click even when the
    // adapter has nothing to show.
    return adsPlatform != nullptr && IsInterstitialGlobalReady(adsPlaceName) && adsPlatform->IsInterstitialReady();
}

template <typename Base>
void AdsServiceCore<Base>::ShowInterstitial(PLACE adsPlaceName, Callback onShowed, Callback onClosed) {
    if (adsPlatform == nullptr) return;
    base::Log::Info("{}: ShowInterstitial ", LogName());
    if (IsTestEnvironment() || !IsInterstitialGlobalReady(adsPlaceName)) {
        // A refused show still runs the close callback, so a caller that continues its flow there
        // isn't left waiting.
        if (onClosed) onClosed();
        return;
    }
    // Stored before the adapter is called, because its notifications may need the place and
    // callbacks as soon as the show starts.
    currentAdsPlace = adsPlaceName;
    currentInterstitialShowedEvent = std::move(onShowed);
    // Copied, not moved: the path below still calls onClosed when the adapter isn't ready.
    currentInterstitialClosedEvent = onClosed;
    if (adsPlatform->IsInterstitialReady()) {
        adsPlatform->ShowInterstitial(adsPlaceName);
        // AdsManager starts its rest here; AdsService leaves this hook empty and waits for the
        // close.
        OnInterstitialHandedToAdapter();
        return;
    }
    if (onClosed) onClosed();
    base::Log::Warning("{}: no any interstitial ads ready", LogName());
}

template <typename Base>
std::string AdsServiceCore<Base>::GetInterstitialCustomData(PLACE adsPlaceName) {
    const AdsPlaceInterstitialModel* model = GetInterstitialModel(adsPlaceName);
    return model ? model->CustomData : std::string();
}

template <typename Base>
void AdsServiceCore<Base>::ProlongInterstitialIntervalDelayTime(PLACE adsPlace) {
    // Restarts the interval from now instead of adding to it: with 30 seconds and an end at 130, a
    // call at 120 moves the end to 150. An unknown place changes nothing.
    if (AdsPlaceInterstitialModel* model = GetInterstitialModel(adsPlace)) model->UpdateNextIntervalDelayTime();
}

// Entries of the same name must all pass: one that is disabled or still cooling down refuses the
// place. With no matching entry the answer is false.
template <typename Base>
bool AdsServiceCore<Base>::IsGlobalRewardedReady(PLACE place) {
    if (adsPlatform == nullptr) return false;
    const AdsPlacesSettings& places = Places();
    if (!places.RewardedEnabled) return false;
    bool matched = false;
    for (const auto& entry : places.Rewarded) {
        if (!Names(entry.Name, place)) continue;
        // Only entries with an interval above 0 look at the stored date.
        if (entry.MinutesInterval > 0 && GetTimeForRewardedReady(place).count() > 0) return false;
        if (!entry.Enabled) return false;
        matched = true;
    }
    if (!matched) base::Log::Info("{}: Reward Place with name ({}) was not founded", LogName(), ToString(place));
    return matched;
}

template <typename Base>
bool AdsServiceCore<Base>::IsAnyRewardedReady(PLACE adsPlaceName) {
    if (adsPlatform == nullptr || !IsGlobalRewardedReady(adsPlaceName)) return false;
    // The editor doesn't ask the adapter, since ShowRewarded completes there without showing an
    // advert.
    return engine::InEditor() || adsPlatform->IsRewardedReady();
}

template <typename Base>
void AdsServiceCore<Base>::ShowRewarded(PLACE adsPlaceName, const std::string& customReward, Callback onSuccess,
                                        Callback onFailure) {
    if (adsPlatform == nullptr) return;
    base::Log::Info("{}: ShowRewarded : _rewardedEnabled {}", LogName(), TrueFalse(Places().RewardedEnabled));
    // The rules are checked again here, so a caller that skipped IsAnyRewardedReady can't get
    // round a cool-down.
    if (!IsGlobalRewardedReady(adsPlaceName) || IsTestEnvironment()) {
        if (onFailure) onFailure();
        return;
    }
    // The handlers and CompleteReward work from these members, so they must be set before the
    // adapter is asked to show.
    currentAdsPlace = adsPlaceName;
    currentRewardedCustomReward = customReward;
    currentRewardedOnSuccess = std::move(onSuccess);
    currentRewardedOnFailure = std::move(onFailure);
    if (!engine::InEditor() && !adsPlatform->IsRewardedReady()) {
        base::Log::Info("{}: no any reward ads ready", LogName());
        RewardErrorShowed.Raise(adsPlaceName);
        return;
    }
    if (!engine::InEditor()) adsPlatform->ShowRewarded(adsPlaceName);
    // The cool-down starts when the show is accepted, whatever its outcome.
    if (GetAdsPlaceMinutesInterval(adsPlaceName) > 0) {
        // Written to the preferences as text, from which GetTimeForRewardedReady later works out
        // the time left.
        engine::Prefs::SetString(RewardDateKey(adsPlaceName), StoredDateText(LocalNow()));
    }
    OnRewardedAccepted();
    // Comes last, so the cool-down and the rest hook are done as on a device. The reward is paid
    // and onSuccess runs before this call returns.
    if (engine::InEditor()) CompleteReward();
}

// Time left is the stored date plus the interval minus now. Stored at 12:00 with 5 minutes, it
// gives 120 seconds at 12:03 and minus 60 at 12:06, so callers must test for above zero, not for
// equality. No interval, no stored date or an unreadable one gives zero, which counts as ready.
template <typename Base>
std::chrono::duration<double> AdsServiceCore<Base>::GetTimeForRewardedReady(PLACE adsPlaceName) {
    const std::int32_t minutes = GetAdsPlaceMinutesInterval(adsPlaceName);
    const std::string key = RewardDateKey(adsPlaceName);
    if (minutes <= 0 || !engine::Prefs::HasKey(key)) return std::chrono::duration<double>::zero();
    const auto stored = base::DateTime::ParseDefault(engine::Prefs::GetString(key));
    if (!stored) return std::chrono::duration<double>::zero();
    const base::TimeSpan remaining = *stored + base::TimeSpan::FromMinutes(minutes) - LocalNow();
    return std::chrono::duration<double>(remaining.TotalSeconds());
}

template <typename Base>
std::string AdsServiceCore<Base>::GetAdsPlaceRewardString(PLACE adsPlaceName) {
    std::string result;
    for (const auto& entry : Places().Rewarded) {
        // No early exit: the last matching entry wins, and an unknown place gives an empty string.
        if (Names(entry.Name, adsPlaceName)) result = entry.Reward;
    }
    return result;
}

template <typename Base>
std::int32_t AdsServiceCore<Base>::GetAdsPlaceRewardInt(PLACE adsPlaceName) {
    std::int32_t result = 0;
    for (const auto& entry : Places().Rewarded) {
        if (!Names(entry.Name, adsPlaceName)) continue;
        std::int32_t parsed = 0;
        const char* end = entry.Reward.data() + entry.Reward.size();
        const auto [at, error] = std::from_chars(entry.Reward.data(), end, parsed);
        // The whole text must be a number that fits: "50" gives 50, while "50 coins" stops before
        // the end and gives 0. Empty and overflowing texts give 0 too.
        result = (error == std::errc() && at == end && !entry.Reward.empty()) ? parsed : 0;
    }
    return result;
}

template <typename Base>
std::vector<Currency::CurrencyReward> AdsServiceCore<Base>::GetAdsPlaceRewardCurrency(PLACE adsPlaceName) {
    std::vector<Currency::CurrencyReward> result;
    for (const auto& entry : Places().Rewarded) {
        // The last match wins, as in the other reward look-ups. The list is returned as a copy, so
        // callers may change it without touching the rules.
        if (Names(entry.Name, adsPlaceName)) result = entry.RewardCurrency;
    }
    return result;
}

// The last matching entry decides, and 0 means no cool-down. Both the writing and the reading of
// the stored date depend on this value.
template <typename Base>
std::int32_t AdsServiceCore<Base>::GetAdsPlaceMinutesInterval(PLACE adsPlaceName) {
    std::int32_t result = 0;
    for (const auto& entry : Places().Rewarded) {
        if (Names(entry.Name, adsPlaceName)) result = entry.MinutesInterval;
    }
    return result;
}

template <typename Base>
std::string AdsServiceCore<Base>::GetRewardCustomData(PLACE adsPlaceName) {
    for (const auto& entry : Places().Rewarded) {
        // Here the first match wins, unlike the reward text and currency look-ups, which matters
        // when a name is listed twice.
        if (Names(entry.Name, adsPlaceName)) return entry.CustomData;
    }
    return {};
}

template <typename Base>
bool AdsServiceCore<Base>::IsBannerAllowed(PLACE place) {
    const AdsPlacesSettings& places = Places();
    if (!places.BannerEnabled) {
        base::Log::Info("{}: IsBannerReady _bannerEnabled false", LogName());
        return false;
    }
    bool matched = false;
    for (const auto& entry : places.Banner) {
        if (!Names(entry.Name, place)) continue;
        // One disabled entry refuses the place, even if another entry of the same name is enabled.
        if (!entry.Enabled) return false;
        matched = true;
    }
    if (!matched) base::Log::Info("{}: Banner Place with name ({}) was not founded", LogName(), ToString(place));
    return matched;
}

template <typename Base>
bool AdsServiceCore<Base>::IsBannerReady(PLACE adsPlaceName) {
    // Both services answer false without an adapter. The hook only decides whether the rules are
    // read, and their refusals logged, before that.
    if (adsPlatform == nullptr && BannerNeedsAdapterFirst()) return false;
    if (!IsBannerAllowed(adsPlaceName)) return false;
    return adsPlatform != nullptr && adsPlatform->IsBannerReady();
}

template <typename Base>
void AdsServiceCore<Base>::ShowBanner(PLACE adsPlaceName) {
    if (adsPlatform == nullptr) return;
    base::Log::Info("{}: ShowBanner _bannerEnabled {} adsPlaceName {}", LogName(), TrueFalse(Places().BannerEnabled),
                    ToString(adsPlaceName));
    if (!IsBannerReady(adsPlaceName) || IsTestEnvironment()) return;
    BANNER_TYPE type = BANNER_TYPE::BANNER;
    BANNER_POS position = BANNER_POS::BOTTOM;
    for (const auto& entry : Places().Banner) {
        if (!Names(entry.Name, adsPlaceName)) continue;
        if (!entry.Enabled) return;
        // IsBannerReady has already required a matching entry, so the defaults above are replaced;
        // with several matches the last one sets type and position.
        type = entry.BannerType;
        position = entry.Position;
    }
    if (!adsPlatform->IsBannerReady()) {
        base::Log::Warning("{}: no any banner ads ready", LogName());
        return;
    }
    adsPlatform->ShowBanner(type, position, adsPlaceName);
    // The state is set before the event is raised, so a listener that asks IsBannerShowed or
    // GetCurrentBannerAdsPlace gets this banner.
    bannerShowed = true;
    currentBannerAdsPlace = adsPlaceName;
    BannerShowed.Raise();
    SendAdsEvent("vx_ads_banner_showed", adsPlaceName);
}

template <typename Base>
std::optional<IAdsManager::BannerOffsets> AdsServiceCore<Base>::GetBannerOffsets() {
    // An empty result means there is no adapter; otherwise the adapter's own answer is passed on.
    if (adsPlatform == nullptr) return std::nullopt;
    return adsPlatform->GetBannerOffset();
}

// The template's bodies are in this source file and the header declares these two instances
// extern. A service on another base needs its own line in both places, or its calls won't link.
template class AdsServiceCore<Service>;
template class AdsServiceCore<ServiceWithConfig>;

}  // namespace Vexmoor::Ads
