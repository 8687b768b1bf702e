#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/json.h"
#include "tests/app/networked_playtest.h"
#include "tests/support/hanging_server.h"
#include "tests/support/temp_files.h"
#include "tests/support/tls_server.h"

namespace {

/// The levels of the completed-level events of the bulk uploads, in the order they arrived.
std::vector<int> CompletedLevels(const test::TlsServer& lake) {
    std::vector<int> levels;
    for (const auto& request : lake.Requests()) {
        if (request.method != "POST" || !request.path.starts_with("/collect")) continue;
        const auto body = base::Json::Parse(request.body);
        const base::Json* list = body ? body->Find("eventList") : nullptr;
        if (list == nullptr) continue;
        for (const auto& event : list->Items()) {
            if (event.Find("eventName")->AsString() != "vx_level_completed") continue;
            levels.push_back(static_cast<int>(event.Find("eventParams")->Find("pr_level")->AsInt()));
        }
    }
    return levels;
}

bool ForgetMeArrived(const test::TlsServer& lake) {
    for (const auto& request : lake.Requests()) {
        if (request.body.find("\"vdlForgetMe\"") != std::string::npos) return true;
    }
    return false;
}

/// The shipped game, played by playtest, with a metrics host that takes connections and never
/// answers (before the TLS handshake, or after it) and a data lake that answers, both on loopback:
/// the levels and then a forget-me still reach the data lake, in a bounded time.
TEST(HungMetricsHost, LevelsAndAForgetMeStillReachTheDataLake) {
    for (const auto mode : {test::HangingServer::Mode::Tcp, test::HangingServer::Mode::Tls}) {
        SCOPED_TRACE(mode == test::HangingServer::Mode::Tcp ? "no TLS handshake" : "no answer after the handshake");
        test::TlsServer lake;
        test::HangingServer metrics(mode, lake.CertificatePath(), lake.KeyPath());
        test::TempFiles data;
        const std::string folder = data.PersistentDataPath();
        const std::string settings = test::WriteNetworkSettings(folder, lake, metrics.Host());
        const auto began = std::chrono::steady_clock::now();
        std::string output;
        test::RunPlaytest(folder, settings,
                          "wait 3\nclick Accept\nwait 25\nplay 3\nwait 2\nclick Back\nwait 70\nclick Settings\nwait 2\n"
                          "click ForgetMeButton\nwait 2\nclick Accept\nwait 6\n",
                          5, output);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

        EXPECT_EQ(CompletedLevels(lake), (std::vector<int>{1, 2, 3})) << output;
        EXPECT_TRUE(ForgetMeArrived(lake)) << output;
        EXPECT_GE(metrics.Count(), 1) << "the metrics host was asked";
        EXPECT_LT(seconds, 240);
        // The only failures are the metrics endpoint's, each run of them told once.
        std::istringstream lines(output);
        int metricsLines = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("playtest: ")) {
                EXPECT_NE(line.find("the game logged"), std::string::npos) << line;
            }
            metricsLines += line.find("VexmoorMetricsAnalyticServicePlatform") != std::string::npos ? 1 : 0;
        }
        EXPECT_LE(metricsLines, 8) << output;
    }
}

}  // namespace
