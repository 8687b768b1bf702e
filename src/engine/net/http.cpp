/*
 * Keeps the requests in flight in a list in the application's state and answers them from OnLoads.
 * Send starts a transfer and files an entry; each OnLoads drops entries that were cancelled or
 * whose owner is gone, keeps the unfinished ones and calls back for the rest. The list holds the
 * lasting references, while an HttpCall only watches its entry, so a handle kept too long does no
 * harm.
 */
#include "engine/net/http.h"

#include <vector>

#include "base/log.h"

namespace engine {

namespace detail {
struct HttpCallEntry {
    std::shared_ptr<platform::HttpTransfer> transfer;
    std::weak_ptr<const char> owner;
    Http::Callback callback;
    // Set as well when the answer is delivered: it marks the call as over, whichever way it ended.
    bool cancelled = false;
};
}  // namespace detail

namespace {

/// A transfer that failed before it began: there is no client to send it.
class RefusedTransfer final : public platform::HttpTransfer {
public:
    explicit RefusedTransfer(std::string error) {
        platform::HttpResponse r;
        r.error = std::move(error);
        Finish(std::move(r));
    }
    void Cancel() override {}
    float Progress() const override { return 0; }
};

struct HttpState {
    std::vector<std::shared_ptr<detail::HttpCallEntry>> calls;
};

HttpState& State() { return Application::Current().State<HttpState>(); }

}  // namespace

void HttpCall::Cancel() const {
    if (const auto e = entry.lock()) {
        // The entry stays in the list, and in PendingCount, until the next OnLoads passes over it.
        e->cancelled = true;
        e->callback = nullptr;
        if (e->transfer) e->transfer->Cancel();
    }
}

bool HttpCall::Pending() const {
    const auto e = entry.lock();
    return e && !e->cancelled;
}

HttpCall Http::Send(platform::HttpRequest request, const base::Lifetime& owner, Callback callback) {
    auto entry = std::make_shared<detail::HttpCallEntry>();
    platform::IHttpClient* client = Application::Current().Platform().http;
    // Without a client the request takes the same way as any other: a transfer already finished
    // with an error, told at the next OnLoads and never from inside Send.
    entry->transfer = client != nullptr ? client->Start(std::move(request))
                                        : std::make_shared<RefusedTransfer>("no HTTP client");
    if (!entry->transfer) entry->transfer = std::make_shared<RefusedTransfer>("the transfer could not start");
    entry->owner = owner.Watch();
    entry->callback = std::move(callback);
    State().calls.push_back(entry);
    return HttpCall(entry);
}

int Http::PendingCount() { return static_cast<int>(State().calls.size()); }

void HttpSystem::OnLoads() {
    // Callbacks may send more requests: those wait for the next frame.
    auto calls = std::move(State().calls);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    State().calls.clear();
    std::vector<std::shared_ptr<detail::HttpCallEntry>> waiting;
    for (auto& call : calls) {
        if (call->cancelled) continue;
        // Looked at before Done, so that a finished answer isn't given to an owner that has ended.
        if (call->owner.expired()) {
            call->transfer->Cancel();
            continue;
        }
        if (!call->transfer->Done()) {
            waiting.push_back(std::move(call));
            continue;
        }
        // Moved out first: a handler that cancels its own call clears the entry's callback, which
        // must not destroy the function while it runs.
        const auto callback = std::move(call->callback);
        call->cancelled = true;
        if (!callback) continue;
        try {
            callback(call->transfer->Response());
        } catch (const std::exception& e) {
            base::Log::Error("Http: a response handler failed: {}", e.what());
        }
    }
    auto& pending = State().calls;
    // Older calls go first, followed by those the handlers have just sent.
    waiting.insert(waiting.end(), std::make_move_iterator(pending.begin()), std::make_move_iterator(pending.end()));
    pending = std::move(waiting);
}

}  // namespace engine
