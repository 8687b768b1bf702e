#include "tests/datalake/fixture.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/json.h"

namespace dltest {

namespace {
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
}  // namespace

bool MakeSelfSignedCertificate(const std::string& certificatePath, const std::string& keyPath) {
    const std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    const std::unique_ptr<X509, CertificateFree> cert(X509_new());
    if (!key || !cert) return false;
    X509* x = cert.get();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, key.get());
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(x, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, x, x, nullptr, nullptr, 0);
    for (const auto& [nid, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        if (!extension) return false;
        X509_add_ext(x, extension, -1);
        X509_EXTENSION_free(extension);
    }
    if (X509_sign(x, key.get(), EVP_sha256()) == 0) return false;
    FILE* certificateFile = std::fopen(certificatePath.c_str(), "w");
    FILE* keyFile = std::fopen(keyPath.c_str(), "w");
    const bool written = certificateFile && keyFile && PEM_write_X509(certificateFile, x) == 1 &&
                         PEM_write_PrivateKey(keyFile, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (certificateFile) std::fclose(certificateFile);
    if (keyFile) std::fclose(keyFile);
    return written;
}

TlsServer::TlsServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "datalake-tls-XXXXXX").string();
    folder = ::mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    certificate = folder + "/server.pem";
    key = folder + "/server.key";
    EXPECT_TRUE(MakeSelfSignedCertificate(certificate, key));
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
