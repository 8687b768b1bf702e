#include "tests/analytics/adapter_fixture.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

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

AdapterGame::AdapterGame() : t(WithHttp(&http)) {
    RegisterFrameworkTypes(t.app->Types());
    RegisterAnalyticsTypes(t.app->Types());
    VexmoorDL::RegisterDataLakeTypes(t.app->Types());
    VexmoorDL::VDL::SetTervane(&tervane);
    std::ifstream currencies(std::string(GLYPHWEAVE_SOURCE_ASSETS) + "/datalake/iso_4217.xml");
    std::stringstream text;
    text << currencies.rdbuf();
    t.files.Put("assets/datalake/iso_4217.xml", text.str());
}

AdapterGame::~AdapterGame() {
    t.app->Shutdown();
    VexmoorDL::VDL::SetTervane(nullptr);
    VexmoorDL::Network::SetCaFile("");
}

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
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

std::vector<base::Json> UploadedEvents(const test::TlsServer& server) {
    std::vector<base::Json> events;
    for (const auto& request : server.Requests()) {
        if (request.method != "POST" || request.path.find("collect") == std::string::npos) continue;
        const auto body = base::Json::Parse(request.body);
        const base::Json* list = body ? body->Find("eventList") : nullptr;
        if (list == nullptr) continue;
        for (const auto& event : list->Items()) events.push_back(event);
    }
    return events;
}

const base::Json* FindEvent(const std::vector<base::Json>& events, const std::string& name) {
    for (const auto& event : events) {
        const base::Json* found = event.Find("eventName");
        if (found && found->AsString() == name) return &event;
    }
    return nullptr;
}

}  // namespace Vexmoor::Analytics::Testing
