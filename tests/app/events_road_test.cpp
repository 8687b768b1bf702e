#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/json.h"
#include "tests/app/networked_playtest.h"
#include "tests/support/temp_files.h"
#include "tests/support/tls_server.h"

namespace {

/// Every JSON object in a tree whose member `key` is the text `value`.
void Collect(const base::Json& node, const std::string& key, const std::string& value,
             std::vector<const base::Json*>& found) {
    if (node.IsObject()) {
        if (const base::Json* member = node.Find(key); member && member->IsString() && member->AsString() == value) {
            found.push_back(&node);
        }
        for (const auto& [name, child] : node.Members()) Collect(child, key, value, found);
    } else if (node.IsArray()) {
        for (const auto& child : node.Items()) Collect(child, key, value, found);
    }
}

/// The whole road of an event: the shipped game, played by playtest as a player would, over HTTPS to
/// a data lake and a metrics endpoint on loopback. A completed level arrives in a bulk upload with its
/// numbers as numbers and its texts as texts, and its key reaches the metrics endpoint.
TEST(EventsRoad, ALevelPlayedReachesTheDataLakeAndTheMetricsEndpointWithItsKindsIntact) {
    test::TlsServer server;
    test::TempFiles data;
    const std::string folder = data.PersistentDataPath();
    const std::string settings = test::WriteNetworkSettings(folder, server, server.Host());
    // The upload goes out at the first whole minute after the events; the wait covers it.
    std::string output;
    const int status = test::RunPlaytest(folder, settings, "wait 3\nclick Accept\nwait 25\nplay 1\nwait 70\n", 3, output);
    ASSERT_EQ(status, 0) << output;

    std::vector<base::Json> uploads;
    bool metricsSawTheLevel = false;
    for (const auto& request : server.Requests()) {
        if (request.method == "POST" && request.path.starts_with("/collect")) {
            if (auto body = base::Json::Parse(request.body)) uploads.push_back(std::move(*body));
        }
        if (request.method == "GET" && request.path == "/input" &&
            request.query.find("eventid=vx_level_completed") != std::string::npos) {
            metricsSawTheLevel = true;
        }
    }
    EXPECT_TRUE(metricsSawTheLevel);
    std::vector<const base::Json*> completed;
    for (const auto& upload : uploads) Collect(upload, "eventName", "vx_level_completed", completed);
    ASSERT_EQ(completed.size(), 1u) << uploads.size() << " uploads";
    const base::Json* params = completed.front()->Find("eventParams");
    ASSERT_NE(params, nullptr) << completed.front()->Dump();
    const base::Json* level = params->Find("pr_level");
    const base::Json* type = params->Find("pr_level_type");
    const base::Json* coins = params->Find("coins");
    ASSERT_TRUE(level && type && coins) << params->Dump();
    EXPECT_TRUE(level->IsInt() && level->AsInt() == 1) << params->Dump();
    EXPECT_TRUE(type->IsString()) << params->Dump();
    EXPECT_TRUE(coins->IsInt() && coins->AsInt() >= 200) << params->Dump();
}

}  // namespace
