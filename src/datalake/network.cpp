/*
 * Builds platform requests from the client's settings and runs each as a routine that polls once a
 * frame for the answer. SendRequest and Download differ only in the request they prepare; Await
 * sends it, works out the error text and calls the completion. SendWithRetries repeats SendRequest
 * around that.
 */
#include "datalake/network.h"

#include <memory>

#include "datalake/logger.h"
#include "datalake/vdl.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/net/http.h"

namespace VexmoorDL {
namespace {

struct NetworkState {
    std::string caFile;
};

// Held by shared pointer from both the routine and the send callback, so the callback has a valid
// place to write.
struct Outcome {
    bool done = false;
    platform::HttpResponse response;
};

engine::Routine Await(platform::HttpRequest request, Network::Completion completion) {
    auto outcome = std::make_shared<Outcome>();
    // The lifetime is the routine's own: the answer is dropped only if the routine ends first.
    auto owner = std::make_shared<base::Lifetime>();
    engine::Http::Send(std::move(request), *owner, [outcome](const platform::HttpResponse& response) {
        outcome->response = response;
        outcome->done = true;
    });
    while (!outcome->done) co_await engine::NextFrame{};
    const auto& r = outcome->response;
    std::optional<std::string> error;
    // A transfer error wins over the status. Otherwise 200 to 399 gives no error, 404 gives
    // "HTTP/1.1 404" and a bare 0 gives "no answer".
    if (!r.error.empty()) {
        error = r.error;
    } else if (r.status == 0 || r.status >= 400) {
        error = r.status == 0 ? std::string("no answer") : "HTTP/1.1 " + std::to_string(r.status);
    }
    if (completion) completion(r.status, r.body, error);
}

}  // namespace

HttpRequest::HttpRequest(std::string u) : url(std::move(u)) {
    // Without a client the member's default of 55 seconds stays.
    if (auto* vdl = VDL::Existing()) timeoutSeconds = vdl->GetSettings().HttpRequestCollectTimeoutSeconds;
}

std::string HttpRequest::ToString() const {
    return "HttpRequest: " + url + "\n" + (method == HTTPMethodType::POST ? "POST" : "GET") + "\n" + body + "\n";
}

// Not a coroutine itself: settings and certificate file are read at the call, and only the
// returned Await routine runs later.
engine::Routine Network::SendRequest(HttpRequest request, Completion completion) {
    platform::HttpRequest r;
    r.url = request.URL();
    r.timeoutSeconds = request.TimeoutSeconds();
    r.caFile = engine::Application::Current().State<NetworkState>().caFile;
    if (request.HTTPMethod() == HttpRequest::HTTPMethodType::POST) {
        r.method = "POST";
        for (const auto& [name, value] : request.getHeaders()) r.headers.emplace_back(name, value);
        r.body = request.HTTPBody();
    } else {
        r.method = "GET";
    }
    return Await(std::move(r), std::move(completion));
}

engine::Routine Network::SendWithRetries(HttpRequest request, std::int32_t attempts, float retryDelaySeconds,
                                         Completion completion) {
    std::int32_t failures = 0;
    while (true) {
        // A fresh flag for each send, so an earlier result cannot decide this round.
        auto delivered = std::make_shared<bool>(false);
        auto send = SendRequest(request, [delivered, completion](std::int32_t status, const std::string& body,
                                                                 const std::optional<std::string>& error) {
            *delivered = status > 0 && status < 400;
            if (!*delivered) Logger::LogDebug("Error posting events: " + error.value_or("") + " " + body);
            if (completion) completion(status, body, error);
        });
        co_await send;
        // With `attempts` at 3, the first two failures are followed by a wait and the third ends
        // the routine. Zero or less still sends once, because the count is tested after the send.
        if (*delivered || ++failures >= attempts) co_return;
        const engine::WaitSeconds wait{retryDelaySeconds};
        co_await wait;
    }
}

engine::Routine Network::Download(std::string url, std::string path, Completion completion) {
    platform::HttpRequest r;
    r.url = std::move(url);
    r.downloadPath = std::move(path);
    r.caFile = engine::Application::Current().State<NetworkState>().caFile;
    // The timeout is set only when a client exists; otherwise the platform request keeps its own
    // default.
    if (auto* vdl = VDL::Existing()) r.timeoutSeconds = vdl->GetSettings().HttpRequestCollectTimeoutSeconds;
    return Await(std::move(r), std::move(completion));
}

void Network::SetCaFile(std::string path) { engine::Application::Current().State<NetworkState>().caFile = std::move(path); }

}  // namespace VexmoorDL
