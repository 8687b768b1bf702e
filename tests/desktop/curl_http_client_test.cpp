/*
 * Runs the curl-based HTTP client against real servers on the local machine: plain HTTP, TLS with
 * a self-signed certificate, and hosts that accept a connection and then hang. A test fills in an
 * HttpRequest, Start returns a transfer at once, and Await polls that transfer until it is done.
 * Failures of the transfer itself do not throw; they come back as status 0 with an error text,
 * whereas an HTTP error such as 404 has its own status. Handlers run on the server's threads, so a
 * slow answer is held back by a condition variable that the server's destructor releases.
 */
#include "desktop/curl_http_client.h"

#include <gtest/gtest.h>

#include "tests/support/hanging_server.h"
#include "tests/support/test_certificate.h"
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "temp_folder.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;
using platform::HttpRequest;
using platform::HttpResponse;
using testing::TempFolder;

// A header with an empty name stands for no header, which is what the default argument gives.
HttpRequest Request(std::string method, std::string url, std::pair<std::string, std::string> header = {}) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    if (!header.first.empty())
        request.headers.push_back(std::move(header));
    return request;
}

/// Waits for a transfer to end, in small steps and for a bounded time.
HttpResponse Await(const std::shared_ptr<platform::HttpTransfer>& transfer) {
    // The steady clock keeps the bound right if the wall clock is changed. After 20 seconds the
    // expectation fails, but the response is still read and returned.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!transfer->Done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(transfer->Done());
    return transfer->Response();
}

/// A server on a free port of 127.0.0.1, answering on a thread of its own until destroyed.
class LocalServer {
public:
    // The port is bound on the constructing thread, so it is known before the constructor returns
    // and tests can read it without a lock. The thread starts in the constructor body, when the
    // mutex and the condition variable it may need already exist.
    explicit LocalServer(std::unique_ptr<httplib::Server> server_) : server(std::move(server_)) {
        server->set_tcp_nodelay(true);
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
    }
    // The order matters: a handler still waiting would hold up the shutdown for as long as 20
    // seconds, so it is released first. Stopping then ends the listening loop, and the join must
    // come before the members go, since destroying a joinable std::thread terminates the program.
    ~LocalServer() {
        Release();
        server->stop();
        thread.join();
    }
    httplib::Server& operator*() { return *server; }
    httplib::Server* operator->() { return server.get(); }

    /// Lets the handlers that wait for it go on.
    void Release() {
        {
            // The flag changes under the mutex, so a handler between testing it and falling asleep
            // cannot miss the wake-up.
            std::lock_guard lock(mutex);
            released = true;
        }
        wake.notify_all();
    }
    void WaitForRelease() {
        std::unique_lock lock(mutex);
        // Returns after a release or after 20 seconds, without telling which. The predicate also
        // covers spurious wake-ups and a release that came earlier.
        wake.wait_for(lock, 20s, [this] { return released; });
    }

    int port = 0;

private:
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    // Never set back, so after one release later waits return at once.
    bool released = false;
};

// Gives each test its own server with the routes below and its own client.
class CurlHttpClientTest : public ::testing::Test {
protected:
    CurlHttpClientTest() : server(std::make_unique<httplib::Server>()) {
        server->Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Greeting", "Hi");
            // Without an X-Name header the value is empty and the body is just "hello ", which is
            // what the redirect check expects.
            response.set_content("hello " + request.get_header_value("X-Name"), "text/plain");
        });
        server->Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            // A success code other than 200, so Succeeded has to accept more than that one value.
            response.status = 201;
            response.set_content(request.method + ":" + request.body, "text/plain");
        });
        server->Put("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.method + ":" + request.body, "text/plain");
        });
        server->Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            server.WaitForRelease();
            response.set_content("late", "text/plain");
        });
        server->Get("/file", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(5000, 'f'), "application/octet-stream");
        });
        server->Get("/broken", [](const httplib::Request&, httplib::Response& response) {
            // Promises 1000 bytes and hangs up after 100.
            response.set_content_provider(1000, "application/octet-stream",
                                          [](size_t offset, size_t, httplib::DataSink& sink) {
                                              // The first call comes with offset 0 and writes 100
                                              // bytes. The next comes with offset 100, and
                                              // returning false ends the answer 900 bytes short of
                                              // the promised length.
                                              if (offset > 0)
                                                  return false;
                                              return sink.write(std::string(100, 'b').data(), 100);
                                          });
        });
        server->Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        server->Get("/hop", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/hello");
        });
        // The client follows redirects, as /hop shows, so the scheme has to be checked again on
        // the new address and not just on the first one.
        server->Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/hostname");
        });
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(server.port) + path; }

    // Declared before the client and therefore destroyed after it, so the client's remaining
    // transfers end while the server still exists.
    LocalServer server;
    CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, SendsHeadersAndBodiesAndReadsTheAnswer) {
    // The method is left at its default, which has to act as GET for this route to answer with a
    // body.
    HttpRequest get;
    get.url = Url("/hello");
    get.headers = {{"X-Name", "Ada"}};
    const auto hello = Await(client.Start(get));
    EXPECT_EQ(hello.status, 200);
    EXPECT_EQ(hello.body, "hello Ada");
    // Header names arrive in lower case whatever the server sent, while values keep their case.
    EXPECT_EQ(hello.headers.at("x-greeting"), "Hi");
    EXPECT_EQ(hello.headers.at("content-type"), "text/plain");

    for (const char* method : {"POST", "PUT"}) {
        HttpRequest send;
        send.method = method;
        send.url = Url("/echo");
        // The explicit length of 11 counts 7 bytes of JSON, the zero byte and "end". Without it
        // the string would stop at the zero byte, and a body cut off there would go unnoticed.
        send.body = std::string("{\"a\":1}\0end", 11);
        const auto echoed = Await(client.Start(send));
        EXPECT_TRUE(echoed.Succeeded()) << method;
        EXPECT_EQ(echoed.body, std::string(method) + ":" + send.body);
    }

    // The server answers HEAD through its GET routes, so the status is that of /hello but no body
    // may follow.
    HttpRequest head;
    head.method = "HEAD";
    head.url = Url("/hello");
    const auto headed = Await(client.Start(head));
    EXPECT_EQ(headed.status, 200);
    EXPECT_TRUE(headed.body.empty());

    HttpRequest hop;
    hop.url = Url("/hop");
    EXPECT_EQ(Await(client.Start(hop)).body, "hello ");
}

TEST_F(CurlHttpClientTest, RefusesWhatCouldChangeTheRequestOrLeaveTheWeb) {
    struct Case {
        const char* name;
        HttpRequest request;
    };
    // The line break would put a second header line on the wire. The last case starts at an
    // allowed address and fails only at its redirect, and even then it must report status 0, not
    // the redirect's own code.
    const Case cases[] = {
        {"header with a line break", Request("GET", Url("/hello"), {"X-Name", "a\r\nX-Admin: 1"})},
        {"unknown method", Request("PATCH", Url("/hello"))},
        {"file scheme", Request("GET", "file:///etc/hostname")},
        {"redirect to a file", Request("GET", Url("/to-file"))},
    };
    for (const Case& c : cases) {
        const auto refused = Await(client.Start(c.request));
        EXPECT_EQ(refused.status, 0) << c.name;
        EXPECT_FALSE(refused.error.empty()) << c.name;
        EXPECT_TRUE(refused.body.empty()) << c.name;
    }
}

TEST_F(CurlHttpClientTest, GivesUpAtItsTimeOutAndWhenCancelled) {
    HttpRequest slow;
    slow.url = Url("/slow");
    // The handler waits up to 20 seconds, so the limit of 0.2 seconds is reached first.
    slow.timeoutSeconds = 0.2;
    const auto late = Await(client.Start(slow));
    EXPECT_EQ(late.status, 0);
    EXPECT_NE(late.error.find("timed out"), std::string::npos) << late.error;

    // At 30 seconds this limit lies beyond what Await allows, so the time-out cannot be what ends
    // the transfer. The cancel may come before or during the request, and the error has to be the
    // same.
    slow.timeoutSeconds = 30;
    const auto cancelled = client.Start(slow);
    cancelled->Cancel();
    EXPECT_EQ(Await(cancelled).error, "Cancelled");
}

TEST_F(CurlHttpClientTest, FailsEveryTransferWhileOfflineAndReachesTheServerAgainAfter) {
    HttpRequest slow;
    slow.url = Url("/slow");
    // Started before the client goes offline, to show that the switch ends existing transfers too.
    // The handler is never released here, so a normal answer cannot arrive in the meantime.
    const auto underWay = client.Start(slow);
    HttpRequest hello;
    hello.url = Url("/hello");
    client.SetOffline(true);
    const auto refused = client.Start(hello);
    // Done is asked directly, without Await, because the refusal has to be complete when Start
    // returns.
    EXPECT_TRUE(refused->Done()) << "no transfer waits for a network that is not there";
    EXPECT_EQ(refused->Response().status, 0);
    EXPECT_EQ(refused->Response().error, "No network");
    EXPECT_EQ(Await(underWay).status, 0) << "the transfer under way is given up";

    client.SetOffline(false);
    EXPECT_EQ(Await(client.Start(hello)).status, 200);
}

TEST_F(CurlHttpClientTest, DownloadsIntoAFileAndLeavesNothingWhenTheTransferFails) {
    TempFolder temp;
    HttpRequest download;
    download.url = Url("/file");
    download.downloadPath = temp / "file.bin";
    const auto transfer = client.Start(download);
    const auto done = Await(transfer);
    EXPECT_EQ(done.status, 200);
    EXPECT_EQ(std::filesystem::file_size(download.downloadPath), 5000u);
    EXPECT_EQ(transfer->Progress(), 1.0f);

    // One fails part way, after 100 of 1000 bytes; the other completes, but with a 404 whose text
    // must not be left behind as the download.
    for (const char* path : {"/broken", "/missing"}) {
        download.url = Url(path);
        // Adding 1 skips the leading slash, so "/broken" becomes broken.bin.
        download.downloadPath = temp / (std::string(path + 1) + ".bin");
        EXPECT_FALSE(Await(client.Start(download)).Succeeded()) << path;
        EXPECT_FALSE(std::filesystem::exists(download.downloadPath)) << path;
    }
    // Listing the whole folder also catches a partial file left under some other name. With a
    // single entry expected, the iterator's unspecified order does not matter.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"file.bin"});
}

TEST(CurlHttpClientTls, TrustsASelfSignedServerOnlyWhenItsCertificateIsGiven) {
    TempFolder temp;
    const std::string certificate = temp / "server.pem", key = temp / "server.key";
    ASSERT_TRUE(test::MakeSelfSignedCertificate(certificate, key));
    auto tls = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
    // False if the certificate or the key could not be loaded, which would otherwise show up later
    // as a confusing connection error.
    ASSERT_TRUE(tls->is_valid());
    tls->Get("/secret", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret", "text/plain");
    });
    LocalServer server(std::move(tls));
    CurlHttpClient client;

    HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(server.port) + "/secret";
    // No certificate is given yet, so the handshake fails and the error has to name the
    // certificate as the reason.
    const auto refused = Await(client.Start(request));
    EXPECT_EQ(refused.status, 0);
    EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;
    EXPECT_TRUE(refused.body.empty());

    // A self-signed certificate is its own authority, so the same file serves for both. Only the
    // request changes and the client stays, which shows that the setting belongs to the request
    // and the earlier refusal does not stick.
    request.caFile = certificate;
    const auto trusted = Await(client.Start(request));
    EXPECT_EQ(trusted.status, 200) << trusted.error;
    EXPECT_EQ(trusted.body, "secret");
}

// One way for a host to hang, with the limits in seconds that the request is given.
struct Hang {
    const char* name;
    test::HangingServer::Mode mode;
    double connect, total;
    double atMost;          // seconds until the transfer has failed
};

TEST(CurlHttpClientHangs, AHostThatNeverAnswersFailsAtItsLimitsAndHoldsNoMoreThanItsShare) {
    TempFolder temp;
    const std::string certificate = temp / "server.pem", key = temp / "server.key";
    ASSERT_TRUE(test::MakeSelfSignedCertificate(certificate, key));
    using Mode = test::HangingServer::Mode;
    // In each row only one limit can fire within the 3 seconds allowed. The first has 0.3 to
    // connect against 30 in total, so the connect limit must cover the TLS handshake. The second
    // connects well within 5, so the total of 0.6 has to end it.
    const Hang hangs[] = {
        {"no TLS handshake, connect limit", Mode::Tcp, 0.3, 30, 3},
        {"handshake, then silence, total limit", Mode::Tls, 5, 0.6, 3},
    };
    for (const Hang& hang : hangs) {
        SCOPED_TRACE(hang.name);
        test::HangingServer host(hang.mode, certificate, key);
        CurlHttpClient client;
        HttpRequest request;
        request.url = "https://" + host.Host() + "/input";
        request.caFile = certificate;
        request.connectTimeoutSeconds = hang.connect;
        request.timeoutSeconds = hang.total;
        const auto began = std::chrono::steady_clock::now();
        const auto transfer = client.Start(request);
        // Await would allow 20 seconds, too long to tell which limit took effect, so the loop uses
        // the row's own bound.
        while (!transfer->Done() && std::chrono::steady_clock::now() - began < std::chrono::duration<double>(hang.atMost))
            std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(transfer->Done());
        EXPECT_EQ(transfer->Response().status, 0);
        EXPECT_FALSE(transfer->Response().error.empty());
        EXPECT_EQ(host.Count(), 1);
    }

    // Many requests to a hung host take two of the four workers; another host is still served.
    test::HangingServer hung(Mode::Tls, certificate, key);
    LocalServer other(std::make_unique<httplib::Server>());
    other->Get("/hello", [](const httplib::Request&, httplib::Response& response) { response.set_content("hi", "text/plain"); });
    CurlHttpClient client(4);
    HttpRequest stuck;
    stuck.url = "https://" + hung.Host() + "/input";
    stuck.caFile = certificate;
    std::vector<std::shared_ptr<platform::HttpTransfer>> waiting;
    // Six requests are queued before any to the other host. If one host could take all four
    // workers, the requests below would have to wait behind them.
    for (int i = 0; i < 6; ++i) waiting.push_back(client.Start(stuck));
    for (int i = 0; i < 3; ++i) {
        const auto answer = Await(client.Start(Request("GET", "http://127.0.0.1:" + std::to_string(other.port) + "/hello")));
        EXPECT_EQ(answer.status, 200) << answer.error;
    }
    // Waits up to 5 seconds for two requests to reach the host, then a little longer, so that a
    // third would have time to appear before the maximum is read.
    for (int i = 0; i < 500 && hung.Count() < 2; ++i) std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(hung.MostAtOnce(), 2);
    // Two are stuck at the host and four still queue, so none may have finished or failed.
    for (const auto& transfer : waiting) EXPECT_FALSE(transfer->Done());
}

TEST(CurlHttpClientLifetime, EndsWithTransfersStillWaitingAndFinishesEachOne) {
    // Declared outside the block so that the transfers outlive the client that made them.
    std::vector<std::shared_ptr<platform::HttpTransfer>> transfers;
    {
        // With one worker and five requests, most are still queued when the block ends and the
        // destructor runs.
        CurlHttpClient client(1);
        HttpRequest unreachable;
        unreachable.url = "http://127.0.0.1:9/";  // the discard port: refused at once, or silent
        unreachable.timeoutSeconds = 10;
        for (int i = 0; i < 5; ++i)
            transfers.push_back(client.Start(unreachable));
    }
    for (const auto& transfer : transfers) {
        // Done is checked without waiting: the destructor itself must have finished every
        // transfer, or a caller polling one would wait for ever.
        EXPECT_TRUE(transfer->Done());
        EXPECT_EQ(transfer->Response().status, 0);
    }
}

}  // namespace
}  // namespace desktop
