#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/log.h"

namespace base {

/// What a subscription is tied to: once its owner ends, the subscription is gone, whether or not
/// anybody unsubscribed. Components own one; so can any plain object that listens.
class Lifetime {
public:
    Lifetime() = default;
    ~Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    /// Ends every subscription made so far; the lifetime can be watched again afterwards.
    void End() { token.reset(); }

    std::weak_ptr<const char> Watch() const {
        if (!token) token = std::make_shared<const char>('\0');
        return token;
    }

private:
    // Made on the first subscription only: most owners never listen to anything.
    mutable std::shared_ptr<const char> token;
};

template <typename T>
concept HasLifetime = requires(const T& t) {
    { t.GetLifetime() } -> std::convertible_to<const Lifetime&>;
};

/// Reports a handler's exception; the event goes on with the next handler.
void ReportHandlerException(const char* where);

/// A list of handlers. Raising walks the list as it stood when raising began: handlers added
/// meanwhile wait for the next raise, and handlers removed meanwhile are skipped.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Key = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Key Subscribe(const Lifetime& owner, Handler handler) {
        const Key key = nextKey++;
        Entry entry{key, owner.Watch(), &owner, std::move(handler), false};
        if (raising > 0) {
            pending.push_back(std::move(entry));
        } else {
            entries.push_back(std::move(entry));
        }
        return key;
    }
    template <HasLifetime Owner>
    Key Subscribe(const Owner* owner, Handler handler) {
        return Subscribe(owner->GetLifetime(), std::move(handler));
    }

    void Unsubscribe(Key key) {
        Remove([key](const Entry& e) { return e.key == key; });
    }
    void Unsubscribe(const Lifetime& owner) {
        Remove([&owner](const Entry& e) { return e.owner == &owner; });
    }
    template <HasLifetime Owner>
    void Unsubscribe(const Owner* owner) {
        Unsubscribe(owner->GetLifetime());
    }
    void Clear() {
        Remove([](const Entry&) { return true; });
    }

    /// Whether any live handler is subscribed.
    bool HasListeners() const {
        auto live = [](const Entry& e) { return !e.removed && !e.watch.expired(); };
        return std::any_of(entries.begin(), entries.end(), live) ||
               std::any_of(pending.begin(), pending.end(), live);
    }

    void Raise(Args... args) {
        ++raising;
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = entries[i];
            if (entry.removed) continue;
            if (entry.watch.expired()) {
                entry.removed = true;
                dirty = true;
                continue;
            }
            try {
                entry.handler(args...);
            } catch (...) {
                ReportHandlerException("event handler");
            }
        }
        if (--raising == 0) Settle();
    }

    /// The handlers subscribed now, as one call for later: handlers added afterwards are not in it,
    /// and a handler whose owner has ended by then is skipped. Empty when none is subscribed.
    std::vector<Handler> Snapshot() const {
        std::vector<Handler> out;
        auto take = [&out](const Entry& e) {
            if (e.removed || e.watch.expired()) return;
            out.push_back([watch = e.watch, handler = e.handler](Args... args) {
                if (!watch.expired()) handler(args...);
            });
        };
        for (const auto& e : entries) take(e);
        for (const auto& e : pending) take(e);
        return out;
    }

private:
    struct Entry {
        Key key;
        std::weak_ptr<const char> watch;
        const Lifetime* owner;
        Handler handler;
        bool removed;
    };

    template <typename Pred>
    void Remove(Pred pred) {
        for (auto& e : entries) {
            if (!e.removed && pred(e)) {
                e.removed = true;
                dirty = true;
            }
        }
        std::erase_if(pending, pred);
        if (raising == 0) Settle();
    }

    void Settle() {
        if (dirty) {
            std::erase_if(entries, [](const Entry& e) { return e.removed; });
            dirty = false;
        }
        if (!pending.empty()) {
            for (auto& e : pending) entries.push_back(std::move(e));
            pending.clear();
        }
    }

    std::vector<Entry> entries;
    std::vector<Entry> pending;
    Key nextKey = 1;
    int raising = 0;
    bool dirty = false;
};

}  // namespace base
