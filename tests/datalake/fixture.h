#pragma once

#include <gtest/gtest.h>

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
#include "tests/support/tls_server.h"

namespace dltest {

using test::Seen;
using test::TlsServer;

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
    /// Starts the client against `url` and runs until the default events, which follow the answer
    /// to the session configuration, are stored and no upload is under way; false if they never are.
    bool StartAndSettle(const std::string& url, const std::string& secret = "") {
        VexmoorDL::VDL& vdl = Vdl();
        vdl.StartSDK(Configuration(url, secret));
        return StepUntil([&vdl] { return vdl.EventNumber >= 3 && !vdl.IsUploading(); });
    }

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
