#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analytics/service/analytics_service.h"
#include "base/json.h"
#include "desktop/curl_http_client.h"
#include "platform/tervane.h"
#include "sandbox/analytics_sdk_sandboxes.h"
#include "sandbox/tervane_sandbox.h"
#include "tests/support/test_app.h"
#include "tests/support/tls_server.h"

namespace Vexmoor::Analytics::Testing {

/// A Tervane SDK that knows the player and opens numbered sessions.
class KnownTervane : public platform::ITervaneSdk {
public:
    std::string CurrentUserId() override { return "player-1"; }
    std::string CurrentSessionId() override { return "session-" + std::to_string(++sessions); }
    void ForgetMe() override {}
    int sessions = 0;
};

/// A headless game with the analytics service, the data-lake client, the real HTTPS client and the
/// outside SDKs' stand-ins, whose adapters are made from the templates the test writes.
class AdapterGame {
public:
    AdapterGame();
    ~AdapterGame();
    /// Writes the service's list for the current store and starts the service.
    void Start(const std::vector<std::string>& templates);
    /// Runs frames, letting transfers finish, until the predicate holds; false after a bound.
    bool StepUntil(const std::function<bool()>& done);

    /// The calls a stand-in's journal holds, one JSON line each.
    std::vector<std::string> Calls(const sandbox::OutsideSdkStandIn& standIn);

    desktop::CurlHttpClient http;
    KnownTervane tervane;
    test::TestApp t;
    sandbox::LateAnswers* answers = nullptr;
    std::unique_ptr<sandbox::TervaneSandbox> tervaneSdk;
    std::unique_ptr<sandbox::FacebookSandbox> facebook;
    std::unique_ptr<sandbox::FirebaseAnalyticsSandbox> firebase;
    std::unique_ptr<sandbox::GameAnalyticsSandbox> gameAnalytics;
    std::unique_ptr<sandbox::AppsFlyerSandbox> appsFlyer;
    AnalyticsService* service = nullptr;
};

/// Every event of every bulk upload the server saw.
std::vector<base::Json> UploadedEvents(const test::TlsServer& server);
const base::Json* FindEvent(const std::vector<base::Json>& events, const std::string& name);

}  // namespace Vexmoor::Analytics::Testing
