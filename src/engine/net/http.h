#pragma once

#include <functional>
#include <memory>

#include "base/event.h"
#include "engine/core/application.h"
#include "platform/http.h"

namespace engine {

namespace detail {
struct HttpCallEntry;
}

/// A request in flight; cancelling it means its callback never comes.
class HttpCall {
public:
    HttpCall() = default;
    void Cancel() const;
    bool Pending() const;

private:
    friend class Http;
    explicit HttpCall(std::weak_ptr<detail::HttpCallEntry> e) : entry(std::move(e)) {}
    std::weak_ptr<detail::HttpCallEntry> entry;
};

/// Sends HTTP requests off the frame's thread and answers on the main thread, at the loads stage of
/// the first frame after the transfer finished. The URL is used as given: it is built and escaped
/// by the caller.
class Http {
public:
    using Callback = std::function<void(const platform::HttpResponse&)>;
    /// The callback comes once, unless the owner's lifetime ends first (the transfer is then cancelled).
    /// Without an HTTP client the answer is a failure with status 0.
    static HttpCall Send(platform::HttpRequest request, const base::Lifetime& owner, Callback callback);
    static int PendingCount();
};

/// Hands finished transfers to their callbacks.
class HttpSystem : public EngineSystem {
public:
    void OnLoads() override;
};

}  // namespace engine
