/*
 * Keeps clients waiting on a background thread that the constructor starts and the destructor
 * joins. Tcp mode parks accepted sockets in a list, while Tls mode blocks each request handler on
 * a condition variable. Both modes count through Hold and end once the destructor sets the stop
 * flag under the mutex.
 */
#include "tests/support/hanging_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace test {

HangingServer::HangingServer(Mode mode_, const std::string& certificate, const std::string& key) : mode(mode_) {
    if (mode == Mode::Tls) {
        tls = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
        tls->set_tcp_nodelay(true);
        tls->Get(".*", [this](const httplib::Request&, httplib::Response& response) {
            Hold(1);
            std::unique_lock lock(mutex);
            // The predicate also catches a release that came before this wait; with none for 60
            // seconds, the handler goes on to its 503.
            released.wait_for(lock, std::chrono::seconds(60), [this] { return stopping; });
            lock.unlock();
            Hold(-1);
            response.status = 503;
        });
        port = tls->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { tls->listen_after_bind(); });
        return;
    }
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at zero, so the kernel picks a free one and getsockname reads it back.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(listener, 64) == 0 &&
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    thread = std::thread([this] { AcceptLoop(); });
}

HangingServer::~HangingServer() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // Held handlers must wake first, or the join below would wait for them.
    released.notify_all();
    if (tls) tls->stop();
    thread.join();
    // The accepting thread has ended by now, so the list can be read without the lock.
    for (const int socket : held) ::close(socket);
    if (listener >= 0) ::close(listener);
}

// Hold(1), Hold(1), Hold(-1), Hold(1) leaves count at 3, now at 2 and mostAtOnce at 2.
void HangingServer::Hold(int delta) {
    if (delta > 0) ++count;
    const int at = now += delta;
    int most = mostAtOnce.load();
    // A failed exchange reloads most, so the loop ends once another thread has stored a peak at
    // least as high.
    while (at > most && !mostAtOnce.compare_exchange_weak(most, at)) {
    }
}

void HangingServer::AcceptLoop() {
    while (true) {
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
        }
        pollfd waiting{listener, POLLIN, 0};
        // The 20 ms limit brings the loop back to the stop check even when nobody connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        std::lock_guard lock(mutex);
        // Held open and never read: the peer hears nothing, not even a hang-up.
        held.push_back(socket);
        Hold(1);
    }
}

}  // namespace test
