/*
 * Turns facts of play into analytics events: play time, starts, currency balances, rewarded
 * adverts, the store and scene changes. The trackers work independently, each from its own first
 * frame, timer or subscription. Those that must not repeat themselves across runs keep their
 * progress in the preferences. The trackers of wallet and adverts look for their service again by
 * Invoke until it is there.
 */
#include "analytics/trackers/play_fact_trackers.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "framework/contracts/ads_manager.h"
#include "framework/contracts/analytics_manager.h"
#include "framework/contracts/currency_manager.h"

namespace Vexmoor::Analytics {
namespace {

// A point is counted as reported only once a service took it, so that none is lost to a start
// in which analytics was missing.
IAnalyticsManager* Analytics() { return ServiceLocator::Get<IAnalyticsManager>(); }

}  // namespace

// ---- play time ------------------------------------------------------------------------------------

void AnalyticsTimerTracker::Describe(engine::TypeBuilder<AnalyticsTimerTracker>& b) {
    b.Field("_trackMinutePoints", &AnalyticsTimerTracker::_trackMinutePoints);
}

void AnalyticsTimerTracker::OnFirstFrame() {
    _trackedMinutes = engine::Prefs::GetInt("trackedMinutes", 0);
    // The timer runs only while some point lies above the last one reported. Once 180 is stored,
    // the default list leaves it off and later runs do no work per frame.
    for (const std::int32_t point : _trackMinutePoints) {
        if (point > _trackedMinutes) _timerEnabled = true;
    }
    if (_timerEnabled) _timeFromFirstLaunch = engine::Prefs::GetFloat("secondsFromFirstLaunch", 0);
}

void AnalyticsTimerTracker::OnFrame() {
    if (!_timerEnabled) return;
    const double frame = engine::Time::UnscaledDeltaTime();
    _trackTimer += frame;
    _timeFromFirstLaunch += frame;
    if (_trackTimer <= TRACK_TIME) return;
    // Dropping the remainder loses no play time, because the total is summed separately on every
    // frame.
    _trackTimer = 0;
    CheckPoints();
}

void AnalyticsTimerTracker::CheckPoints() {
    // Rounding up and then asking for more than the point means that a point counts once its
    // minutes have fully passed: 60 s gives 1 and reports nothing, 61 s gives 2 and reports point
    // 1. At 200 s the result is 4, so with nothing reported yet, points 1 and 3 go out in one
    // pass. Points must be in ascending order, as a smaller one after a larger one is skipped.
    const double minutesStarted = std::ceil(_timeFromFirstLaunch / 60.0);
    for (const std::int32_t point : _trackMinutePoints) {
        if (point <= _trackedMinutes || minutesStarted <= point) continue;
        IAnalyticsManager* analytics = Analytics();
        // Nothing is marked yet, so the next check, about a second later, tries the same point
        // again.
        if (analytics == nullptr) return;
        analytics->CustomEvent("vx_lifetime_" + std::to_string(point), point);
        analytics->CustomEvent("vx_lifetime", point);
        _trackedMinutes = point;
        SavePrefs();
    }
}

void AnalyticsTimerTracker::SavePrefs() const {
    engine::Prefs::SetInt("trackedMinutes", _trackedMinutes);
    engine::Prefs::SetFloat("secondsFromFirstLaunch", static_cast<float>(_timeFromFirstLaunch));
}

void AnalyticsTimerTracker::OnPauseChanged(bool paused) {
    // With the timer off the stored seconds were never loaded; saving then would overwrite the
    // total with 0.
    if (paused && _timerEnabled) SavePrefs();
}

// ---- starts -----------------------------------------------------------------------------------------

void SessionNumberTracker::Describe(engine::TypeBuilder<SessionNumberTracker>& b) {
    b.Field("_trackSessionsPoints", &SessionNumberTracker::_trackSessionsPoints);
}

void SessionNumberTracker::OnFirstFrame() {
    // The key holds the last point reported, not a count of starts. With 2 stored, the default
    // list skips 1 and 2, reports 3 and stores 3.
    const std::int32_t stored = engine::Prefs::GetInt("sessionsCount", 0);
    for (const std::int32_t point : _trackSessionsPoints) {
        if (point <= stored) continue;
        IAnalyticsManager* analytics = Analytics();
        if (analytics == nullptr) return;
        analytics->CustomEvent("vx_session_start_" + std::to_string(point), point);
        engine::Prefs::SetInt("sessionsCount", point);
        return;
    }
}

// ---- balances ---------------------------------------------------------------------------------------

void CurrencyCountTracker::Describe(engine::TypeBuilder<CurrencyCountTracker>& b) {
    b.Field("trackCurrency", &CurrencyCountTracker::trackCurrency);
    b.Field("eventPrefix", &CurrencyCountTracker::eventPrefix);
    b.Field("trackCurrencyPoints", &CurrencyCountTracker::trackCurrencyPoints);
}

void CurrencyCountTracker::OnCreated() { ListenToWallet(); }

void CurrencyCountTracker::ListenToWallet() {
    auto* wallet = ServiceLocator::Get<Currency::ICurrencyManager>(true);
    if (wallet == nullptr) {
        // Scaled time, as often as needed: the wallet comes with a later start-up chunk.
        Invoke(0.1, [this] { ListenToWallet(); });
        return;
    }
    // Keeps a repeated call from subscribing twice, which would handle each balance change twice.
    if (std::exchange(listening, true)) return;
    wallet->BalanceChanged.Subscribe(this, [this](std::optional<CURRENCY> currency, std::int32_t balance) {
        OnBalanceChanged(currency, balance);
    });
}

void CurrencyCountTracker::OnBalanceChanged(std::optional<CURRENCY> currency, std::int32_t balance) {
    // A change that names no currency compares unequal and is ignored as well.
    if (currency != trackCurrency) return;
    const std::int32_t reported = engine::Prefs::GetInt("currencyTrackCount", 0);
    for (const std::int32_t point : trackCurrencyPoints) {
        // Takes the first point that is reached and not yet reported, then stops. A balance of 45
        // with nothing stored reports 30; the next change at 45 reports 40, and a further one
        // reports nothing, as 50 is not reached.
        if (balance < point || reported >= point) continue;
        IAnalyticsManager* analytics = Analytics();
        if (analytics == nullptr) return;
        analytics->CustomEvent(eventPrefix + std::to_string(point), 0);
        engine::Prefs::SetInt("currencyTrackCount", point);
        return;
    }
}

// ---- rewarded adverts -------------------------------------------------------------------------------

void AdsOptimisationTracker::Describe(engine::TypeBuilder<AdsOptimisationTracker>& b) {
    b.Field("_adsBeforeTracked", &AdsOptimisationTracker::_adsBeforeTracked);
}

void AdsOptimisationTracker::OnFirstFrame() {
    if (engine::Prefs::HasKey("AdsOptimisationTracker")) {
        _adsBeforeTrackedCounter = engine::Prefs::GetInt("AdsOptimisationTracker");
    }
    ListenToAdverts();
}

void AdsOptimisationTracker::ListenToAdverts() {
    auto* adverts = ServiceLocator::Get<Ads::IAdsManager>(true);
    if (adverts == nullptr) {
        Invoke(3.0, [this] { ListenToAdverts(); });
        return;
    }
    adverts->RewardCompleted.Subscribe(this, [this](PLACE, const std::string&) { OnRewardCompleted(); });
}

void AdsOptimisationTracker::OnRewardCompleted() {
    ++_adsBeforeTrackedCounter;
    engine::Prefs::SetInt("AdsOptimisationTracker", _adsBeforeTrackedCounter);
    // The count is kept across runs and passes the target only once: with the default of 4, the
    // fourth reward unlocks the achievement and the fifth no longer matches.
    if (_adsBeforeTrackedCounter != _adsBeforeTracked) return;
    if (IAnalyticsManager* analytics = Analytics()) analytics->AchievementUnlocked("ads");
}

// ---- store, scenes, buttons -------------------------------------------------------------------------

void PlatformTracker::Describe(engine::TypeBuilder<PlatformTracker>& b) { b.Info(); }

// Keeps no record in the preferences, so the store is reported again in later runs.
void PlatformTracker::OnFirstFrame() {
    if (IAnalyticsManager* analytics = Analytics()) {
        analytics->CustomEvent("vx_store_" + ToString(StoreConstants::GetCurrentStore()), 0);
    }
}

void SceneTracker::Describe(engine::TypeBuilder<SceneTracker>& b) { b.Info(); }

void SceneTracker::OnFirstFrame() {
    // Subscribes on the first frame, so a scene that became active earlier is not reported. The
    // handler captures nothing and reads the name from the world's active scene.
    engine::SceneManager::Current().ActiveSceneChanged().Subscribe(this, [](engine::Scene*, engine::Scene&) {
        IAnalyticsManager* analytics = Analytics();
        if (analytics == nullptr) return;
        const AnalyticsParameters parameters = {{"pr_content_id", engine::World::Current().ActiveScene().name}};
        analytics->CustomEvent("vx_scene_changed", 0, &parameters);
    });
}

}  // namespace Vexmoor::Analytics
