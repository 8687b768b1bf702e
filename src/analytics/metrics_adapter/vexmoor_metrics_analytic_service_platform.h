#pragma once

#include <deque>
#include <memory>
#include <string>

#include "analytics/service/analytics_service_platform.h"
#include "base/failure_run.h"
#include "platform/http.h"

namespace Vexmoor::Analytics {

/// Counts events at the maker's metrics endpoint: one HTTPS GET per event naming the application
/// and the event key, and nothing else. Answers are not read; a lost request is not sent again.
/// One request is in flight at a time, under short time limits, so that an endpoint that hangs
/// holds no more than that; the events that come meanwhile wait in a small queue, and past it
/// they are dropped.
class VexmoorMetricsAnalyticServicePlatform : public AnalyticsServicePlatform {
public:
    static constexpr std::size_t kWaitingLimit = 8;
    static constexpr double kConnectTimeoutSeconds = 5;
    static constexpr double kTimeoutSeconds = 10;

    void TryToInit() override;
    bool CanTesterBeTracked() override { return false; }
    void TrackEvent(const AnalyticsEvent& event) override;

    const std::string& AppId() const { return _appId; }
    /// The address of one event's request.
    std::string RequestUrl(const std::string& eventKey) const;

    static void Describe(engine::TypeBuilder<VexmoorMetricsAnalyticServicePlatform>& b);

    /// Requests not sent yet, the one in flight aside.
    std::size_t WaitingCount() const { return _waiting.size(); }

private:
    engine::Routine SendRequests();
    void Send(const std::string& url, std::shared_ptr<platform::HttpTransfer>& transfer);
    void Report(const platform::HttpResponse& response);

    std::string _appId;
    std::string _endpoint;  // scheme and host, from the game's settings
    std::deque<std::string> _waiting;
    bool _sending = false;
    int _dropped = 0;  // since the queue last had room
    base::FailureRun _failures;
};

}  // namespace Vexmoor::Analytics
