#pragma once

#include "analytics/service/analytics_service_platform.h"
#include "framework/contracts/analytics_manager.h"

namespace Vexmoor::Analytics {

/// Sends the game's events to GameAnalytics as design, progression, resource and business
/// events.
class GameAnalyticsAnalyticServicePlatform : public AnalyticsServicePlatform {
public:
    void TryToInit() override;
    bool CanTesterBeTracked() override { return false; }
    void TrackEvent(const AnalyticsEvent& event) override;

    static void Describe(engine::TypeBuilder<GameAnalyticsAnalyticServicePlatform>& b);

private:
    engine::Ref<IAnalyticsManager> _analyticsManager;
};

}  // namespace Vexmoor::Analytics
