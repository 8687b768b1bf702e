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
        if (host.empty()) throw std::runtime_error("no metrics host is set");
        _endpoint = EndpointOf(host);
        auto* device = engine::Application::Current().Platform().device;
        const std::string product = device ? device->ProductName() : std::string();
        _appId = product + " " + ToString(StoreConstants::GetCurrentStore());
        InitComplete();
    } catch (const std::exception& ex) {
        base::Log::Error("{}: init error {}", kName, ex.what());
    }
}

std::string VexmoorMetricsAnalyticServicePlatform::RequestUrl(const std::string& eventKey) const {
    return _endpoint + "/input?appid=" + base::QueryEscape(_appId) + "&eventid=" + base::QueryEscape(eventKey);
}

void VexmoorMetricsAnalyticServicePlatform::TrackEvent(const AnalyticsEvent& event) {
    try {
        StartRoutine(SendRequest(RequestUrl(event.EventKey())));
    } catch (const std::exception& ex) {
        base::Log::Info("{}: Exception", kName);
        base::Log::Info(ex.what());
        throw;
    }
}

engine::Routine VexmoorMetricsAnalyticServicePlatform::SendRequest(std::string url) {
    auto& application = engine::Application::Current();
    platform::IHttpClient* http = application.Platform().http;
    if (http == nullptr) {
        base::Log::Error("{} no HTTP client", kName);
        co_return;
    }
    if (application.Platform().inEditor) base::Log::Info("{} {}", kName, url);
    platform::HttpRequest request;
    request.method = "GET";
    request.url = std::move(url);
    request.timeoutSeconds = 0;
    request.caFile = AdapterSettings::Current().caFile;
    const std::shared_ptr<platform::HttpTransfer> transfer = http->Start(std::move(request));
    while (!transfer->Done()) co_await engine::NextFrame{};
    // Any HTTP status is an answer; only a request that got none is worth a line.
    if (transfer->Response().status == 0) base::Log::Error("{} {}", kName, transfer->Response().error);
}

}  // namespace Vexmoor::Analytics
