#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "datalake/network.h"
#include "datalake/vdl.h"
#include "datalake/vdl_impl.h"
#include "desktop/curl_http_client.h"
#include "engine/prefs/prefs.h"
#include "engine/register_types.h"
#include "platform/tervane.h"
#include "tests/support/test_app.h"

namespace dltest {

/// What the server saw of one request.
struct Seen {
    std::string method, path, query, body;
    httplib::Headers headers;
    int status = 200;
    std::string Header(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? "" : found->second;
    }
};

/// An HTTPS server on 127.0.0.1 with a certificate made for the test. Each request takes the next
/// planned answer (a status, or a stall longer than the client's timeout); 200 when none is planned.
class TlsServer {
public:
    TlsServer();
    ~TlsServer();
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port); }
    std::string CertificatePath() const { return certificate; }
    void Plan(std::vector<int> statuses);  // -1 stalls
    std::vector<Seen> Requests() const;
    std::size_t Count() const;

private:
    std::string folder, certificate, key;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::deque<int> planned;
    std::vector<Seen> seen;
    bool stopping = false;
};

/// A Tervane SDK that the test controls.
class FakeTervane : public platform::ITervaneSdk {
public:
    std::string user = "tervane-user";
    int sessions = 0;
    std::string CurrentUserId() override { return user; }
    std::string CurrentSessionId() override { return "session-" + std::to_string(++sessions); }
    void ForgetMe() override { user.clear(); }
};

/// A headless game with the real HTTPS client and the data-lake client's folders in TempFiles.
class Client {
public:
    explicit Client(std::string caFile);
    ~Client();
    /// Ends the application as a quit would and starts it again over the same files, doing
    /// `whileDown` in between.
    void Restart(const std::function<void()>& whileDown = {});
    /// Runs frames until the predicate holds; false after a generous bound.
    bool StepUntil(const std::function<bool()>& done);
    void StepSeconds(double seconds) { t.StepSeconds(seconds); }
    VexmoorDL::VDL& Vdl() { return *VexmoorDL::VDL::Instance(); }
    VexmoorDL::ConfigurationVDL Configuration(const std::string& url, const std::string& secret = "") const;

    test::TestApp t;
    desktop::CurlHttpClient http;
    FakeTervane tervane;
    std::string caFile;

private:
    void Boot();
};

/// Every event of every bulk upload the server saw, as their "eventName" and "order" parameter.
std::vector<std::string> UploadedOrders(const std::vector<Seen>& requests);

}  // namespace dltest
