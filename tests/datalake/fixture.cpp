#include "tests/datalake/fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/json.h"
#include "tests/support/test_certificate.h"

namespace dltest {


TlsServer::TlsServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "datalake-tls-XXXXXX").string();
    folder = ::mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    certificate = folder + "/server.pem";
    key = folder + "/server.key";
    EXPECT_TRUE(test::MakeSelfSignedCertificate(certificate, key));
    server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
    server->set_tcp_nodelay(true);
    server->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        int status = 200;
        {
            std::lock_guard lock(mutex);
            Seen s{request.method, request.path, "", request.body, request.headers};
            const auto question = request.target.find('?');
            if (question != std::string::npos) s.query = request.target.substr(question + 1);
            if (!planned.empty()) {
                status = planned.front();
                planned.pop_front();
            }
            s.status = status;
            if (status != -1) seen.push_back(std::move(s));
        }
        if (status == -1) {
            // Longer than the client waits: the client gives up, and the request never counts.
            for (int i = 0; i < 300; ++i) {
                {
                    std::lock_guard lock(mutex);
                    if (stopping) break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            response.status = 503;
            return;
        }
        response.status = status;
        response.set_content("{\"answer\":" + std::to_string(status) + "}", "application/json");
    });
    server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(mutex);
            seen.push_back(Seen{request.method, request.path, "", "", request.headers, 200});
        }
        response.set_content("picture bytes", "image/png");
    });
    port = server->bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server->listen_after_bind(); });
}

TlsServer::~TlsServer() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    server->stop();
    thread.join();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void TlsServer::Plan(std::vector<int> statuses) {
    std::lock_guard lock(mutex);
    planned.assign(statuses.begin(), statuses.end());
}

std::vector<Seen> TlsServer::Requests() const {
    std::lock_guard lock(mutex);
    return seen;
}

std::size_t TlsServer::Count() const {
    std::lock_guard lock(mutex);
    return seen.size();
}

Client::Client(std::string ca) : caFile(std::move(ca)) {
    t.app.reset();
    Boot();
}

Client::~Client() {
    if (t.app) t.app->Shutdown();
    t.app.reset();
}

void Client::Boot() {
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
    if (whileDown) whileDown();
    Boot();
}

bool Client::StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 4000; ++i) {
        if (done()) return true;
        t.Step();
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
