/*
 * Reports the name of each event to a metrics endpoint by a plain GET, one request at a time.
 * TryToInit builds the endpoint and the application id that go into every URL. TrackEvent only
 * queues a URL and, if none is running, starts the SendRequests routine, which empties the queue
 * through Send and Report and then ends. The _sending flag ties the two together: it is on from
 * the start of a routine until its queue is empty, so no two routines share the queue.
 */
#include "analytics/metrics_adapter/vexmoor_metrics_analytic_service_platform.h"

#include <stdexcept>

#include "analytics/service/adapter_settings.h"
#include "base/log.h"
#include "base/url.h"
#include "engine/core/application.h"
#include "framework/constants/constants.h"

namespace Vexmoor::Analytics {
namespace {

constexpr const char* kName = "VexmoorMetricsAnalyticServicePlatform";

/// The host as "https://host[:port]": a plain host gets the scheme, and a plain-text scheme is
/// raised to HTTPS, as the endpoint only speaks that.
std::string EndpointOf(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (host.starts_with("https://")) return host;
    if (host.starts_with("http://")) return "https://" + host.substr(7);
    return "https://" + host;
}

}  // namespace

void VexmoorMetricsAnalyticServicePlatform::Describe(engine::TypeBuilder<VexmoorMetricsAnalyticServicePlatform>& b) {
    b.Base<AnalyticsServicePlatform>();
}

void VexmoorMetricsAnalyticServicePlatform::TryToInit() {
    if (IsInited) return;
    try {
        const std::string host = AdapterSettings::Current().metricsHost;
        // Thrown only to reach the catch below: the error is logged and InitComplete is not
        // called.
        if (host.empty()) throw std::runtime_error("no metrics host is set");
        _endpoint = EndpointOf(host);
        auto* device = engine::Application::Current().Platform().device;
        const std::string product = device ? device->ProductName() : std::string();
        // Joined with a plain space; RequestUrl does the escaping, so escaping here as well would
        // do it twice.
        _appId = product + " " + ToString(StoreConstants::GetCurrentStore());
        InitComplete();
    } catch (const std::exception& ex) {
        base::Log::Error("{}: init error {}", kName, ex.what());
    }
}

// Only the event's key is sent, none of its parameters. Both values are escaped, so a space or "&"
// in them cannot break up the query.
std::string VexmoorMetricsAnalyticServicePlatform::RequestUrl(const std::string& eventKey) const {
    return _endpoint + "/input?appid=" + base::QueryEscape(_appId) + "&eventid=" + base::QueryEscape(eventKey);
}

void VexmoorMetricsAnalyticServicePlatform::TrackEvent(const AnalyticsEvent& event) {
    try {
        // The request under way has already left the queue and does not count towards the limit.
        // When the queue is full it is the new event that is dropped, and only the first drop of a
        // slow spell is logged here.
        if (_waiting.size() >= kWaitingLimit) {
            if (_dropped++ == 0) base::Log::Warning("{}: the endpoint is slow; events are dropped until it catches up", kName);
            return;
        }
        _waiting.push_back(RequestUrl(event.EventKey()));
        if (_sending) return;
        // Set before the routine starts. One that finished at once would clear the flag, and
        // setting it afterwards would leave it on with nothing sending, so later events would only
        // pile up.
        _sending = true;
        StartRoutine(SendRequests());
    } catch (const std::exception& ex) {
        base::Log::Info("{}: Exception", kName);
        base::Log::Info(ex.what());
        throw;
    }
}

engine::Routine VexmoorMetricsAnalyticServicePlatform::SendRequests() {
    while (!_waiting.empty()) {
        const std::string url = std::move(_waiting.front());
        // Taken off before it is sent, so a failed request is not tried again and cannot hold up
        // those behind it.
        _waiting.pop_front();
        std::shared_ptr<platform::HttpTransfer> transfer;
        Send(url, transfer);
        // Send leaves this null when there is no HTTP client and has then reported it itself, so
        // the loop goes on without waiting a frame.
        if (!transfer) continue;
        while (!transfer->Done()) co_await engine::NextFrame{};
        Report(transfer->Response());
    }
    _sending = false;
    if (_dropped > 0) base::Log::Warning("{}: {} events were dropped while the endpoint was slow", kName, _dropped);
    // Reset so that the next slow spell gets its own first warning and its own count.
    _dropped = 0;
}

void VexmoorMetricsAnalyticServicePlatform::Send(const std::string& url,
                                                 std::shared_ptr<platform::HttpTransfer>& transfer) {
    auto& application = engine::Application::Current();
    platform::IHttpClient* http = application.Platform().http;
    if (http == nullptr) {
        // Status 0 marks a request that got no answer, so Report handles a missing client like any
        // failed connection.
        Report(platform::HttpResponse{0, "no HTTP client", {}, {}});
        return;
    }
    if (application.Platform().inEditor) base::Log::Info("{} {}", kName, url);
    platform::HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.connectTimeoutSeconds = kConnectTimeoutSeconds;
    request.timeoutSeconds = kTimeoutSeconds;
    request.caFile = AdapterSettings::Current().caFile;
    transfer = http->Start(std::move(request));
}

void VexmoorMetricsAnalyticServicePlatform::Report(const platform::HttpResponse& response) {
    // Any HTTP status is an answer; only a request that got none is worth a line, and of a run of
    // the same failure only the first and then their count.
    if (response.status == 0) {
        if (_failures.Fail(response.error)) base::Log::Error("{} {}", kName, response.error);
    } else {
        // A 404 or 500 ends up here too, since the endpoint did answer.
        _failures.Succeed();
    }
    if (const auto ended = _failures.TakeEnded())
        base::Log::Warning("{} {} ({} more times)", kName, ended->failure, ended->repeats);
}

}  // namespace Vexmoor::Analytics
