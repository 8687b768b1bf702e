#pragma once

#include <string>

#include "analytics/service/analytics_service_platform.h"
#include "analytics/service/endpoint_configuration.h"
#include "framework/contracts/analytics_manager.h"
#include "platform/tervane.h"

namespace Vexmoor::Analytics {

/// Sends the game's events to the Tervane SDK: named events with their parameters, and purchase
/// successes as transactions.
class TervaneAnalyticServicePlatform : public AnalyticsServicePlatform {
public:
    using Configuration = EndpointConfiguration;
    Configuration configuration;

    void OnCreated() override;
    void TryToInit() override;
    bool CanTesterBeTracked() override { return true; }
    void TrackEvent(const AnalyticsEvent& event) override;

    static void Describe(engine::TypeBuilder<TervaneAnalyticServicePlatform>& b);

private:
    void RecordPurchase(const AnalyticsEvent& event, platform::ITervaneAnalytics& sdk);

    engine::Ref<IAnalyticsManager> _analyticsManager;
};

}  // namespace Vexmoor::Analytics
