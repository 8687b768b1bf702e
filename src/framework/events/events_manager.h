#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Vexmoor {

/// A handler that can be found again to unsubscribe it: copies of one handler are equal, two
/// handlers made from the same function are not. Keep the handler to unsubscribe it later.
template <typename... Args>
class EventHandler {
public:
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                      !std::is_same_v<std::decay_t<F>, EventHandler>>>
    EventHandler(F function)  // NOLINT: a handler is written as a lambda where one is expected
        : call(std::make_shared<std::function<void(Args...)>>(std::move(function))) {}

    void operator()(Args... args) const { (*call)(args...); }
    bool operator==(const EventHandler& other) const { return call == other.call; }

private:
    std::shared_ptr<std::function<void(Args...)>> call;
};

/// Holds the handlers of one event id.
class EventsHelperBase {
public:
    virtual ~EventsHelperBase() = default;
    virtual void Dispose() {}
};

/// What a holder of handlers with the arguments Args offers.
template <typename... Args>
class IEventsHelper {
public:
    virtual ~IEventsHelper() = default;
    virtual void Subscribe(EventHandler<Args...> handler) = 0;
    virtual void UnSubscribe(const EventHandler<Args...>& handler) = 0;
    virtual void Publish(Args... args) = 0;
};

/// The handlers of one id, without an argument (EventsHelper<>) or with one (EventsHelper<T>).
template <typename... Args>
class EventsHelper : public EventsHelperBase, public IEventsHelper<Args...> {
    static_assert(sizeof...(Args) <= 1, "an event carries no argument or one");

public:
    std::vector<EventHandler<Args...>> OnEvent;

    void Subscribe(EventHandler<Args...> handler) override { OnEvent.push_back(std::move(handler)); }
    /// Removes the last occurrence: a handler subscribed twice stays once.
    void UnSubscribe(const EventHandler<Args...>& handler) override {
        const auto last = std::find(OnEvent.rbegin(), OnEvent.rend(), handler);
        if (last != OnEvent.rend()) OnEvent.erase(std::next(last).base());
    }
    /// In subscription order; a handler that throws stops the rest, and the exception goes on.
    void Publish(Args... args) override {
        const auto handlers = OnEvent;  // a handler may subscribe or unsubscribe while it runs
        for (const auto& handler : handlers) handler(args...);
    }
    void Dispose() override {
        while (!OnEvent.empty()) OnEvent.pop_back();
    }
};

/// A process-wide publish-and-subscribe hub keyed by members of any enumeration. An id carries
/// events without an argument or with one argument of one type, fixed by its first subscription;
/// a subscription, unsubscription or publish of the other kind does nothing. Main thread only.
class EventsManager {
public:
    /// The one hub of the running application, made on first use.
    static EventsManager& Instance();

    template <typename E>
    void Subscribe(E id, EventHandler<> handler) {
        Add<E>(id, std::move(handler));
    }
    template <typename T, typename E>
    void Subscribe(E id, EventHandler<T> handler) {
        Add<E, T>(id, std::move(handler));
    }
    template <typename E>
    void UnSubscribe(E id, const EventHandler<>& handler) {
        if (auto* holder = Find<E>(id)) holder->UnSubscribe(handler);
    }
    template <typename T, typename E>
    void UnSubscribe(E id, const EventHandler<T>& handler) {
        if (auto* holder = Find<E, T>(id)) holder->UnSubscribe(handler);
    }
    template <typename E>
    void Publish(E id) {
        if (auto* holder = Find<E>(id)) holder->Publish();
    }
    template <typename T, typename E>
    void Publish(E id, T argument) {
        if (auto* holder = Find<E, T>(id)) holder->Publish(std::move(argument));
    }
    /// Removes every handler of the id; the id keeps its kind.
    template <typename E>
    void UnSubscribe(E id) {
        const auto it = _eventList.find(Key(id));
        if (it != _eventList.end()) it->second->Dispose();
    }
    /// Removes every handler and forgets every id with its kind.
    void UnSubscribeAll();

private:
    /// Members of two enumerations with the same number are different ids.
    using EventId = std::pair<std::type_index, std::int64_t>;

    template <typename E>
    static EventId Key(E id) {
        static_assert(std::is_enum_v<E>, "event ids are members of an enumeration");
        return {std::type_index(typeid(E)), static_cast<std::int64_t>(id)};
    }
    template <typename E, typename... Args>
    EventsHelper<Args...>* Find(E id) {
        const auto it = _eventList.find(Key(id));
        return it == _eventList.end() ? nullptr : dynamic_cast<EventsHelper<Args...>*>(it->second.get());
    }
    template <typename E, typename... Args>
    void Add(E id, EventHandler<Args...> handler) {
        auto& holder = _eventList[Key(id)];
        if (!holder) holder = std::make_unique<EventsHelper<Args...>>();
        if (auto* typed = dynamic_cast<EventsHelper<Args...>*>(holder.get())) typed->Subscribe(std::move(handler));
    }

    std::map<EventId, std::unique_ptr<EventsHelperBase>> _eventList;
};

}  // namespace Vexmoor
