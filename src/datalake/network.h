#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/routine.h"

namespace engine {
class Component;
}

namespace VexmoorDL {

/// One request of the client.
class HttpRequest {
public:
    enum class HTTPMethodType : std::uint8_t { GET = 0, POST = 1 };

    /// The timeout starts as the client's collect timeout.
    explicit HttpRequest(std::string url);

    const std::string& URL() const { return url; }
    void URL(std::string value) { url = std::move(value); }
    HTTPMethodType HTTPMethod() const { return method; }
    void HTTPMethod(HTTPMethodType value) { method = value; }
    const std::string& HTTPBody() const { return body; }
    void HTTPBody(std::string value) { body = std::move(value); }
    std::int32_t TimeoutSeconds() const { return timeoutSeconds; }
    void TimeoutSeconds(std::int32_t value) { timeoutSeconds = value; }
    const std::map<std::string, std::string>& getHeaders() const { return headers; }
    void setHeader(const std::string& name, std::string value) { headers[name] = std::move(value); }
    std::string ToString() const;

private:
    std::map<std::string, std::string> headers;
    std::string url;
    HTTPMethodType method = HTTPMethodType::GET;
    std::string body;
    std::int32_t timeoutSeconds = 55;
};

/// The one way the client sends a request.
class Network {
public:
    /// Status 0 when no answer came; the error is none when the transfer reported none.
    using Completion = std::function<void(std::int32_t status, const std::string& body,
                                          const std::optional<std::string>& error)>;
    /// A routine for the caller's runner: it ends after calling the completion once. Only POST
    /// sends headers and body. Transfer failures arrive in the completion, never as errors.
    static engine::Routine SendRequest(HttpRequest request, Completion completion);
    /// The same, sent again until an answer below 400 comes or `attempts` sends have failed, with
    /// `retryDelaySeconds` of scaled time between two; each failure is a debug line, and the
    /// completion hears every answer.
    static engine::Routine SendWithRetries(HttpRequest request, std::int32_t attempts, float retryDelaySeconds,
                                           Completion completion);
    /// Downloads straight into a file; a failed transfer leaves no file.
    static engine::Routine Download(std::string url, std::string path, Completion completion);

    /// Extra certificate authorities (a PEM file) that the client's HTTPS trusts besides the
    /// system's; empty for none. Peers are verified either way.
    static void SetCaFile(std::string path);
};

}  // namespace VexmoorDL
