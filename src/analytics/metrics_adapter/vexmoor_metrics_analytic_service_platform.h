#pragma once

#include <string>

#include "analytics/service/analytics_service_platform.h"

namespace Vexmoor::Analytics {

/// Counts events at the maker's metrics endpoint: one HTTPS GET per event naming the application
/// and the event key, and nothing else. Answers are not read; a lost request is not sent again.
class VexmoorMetricsAnalyticServicePlatform : public AnalyticsServicePlatform {
public:
    void TryToInit() override;
    bool CanTesterBeTracked() override { return false; }
    void TrackEvent(const AnalyticsEvent& event) override;

    const std::string& AppId() const { return _appId; }
    /// The address of one event's request.
    std::string RequestUrl(const std::string& eventKey) const;

    static void Describe(engine::TypeBuilder<VexmoorMetricsAnalyticServicePlatform>& b);

private:
    engine::Routine SendRequest(std::string url);

    std::string _appId;
    std::string _endpoint;  // scheme and host, from the game's settings
};

}  // namespace Vexmoor::Analytics
