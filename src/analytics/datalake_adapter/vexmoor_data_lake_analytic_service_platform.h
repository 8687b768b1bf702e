#pragma once

#include <string>

#include "analytics/service/analytics_service_platform.h"
#include "analytics/service/endpoint_configuration.h"
#include "framework/contracts/analytics_manager.h"

namespace VexmoorDL {
class VDL;
struct ConfigurationVDL;
}

namespace Vexmoor::Analytics {

/// Feeds the maker's own data-lake client: starts it, then records each event as a named game event
/// with all its parameters, and each purchase success as a purchase transaction.
class VexmoorDataLakeAnalyticServicePlatform : public AnalyticsServicePlatform {
public:
    using Configuration = EndpointConfiguration;

    Configuration configuration;

    void OnCreated() override;
    void TryToInit() override;
    bool CanTesterBeTracked() override { return true; }
    void TrackEvent(const AnalyticsEvent& event) override;

    static void Describe(engine::TypeBuilder<VexmoorDataLakeAnalyticServicePlatform>& b);

private:
    void StartClient();
    void RecordPurchase(VexmoorDL::VDL& client, const AnalyticsEvent& event);

    engine::Ref<IAnalyticsManager> _analyticsManager;
};

/// The start record of the data-lake client for a project: the tester's environment or the live one.
VexmoorDL::ConfigurationVDL DataLakeStartRecord(const EndpointConfiguration& configuration, bool tester);

}  // namespace Vexmoor::Analytics
