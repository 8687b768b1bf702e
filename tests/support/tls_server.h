#pragma once

#include <httplib.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

/// What the server saw of one request.
struct Seen {
    std::string method, path, query, body;
    httplib::Headers headers;
    int status = 200;
    std::string Header(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? "" : found->second;
    }
};

/// An HTTPS server on 127.0.0.1 with a certificate made for the test. Each POST takes the next
/// planned answer (a status, or a stall longer than the client's timeout); 200 when none is planned.
/// A GET answers with picture bytes and the GET status (200 unless set).
class TlsServer {
public:
    TlsServer();
    ~TlsServer();
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port); }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port); }
    std::string CertificatePath() const { return certificate; }
    std::string KeyPath() const { return key; }
    void Plan(std::vector<int> statuses);  // -1 stalls
    void SetGetStatus(int status);
    std::vector<Seen> Requests() const;
    std::size_t Count() const;

private:
    std::string folder, certificate, key;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::deque<int> planned;
    int getStatus = 200;
    std::vector<Seen> seen;
    bool stopping = false;
};

}  // namespace test
