#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/object.h"

namespace Vexmoor {

/// Class attribute: a component of this class is bound under `bindedType`, or, with `ownClass`,
/// under the class that declares the attribute. Subclasses inherit it; the nearest declaration
/// counts.
struct ServiceBindAttribute {
    const engine::TypeInfo* bindedType = nullptr;
    bool ownClass = false;
};

template <typename T>
ServiceBindAttribute BindAs() {
    return {&engine::TypeOf<T>()};
}

/// For a class's own description, which cannot name its own type while that is being built.
inline ServiceBindAttribute BindAsOwnClass() { return {nullptr, true}; }

/// The process-wide registry of services by type: an interface such as ISaveService, or a class.
/// It holds references only; the scene objects own the services.
class ServiceLocator {
public:
    static void Bind(const engine::TypeInfo& type, engine::Component* instance);
    template <typename T>
    static void Bind(T* instance) {
        Bind(engine::TypeOf<T>(), AsComponent(instance));
    }
    static void Unbind(const engine::TypeInfo& type);
    template <typename T>
    static void Unbind() {
        Unbind(engine::TypeOf<T>());
    }
    static bool IsBind(const engine::TypeInfo& type);
    template <typename T>
    static bool IsBind() {
        return IsBind(engine::TypeOf<T>());
    }

    /// The bound component, or null (with a warning unless `withoutWarnings`) when nothing is bound.
    static engine::Component* Get(const engine::TypeInfo& type, bool withoutWarnings = false);
    /// Typed: a bound component that is not a T is a failure thrown to the caller.
    template <typename T>
    static T* Get(bool withoutWarnings = false) {
        engine::Component* found = Get(engine::TypeOf<T>(), withoutWarnings);
        if (found == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(found);
        if (typed == nullptr) {
            throw std::logic_error("ServiceLocator: the service bound under " + engine::TypeOf<T>().fullName +
                                   " is a " + found->Type().fullName);
        }
        return typed;
    }

    static void BindServicesFromComponent(engine::Component& component);
    static void BindServicesFromObject(engine::Object& object);
    static void ResolveServicesInComponent(engine::Component& component, bool withoutWarnings = false);
    static void ResolveServicesInObject(engine::Object& object, bool withoutWarnings = false);

private:
    template <typename T>
    static engine::Component* AsComponent(T* instance) {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            return instance;
        } else {
            return dynamic_cast<engine::Component*>(instance);
        }
    }
};

}  // namespace Vexmoor
