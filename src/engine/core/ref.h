#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/slots.h"

namespace engine {

class Object;
class Component;

/// Thrown when code reaches through a reference whose target is gone. Life-cycle calls, routines and
/// handlers catch it, log it and go on, so a stale reference costs one line in the log, not the game.
class NullReferenceError : public std::logic_error {
public:
    explicit NullReferenceError(const std::string& what) : std::logic_error(what) {}
};

namespace detail {
SlotId SlotOfComponent(const Component* component);
SlotId SlotOfObject(const Object* object);
const Component* AsComponent(const void* target, const std::type_info& type);

template <typename T>
SlotId SlotOf(const T* target) {
    if (target == nullptr) return {};
    if constexpr (std::is_base_of_v<Object, T>) {
        return SlotOfObject(target);
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return SlotOfComponent(target);
    } else {
        // An interface that a component implements.
        const auto* component = dynamic_cast<const Component*>(target);
        return component ? SlotOfComponent(component) : SlotId{};
    }
}
[[noreturn]] void ThrowNullReference(const std::type_info& type);
}  // namespace detail

/// A weak reference to an object, a component, or an interface a component implements. It reads as
/// none once its target is destroyed; nothing else ever needs to clear it.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id(detail::SlotOf(target)), pointer(id.index ? target : nullptr) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        const Slots* slots = Slots::Current();
        return pointer != nullptr && slots != nullptr && slots->IsAlive(id) ? pointer : nullptr;
    }
    T* operator->() const {
        T* target = Get();
        if (target == nullptr) detail::ThrowNullReference(typeid(T));
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Two references are equal when they name the same live target; all dead ones are equal.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    SlotId Slot() const { return id; }

private:
    SlotId id;
    T* pointer = nullptr;
};

}  // namespace engine
