#pragma once

#include <cstdint>

#include "analytics/service/analytics_service_platform.h"
#include "framework/contracts/analytics_manager.h"

namespace Vexmoor::Analytics {

/// Sends the game's events to Firebase analytics, with crash reporting switched on, once the
/// Firebase dependencies are known to be available.
class FirebaseAnalyticServicePlatform : public AnalyticsServicePlatform {
public:
    std::int32_t _sessionTimeoutDurationMS = 180000;  // milliseconds

    void TryToInit() override;
    bool CanTesterBeTracked() override { return false; }
    void TrackEvent(const AnalyticsEvent& event) override;
    void OnPauseChanged(bool paused) override;

    static void Describe(engine::TypeBuilder<FirebaseAnalyticServicePlatform>& b);

private:
    engine::Routine InitWhenAvailable();
    void Init();

    engine::Ref<IAnalyticsManager> _analyticsManager;
};

}  // namespace Vexmoor::Analytics
