#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct HttpRequest {
    static constexpr double kDefaultTimeoutSeconds = 30;
    static constexpr double kDefaultConnectTimeoutSeconds = 10;

    std::string method = "GET";  // GET, POST, PUT, DELETE, HEAD
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// Limits in seconds of the whole transfer and of making its connection (the TLS handshake
    /// included). A limit of 0 or less takes the default: no request may wait for ever.
    double timeoutSeconds = kDefaultTimeoutSeconds;
    double connectTimeoutSeconds = kDefaultConnectTimeoutSeconds;
    /// When set, the body is written to this file; a transfer that fails removes the partial file.
    std::string downloadPath;
    /// Extra certificate authorities, as a PEM file; empty uses the system's.
    std::string caFile;
};

struct HttpResponse {
    /// 0 when no answer came (no network, a time limit reached, refused, a certificate that did not
    /// verify): a transport failure.
    int status = 0;
    std::string error;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    bool Succeeded() const { return status >= 200 && status < 300; }
};

/// One transfer in flight. `Done` turns true once, from the transfer's own thread; `Response` may be
/// read only after that.
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;
    bool Done() const { return done.load(std::memory_order_acquire); }
    const HttpResponse& Response() const { return response; }
    virtual void Cancel() = 0;
    /// Fraction of the body received, 0 to 1, when its length is known.
    virtual float Progress() const = 0;

protected:
    void Finish(HttpResponse r) {
        response = std::move(r);
        done.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> done{false};
    HttpResponse response;
};

/// Transfers run off the frame's thread; HTTPS always verifies its peer. A host that hangs holds
/// only its own share of the transfers: the others still go out.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual std::shared_ptr<HttpTransfer> Start(HttpRequest request) = 0;
};

}  // namespace platform
