/*
 * Runs an HTTPS server on loopback that answers with statuses chosen by the test and records the
 * requests it hears. Handlers run on the server's threads while the test plans and reads from its
 * own, so the plan, the record and the stop flag share one mutex. POST requests consume the plan
 * one entry at a time; GET requests use a separate, lasting status.
 */
#include "tests/support/tls_server.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "tests/support/test_certificate.h"

namespace test {

TlsServer::TlsServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphweave-tls-XXXXXX").string();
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
            // The query is cut from the raw target: "/a?b=1" gives "b=1", and a target without a
            // question mark leaves it empty.
            const auto question = request.target.find('?');
            if (question != std::string::npos) s.query = request.target.substr(question + 1);
            // After Plan({500, -1}) the first POST gets 500, the second stalls, and the third
            // finds the plan empty and gets 200.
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
                    // Locked only for the check, so other handlers can work during the stall,
                    // which lasts about 3 seconds (300 × 10 ms) unless the server is stopping.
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
    // Leaves the POST plan untouched and records each request with the status it is given.
    server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        Seen s{request.method, request.path, "", "", request.headers, getStatus};
        const auto question = request.target.find('?');
        if (question != std::string::npos) s.query = request.target.substr(question + 1);
        seen.push_back(std::move(s));
        response.status = getStatus;
        response.set_content("picture bytes", "image/png");
    });
    // Bound before the thread starts, so the port is known when the constructor returns.
    port = server->bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server->listen_after_bind(); });
}

TlsServer::~TlsServer() {
    {
        std::lock_guard lock(mutex);
        // Set before the join, so a stalled handler leaves at its next check instead of holding up
        // the shutdown.
        stopping = true;
    }
    server->stop();
    thread.join();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void TlsServer::Plan(std::vector<int> statuses) {
    std::lock_guard lock(mutex);
    // Replaces whatever is left of an earlier plan.
    planned.assign(statuses.begin(), statuses.end());
}

void TlsServer::SetGetStatus(int status) {
    std::lock_guard lock(mutex);
    getStatus = status;
}

std::vector<Seen> TlsServer::Requests() const {
    std::lock_guard lock(mutex);
    // Returns a copy made under the lock, so the caller can inspect it while more requests arrive.
    return seen;
}

std::size_t TlsServer::Count() const {
    std::lock_guard lock(mutex);
    return seen.size();
}

}  // namespace test
