/*
 * Runs a whole application with the data lake client inside a test and lets it be stopped and
 * started again over the same files and preferences. Boot builds the application, Restart tears it
 * down and calls Boot again, and StepUntil drives frames until a condition holds.
 */
#include "tests/datalake/fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/json.h"

namespace dltest {

Client::Client(std::string ca) : caFile(std::move(ca)) {
    t.app.reset();
    Boot();
}

Client::~Client() {
    if (t.app) t.app->Shutdown();
    t.app.reset();
}

void Client::Boot() {
    // The HTTP transport must be in place before the application is built on this platform.
    t.platform.http = &http;
    t.app = std::make_unique<engine::Application>(t.platform);
    engine::RegisterEngineTypes(t.app->Types());
    engine::InstallEngineSystems(*t.app, {t.files.AssetPath(), GLYPHWEAVE_SOURCE_ASSETS});
    VexmoorDL::RegisterDataLakeTypes(t.app->Types());
    VexmoorDL::VDL::SetTervane(&tervane);
    VexmoorDL::Network::SetCaFile(caFile);
}

void Client::Restart(const std::function<void()>& whileDown) {
    t.app->Shutdown();
    t.app.reset();
    // No application exists while this runs, so a test can read or replace files without the
    // client writing to them.
    if (whileDown) whileDown();
    Boot();
}

bool Client::StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 4000; ++i) {
        if (done()) return true;
        t.Step();
        // The server answers in real time, so each frame leaves it a millisecond; the limit is at
        // least four seconds in all.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

VexmoorDL::ConfigurationVDL Client::Configuration(const std::string& url, const std::string& secret) const {
    VexmoorDL::ConfigurationVDL c;
    c.environmentKeyDev = "dev-key";
    c.environmentKeyLive = "live-key";
    c.environmentKey = 1;
    c.collectUrl = url + "/collect";
    c.engageUrl = url + "/engage";
    c.hashSecret = secret;
    return c;
}

std::vector<std::string> UploadedOrders(const std::vector<Seen>& requests) {
    std::vector<std::string> orders;
    for (const auto& r : requests) {
        // Rejected posts and other endpoints are left out. Repeats are kept in order of arrival,
        // so a batch delivered twice shows up in the comparison.
        if (r.status >= 400 || (r.path != "/collect" && r.path.find("/bulk") == std::string::npos)) continue;
        const auto body = base::Json::Parse(r.body);
        if (!body || !body->Contains("eventList")) continue;
        for (const auto& e : body->Find("eventList")->Items()) {
            const auto* params = e.Find("eventParams");
            const auto* order = params ? params->Find("order") : nullptr;
            if (order) orders.push_back(std::to_string(order->AsInt()));
        }
    }
    return orders;
}

}  // namespace dltest
