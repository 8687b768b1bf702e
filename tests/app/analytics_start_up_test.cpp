/*
 * Runs the whole game twice against one local TLS server, first with no endpoints in its settings
 * and then with all of them, and compares the adapters that joined, the data-lake client, the
 * requests received and the error log. The round without endpoints comes first, so nothing the
 * other round sends can count against it. Each round builds its own data folder, log capture and
 * game.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "analytics/service/analytics_service.h"
#include "app/desktop_host.h"
#include "datalake/vdl.h"
#include "framework/services/service_locator.h"
#include "tests/app/shipped_game.h"
#include "tests/support/test_app.h"
#include "tests/support/tls_server.h"

namespace {

std::vector<std::string> AdapterNames() {
    // The cast reaches the concrete service for its platform list. A missing service gives an
    // empty list, which matches neither expected list, so the test fails there instead of
    // crashing.
    auto* analytics = dynamic_cast<Vexmoor::Analytics::AnalyticsService*>(
        Vexmoor::ServiceLocator::Get<Vexmoor::Analytics::IAnalyticsManager>(true));
    std::vector<std::string> names;
    if (analytics == nullptr) return names;
    for (const auto& adapter : analytics->Platforms()) {
        if (adapter.Get()) names.push_back(adapter.Get()->GetObject().Name());
    }
    return names;
}

// The two requests may come in either order with others between them. The metrics path must match
// exactly, while an upload only has to begin with "/collect", so "/collect/bulk" would count too.
bool SawMetricsAndUpload(const test::TlsServer& server) {
    bool metrics = false, upload = false;
    for (const auto& request : server.Requests()) {
        metrics = metrics || (request.method == "GET" && request.path == "/input");
        upload = upload || (request.method == "POST" && request.path.starts_with("/collect"));
    }
    return metrics && upload;
}

/// The shipped game, headless: which analytics adapters start depends on what the settings file
/// names, and nothing that is not named connects or complains.
TEST(AnalyticsStartUp, OnlyTheAdaptersWhoseEndpointsAreNamedJoinAndTheyReachTheirEndpoints) {
    test::TlsServer server;
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "endpoints named" : "nothing named");
        test::CapturedLog log;
        test::TempFiles data;
        app::Settings settings;
        if (named) {
            settings.dataLake = {server.Url() + "/collect", server.Url() + "/engage", "dev-key", "live-key", ""};
            settings.metricsHost = server.Host();
            settings.caFile = server.CertificatePath();
        }
        test::ShippedGame game(data.PersistentDataPath(), 540, 960, settings);
        ASSERT_TRUE(game.host);
        auto& host = *game.host;
        auto& clock = game.clock;
        game.AcceptConsent();
        // The upload comes at its first minute.
        for (int i = 0; i < 5000 && !(named && SawMetricsAndUpload(server)) && (named || i < 600); ++i) {
            // Without endpoints this runs all 600 frames, ten simulated seconds. With them it may
            // run 5000, about 83 seconds, and stops once both requests are in.
            clock.Advance(1.0 / 60);
            host.App().Frame();
            // The game's clock is moved by hand, so without this pause the frames would run far
            // ahead of the real network traffic.
            if (named) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::vector<std::string> always = {"Facebook", "Firebase", "GameAnalytics"};
        const std::vector<std::string> withEndpoints = {"VexmoorDataLake", "VexmoorMetrics", "Tervane", "Facebook",
                                                        "Firebase", "GameAnalytics"};
        EXPECT_EQ(AdapterNames(), named ? withEndpoints : always);
        auto* client = VexmoorDL::VDL::Existing();
        EXPECT_EQ(client != nullptr && client->HasStarted(), named);
        EXPECT_EQ(SawMetricsAndUpload(server), named);
        EXPECT_EQ(log.Lines(base::LogLevel::Error), std::vector<std::string>{});
        host.App().RequestQuit();
        clock.Advance(1.0 / 60);
        host.App().Frame();
    }
}

}  // namespace

