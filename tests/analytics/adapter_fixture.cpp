/*
 * Builds a headless game in which analytics adapters talk to simulated outside SDKs and to a real
 * HTTPS client. The constructor registers the types and publishes the SDKs, Start writes the
 * service's record and makes the service, and StepUntil runs frames while transfers finish. Tests
 * then read the results from an SDK's journal through Calls or from the server's requests through
 * UploadedEvents. Some of this state is process-wide, so the destructor resets what the data-lake
 * client was given.
 */
#include "tests/analytics/adapter_fixture.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "analytics/service/outside_sdks.h"
#include "analytics/register_types.h"
#include "datalake/network.h"
#include "datalake/vdl.h"
#include "framework/register_types.h"

namespace Vexmoor::Analytics::Testing {
namespace {

test::TestAppOptions WithHttp(platform::IHttpClient* http) {
    test::TestAppOptions options;
    options.http = http;
    return options;
}

}  // namespace

// http is declared before t, so it exists when the app is given its address and is destroyed after
// the app.
AdapterGame::AdapterGame() : t(WithHttp(&http)) {
    RegisterFrameworkTypes(t.app->Types());
    RegisterAnalyticsTypes(t.app->Types());
    VexmoorDL::RegisterDataLakeTypes(t.app->Types());
    VexmoorDL::VDL::SetTervane(&tervane);
    // ISO 4217 sets each currency's minor unit, such as two decimals for USD and none for JPY; the
    // real table is copied from the source assets.
    std::ifstream currencies(std::string(GLYPHWEAVE_SOURCE_ASSETS) + "/datalake/iso_4217.xml");
    std::stringstream text;
    text << currencies.rdbuf();
    t.files.Put("assets/datalake/iso_4217.xml", text.str());

    answers = &t.app->AddSystem<sandbox::LateAnswers>();
    platform::IFileSystem& files = *t.platform.files;
    // The callback captures nothing, so it can run long after this constructor has returned.
    tervaneSdk = std::make_unique<sandbox::TervaneSandbox>(files, *answers, [](const std::string& code, base::Decimal amount) {
        return VexmoorDL::ProductBase::ConvertCurrency(code, amount);
    });
    facebook = std::make_unique<sandbox::FacebookSandbox>(files, *answers);
    firebase = std::make_unique<sandbox::FirebaseAnalyticsSandbox>(files, *answers);
    gameAnalytics = std::make_unique<sandbox::GameAnalyticsSandbox>(files, *answers);
    appsFlyer = std::make_unique<sandbox::AppsFlyerSandbox>(files, *answers);
    // These are plain pointers to SDKs that the fixture owns. They are set here, before Start
    // makes the service that uses them.
    OutsideSdks& sdks = OutsideSdks::Current();
    sdks.tervane = tervaneSdk.get();
    sdks.facebook = facebook.get();
    sdks.firebase = firebase.get();
    sdks.gameAnalytics = gameAnalytics.get();
    sdks.appsFlyer = appsFlyer.get();
}

// A journal that can't be read gives no lines. A final newline adds no empty line, but a blank
// line inside is kept: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> AdapterGame::Calls(const sandbox::OutsideSdkStandIn& standIn) {
    std::vector<std::string> lines;
    const std::string text = t.platform.files->ReadFile(standIn.Journal().Path()).value_or("");
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end - from));
        // Must come before the step forward: npos + 1 wraps to 0, and the loop would start again
        // from the first line.
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return lines;
}

// The app shuts down while the SDKs and tervane still exist, since members are destroyed after
// this body. Then the process-wide pointer and CA file are reset so that the next game does not
// inherit them.
AdapterGame::~AdapterGame() {
    t.app->Shutdown();
    VexmoorDL::VDL::SetTervane(nullptr);
    VexmoorDL::Network::SetCaFile("");
}

// The record must be written before the component is added, because the service takes its adapters
// from it.
void AdapterGame::Start(const std::vector<std::string>& templates) {
    base::Json list = base::Json::MakeArray();
    for (const auto& address : templates) list.Items().push_back(address);
    t.files.Put("assets/ServiceConfigs/AnalyticsService.json",
                R"({"Stores": [{"Store": "GooglePlay", "AnalyticsPlatformConfigTemplates": )" + list.Dump() + "}]}");
    service = engine::Object::Create("Analytics")->AddComponent<AnalyticsService>();
    t.Step();
}

bool AdapterGame::StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 8000; ++i) {
        if (done()) return true;
        t.Step();
        // Transfers need real time as well as frames. With 1 ms a turn, the wait gives up after
        // 8000 frames and at least eight seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Catches a condition that the last frame made true.
    return done();
}

std::vector<base::Json> UploadedEvents(const test::TlsServer& server) {
    std::vector<base::Json> events;
    for (const auto& request : server.Requests()) {
        // The engage address is on the same server, so the path has to tell the two kinds of post
        // apart.
        if (request.method != "POST" || request.path.find("collect") == std::string::npos) continue;
        const auto body = base::Json::Parse(request.body);
        const base::Json* list = body ? body->Find("eventList") : nullptr;
        if (list == nullptr) continue;
        for (const auto& event : list->Items()) events.push_back(event);
    }
    return events;
}

// Returns the first match as a pointer into the given vector, or null. With a temporary vector the
// result can only be compared with null.
const base::Json* FindEvent(const std::vector<base::Json>& events, const std::string& name) {
    for (const auto& event : events) {
        const base::Json* found = event.Find("eventName");
        if (found && found->AsString() == name) return &event;
    }
    return nullptr;
}

}  // namespace Vexmoor::Analytics::Testing
