#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

/// A host on 127.0.0.1 that takes connections and never answers: in `Tcp` mode it accepts and
/// says nothing, so an HTTPS client waits in its TLS handshake; in `Tls` mode it completes the
/// handshake (with the given certificate) and never answers the request. Lets go when destroyed.
class HangingServer {
public:
    enum class Mode { Tcp, Tls };
    HangingServer(Mode mode, const std::string& certificate = {}, const std::string& key = {});
    ~HangingServer();
    HangingServer(const HangingServer&) = delete;
    HangingServer& operator=(const HangingServer&) = delete;

    std::string Host() const { return "127.0.0.1:" + std::to_string(port); }
    /// Connections taken (Tcp) or requests heard (Tls) so far.
    int Count() const { return count.load(); }
    /// The most requests held at one time (Tls).
    int MostAtOnce() const { return mostAtOnce.load(); }

private:
    void AcceptLoop();
    void Hold(int delta);

    Mode mode;
    int port = 0;
    int listener = -1;
    std::unique_ptr<httplib::SSLServer> tls;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    std::vector<int> held;
    std::atomic<int> count{0}, now{0}, mostAtOnce{0};
};

}  // namespace test
