#pragma once

#include "analytics/service/analytics_service_platform.h"
#include "framework/contracts/analytics_manager.h"

namespace Vexmoor::Analytics {

/// Sends the game's events to the social SDK as app events, with the SDK's standard events for
/// the tutorial, levels, achievements and checkouts. Purchases reach it through its own logging.
class FacebookAnalyticServicePlatform : public AnalyticsServicePlatform {
public:
    /// Sends the launch by hand when the SDK's own logging is off.
    bool TrackAppLaunch = true;
    /// Sends the first launch, once per install, by hand when the SDK's own logging is off.
    bool TrackInstall = true;

    void TryToInit() override;
    bool CanTesterBeTracked() override { return false; }
    void TrackEvent(const AnalyticsEvent& event) override;
    void OnPauseChanged(bool paused) override;

    static void Describe(engine::TypeBuilder<FacebookAnalyticServicePlatform>& b);

private:
    void OnInitialized();
    void StartSdk();
    void LogLaunch();
    void LogDebug(const std::string& message, bool force);

    engine::Ref<IAnalyticsManager> _analyticsManager;
};

}  // namespace Vexmoor::Analytics
