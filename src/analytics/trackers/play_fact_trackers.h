#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/constants/constants.h"
#include "ui/widgets/button_click_listener.h"
#include "ui/widgets/button_click_tracker.h"

namespace Vexmoor::Analytics {

/// Reports play time summed over all runs when it passes each minute point; the counters live in
/// the preferences and are kept when the game goes to the background.
class AnalyticsTimerTracker : public engine::Component {
public:
    /// Seconds of real time between checks.
    static constexpr double TRACK_TIME = 1.0;
    std::vector<std::int32_t> _trackMinutePoints = {1, 3, 5, 10, 15, 20, 30, 40, 60, 120, 180};

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPauseChanged(bool paused) override;
    static void Describe(engine::TypeBuilder<AnalyticsTimerTracker>& b);

private:
    void CheckPoints();
    void SavePrefs() const;

    std::int32_t _trackedMinutes = 0;
    double _timeFromFirstLaunch = 0;  // real seconds
    double _trackTimer = 0;           // real seconds since the last check
    bool _timerEnabled = false;
};

/// Reports the first starts of the game, one point a start.
class SessionNumberTracker : public engine::Component {
public:
    std::vector<std::int32_t> _trackSessionsPoints = {1, 2, 3, 4, 5};
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<SessionNumberTracker>& b);
};

/// Reports a balance of one currency reaching each of its points, at most one point a change.
class CurrencyCountTracker : public engine::Component {
public:
    CURRENCY trackCurrency = CURRENCY::Level;
    std::string eventPrefix = "vx_level_completed_";
    std::vector<std::int32_t> trackCurrencyPoints = {30, 40, 50, 75, 100, 150, 200};

    void OnCreated() override;
    static void Describe(engine::TypeBuilder<CurrencyCountTracker>& b);

private:
    void ListenToWallet();
    void OnBalanceChanged(std::optional<CURRENCY> currency, std::int32_t balance);
    bool listening = false;
};

/// Reports, once an installation, that the player has completed a number of rewarded adverts.
class AdsOptimisationTracker : public engine::Component {
public:
    std::int32_t _adsBeforeTracked = 4;
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<AdsOptimisationTracker>& b);

private:
    void ListenToAdverts();
    void OnRewardCompleted();
    std::int32_t _adsBeforeTrackedCounter = 0;
};

/// Reports the store the game was built for.
class PlatformTracker : public engine::Component {
public:
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<PlatformTracker>& b);
};

/// Reports each change of the active scene by the scene's name.
class SceneTracker : public engine::Component {
public:
    void OnFirstFrame() override;
    static void Describe(engine::TypeBuilder<SceneTracker>& b);
};

}  // namespace Vexmoor::Analytics
