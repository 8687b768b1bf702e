#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/http.h"

namespace desktop {

class CurlTransfer;

/// The scheme, host and port of an address, in lower case.
std::string HostOf(std::string_view url);

/// HTTP and HTTPS on libcurl, run by a few worker threads so that the caller never waits. Only
/// http and https are spoken, redirects included, and HTTPS always checks the peer's certificate
/// and name. Every transfer has a time limit, and one host runs at most half of the workers at a
/// time, so that a host that hangs cannot stop the transfers to the others.
class CurlHttpClient : public platform::IHttpClient {
public:
    explicit CurlHttpClient(int workerCount = 4);
    /// Cancels what is in flight and waits for the workers to end.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<platform::HttpTransfer> Start(platform::HttpRequest request) override;
    /// Offline, as on a device with no connection, each transfer fails at once with no answer, and
    /// those under way when the network goes are given up.
    void SetOffline(bool offline);

private:
    void Work();
    std::shared_ptr<CurlTransfer> NextTransfer();
    /// The first waiting transfer whose host has a worker to spare; called under the mutex.
    std::deque<std::shared_ptr<CurlTransfer>>::iterator Startable();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<CurlTransfer>> queue;
    std::vector<std::shared_ptr<CurlTransfer>> running;
    bool stopping = false;
    bool offline = false;
    const int perHostLimit;
    std::vector<std::thread> workers;
};

}  // namespace desktop
